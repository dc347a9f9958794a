// The runner's disk: the model a disk image asks for, the image (or a blank disk) put into drive
// A before the first frame, and drive A written out after the last frame.
#pragma once

#include <string>

#include "RunOptions.h"

// The model to build: --model when given, else the home model of --disk's format when the
// default model cannot take it (as "Abrir todo" chooses), else the default.
int RunModel(const TRunOptions& options);
// Sets the protection toggle, makes --blank-disk and inserts --disk; throws TRunError when the
// model has no floppy controller or the image cannot be read.
void InsertRunDisk(const TRunOptions& options);
// Writes --save-disk, if given; throws TRunError when it cannot.
void SaveRunDisk(const TRunOptions& options);
