// The runner's tape: the deck's options, the image inserted before the first frame, and the
// keys that start the model's tape loader.
#pragma once

#include <string>

#include "RunOptions.h"

// Sets the tape options and inserts --tape; throws TRunError when the image cannot be inserted.
void InsertRunTape(const TRunOptions& options);
// The key script to type, once the machine is built: the loader command of the model first
// (with --type-load), then --keys.
std::string RunKeyScript(const TRunOptions& options);
