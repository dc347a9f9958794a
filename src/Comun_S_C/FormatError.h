// The error every file reader throws for a file it refuses.
#pragma once

#include <stdexcept>

// A file that is not what its extension says (bad size, bad signature, short read).
class TFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
