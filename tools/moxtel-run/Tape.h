// The runner's tape: the deck's options, the image inserted before the first frame, and the
// keys that start the model's tape loader.
#pragma once

#include <string>

#include "RunOptions.h"

// Sets the tape options, inserts --tape and puts it at --tape-block; throws TRunError when the
// image cannot be inserted or has no such block.
void InsertRunTape(const TRunOptions& options);
// The inserted tape's block lines as the browser shows them, each after its number and indented
// by its nesting; one a line.
std::string TapeBlockLines();
// The key script to type, once the machine is built: the loader command of the model first
// (with --type-load: the one automatic loading types), then --keys.
std::string RunKeyScript(const TRunOptions& options);
