// The window's sizes and title: the picture at 1x to 4x its 320 x 240 pixels, the first start's
// choice, how the picture fills a window of another size, and what the title says.
#pragma once

#include <QSize>
#include <QString>

#include "MiDX/Display.h"
#include "ULA/UlaTables.h"
#include "ui/Ajustes.h"

// The sizes offered, 1x to WindowScales x; a scale below is 0-based (0 is 1x).
constexpr int WindowScales = 4;
// The scale a first start opens at: the largest up to 3x whose window (the picture and `frame`,
// the bars and borders around it) fits in `available`; 1x when none does.
int LargestFittingScale(QSize available, QSize frame);
// The picture's size at a scale.
QSize PictureSizeAt(int scale);
// "Estirar la imagen" fills the window; otherwise "Píxeles exactos" chooses whole multiples over
// the largest 4:3 picture.
TPictureFit PictureFitOf(const TAjustes& ajustes);

// "Moxtel - <medium> - <model>", and " (<stopped>)" while the machine is stopped (stopped is the
// language's word for it; empty while running). No medium: "Moxtel - <model>".
QString WindowTitle(const QString& model, const QString& medium, const QString& stopped);
// A model's name in the current language (its menu caption), the built-in name without one.
QString ModelName(int model);
