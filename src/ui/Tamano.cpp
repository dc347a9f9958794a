/*
 * Computes the picture size for each scale, the first start's scale, the fit mode from the
 * settings, the window title and a model's shown name.
 */
#include "ui/Tamano.h"

#include <algorithm>

#include "ULA/Models.h"
#include "ui/Idioma.h"

namespace {

constexpr int FirstStartLargest = 3;

} // namespace

QSize PictureSizeAt(int scale) {
    // The scale is clamped to 0 to 3 and multiplied as scale + 1. For example, scale 1 gives 640 x
    // 480.
    return QSize(PictureWidth, PictureHeight) * (std::clamp(scale, 0, WindowScales - 1) + 1);
}

int LargestFittingScale(QSize available, QSize frame) {
    // It tries 3x (index 2) down to 2x. 1x is never tested because it is the fallback.
    for (int scale = FirstStartLargest - 1; scale > 0; --scale) {
        const QSize window = PictureSizeAt(scale) + frame;
        if (window.width() <= available.width() && window.height() <= available.height()) return scale;
    }
    return 0;
}

TPictureFit PictureFitOf(const TAjustes& ajustes) {
    if (ajustes.Estirar) return TPictureFit::Stretch;
    return ajustes.PixelesExactos ? TPictureFit::WholePixels : TPictureFit::Aspect;
}

QString WindowTitle(const QString& model, const QString& medium, const QString& stopped) {
    QString title = QStringLiteral("Moxtel");
    if (!medium.isEmpty()) title += QStringLiteral(" - ") + medium;
    title += QStringLiteral(" - ") + model;
    if (!stopped.isEmpty()) title += QStringLiteral(" (") + stopped + QLatin1Char(')');
    return title;
}

QString ModelName(int model) {
    // Language keys are 1-based, so model 0 reads "Modelo 1".
    const QString key = QStringLiteral("Modelo %1").arg(model + 1);
    // Only the text before the first '|' is kept, and the mnemonic ampersands are removed.
    QString name = LanguageText("MENUS", key.toStdString()).section(QLatin1Char('|'), 0, 0);
    name.remove(QLatin1Char('&'));
    // With no language text, the built-in caption is used, and the clamp keeps the index inside
    // Models.
    return name.isEmpty() ? QString::fromUtf8(Models[std::clamp(model, 0, ModelCount - 1)].Caption) : name;
}
