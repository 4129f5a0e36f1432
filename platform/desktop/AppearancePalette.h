#pragma once

#include <QColor>
#include <QPalette>

namespace tandrel {

// The contrast ratio of two colours as the web's accessibility guidelines
// measure it: 1 for equal colours, 21 for black on white. Text needs 4.5.
double ContrastRatio(const QColor& first, const QColor& second);

// Readable text needs at least this ratio against its background.
inline constexpr double ReadableContrast = 4.5;

// Dark themes draw light text on a dark window.
bool IsDarkPalette(const QPalette& palette);

// The whole application's palette for the appearance the desktop asks for,
// when the platform theme draws the other one: Fusion's colours, dark or light.
QPalette FusionPalette(bool dark);

// The grey of a finished task's row on a list of this background, as near the
// grey the rows have always had as still reads at ReadableContrast.
QColor FinishedRowText(const QColor& background);

// The list's text colour on this background: the palette's own when it reads,
// else black or white, whichever reads better.
QColor ListText(const QColor& paletteText, const QColor& background);

} // namespace tandrel
