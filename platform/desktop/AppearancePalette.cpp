/*
 * Provides the colour arithmetic and palettes that keep text readable in light and dark
 * appearances. RelativeLuminance linearises sRGB channels and weights them, and ContrastRatio
 * builds on it. ReadableGreyFrom and ListText use that ratio to pick text colours that reach
 * ReadableContrast. FusionPalette returns either a hand-set dark palette or Fusion's standard
 * light one.
 */
#include "platform/desktop/AppearancePalette.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include <algorithm>
#include <cmath>
#include <memory>

namespace tandrel {

namespace {

// Worked example: white gives 0.2126 + 0.7152 + 0.0722 = 1 and black gives 0, so their contrast
// ratio is 1.05 / 0.05 = 21.
double RelativeLuminance(const QColor& colour)
{
    const auto linear = [](double channel) {
        // The piecewise sRGB curve: it is linear below 0.04045 and follows a 2.4 power above it.
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

QPalette DarkFusionPalette()
{
    const QColor window(53, 53, 53);
    const QColor base(42, 42, 42);
    const QColor text(240, 240, 240);
    const QColor disabledText(140, 140, 140);
    // Fusion's blue, deep enough for white text on a selected row.
    const QColor highlight(38, 108, 184);
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, QColor(66, 66, 66));
    palette.setColor(QPalette::ToolTipBase, window);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, QColor(170, 170, 170));
    palette.setColor(QPalette::Text, text);
    // Lighter than the window, so a pressed or chosen button shows darker than the others.
    palette.setColor(QPalette::Button, QColor(72, 72, 72));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, QColor(255, 90, 90));
    palette.setColor(QPalette::Light, QColor(80, 80, 80));
    palette.setColor(QPalette::Midlight, QColor(66, 66, 66));
    palette.setColor(QPalette::Mid, QColor(45, 45, 45));
    palette.setColor(QPalette::Dark, QColor(30, 30, 30));
    palette.setColor(QPalette::Shadow, QColor(20, 20, 20));
    palette.setColor(QPalette::Link, QColor(110, 170, 240));
    palette.setColor(QPalette::LinkVisited, QColor(170, 140, 240));
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(80, 80, 80));
    return palette;
}

// Moves a grey step by step towards black or white until it reads on the background.
QColor ReadableGreyFrom(int grey, const QColor& background)
{
    // A background above 0.18 luminance counts as light, so the grey darkens. Otherwise it
    // lightens.
    const int step = RelativeLuminance(background) > 0.18 ? -1 : 1;
    QColor colour(grey, grey, grey);
    // Worked example: on white, grey 128 has luminance of about 0.216, giving a ratio near 3.95.
    // The loop steps down to 118, about 4.54, the first value at or above 4.5. It also stops at 0
    // or 255 even if the ratio is still short.
    while (ContrastRatio(colour, background) < ReadableContrast && grey > 0 && grey < 255) {
        grey += step;
        colour = QColor(grey, grey, grey);
    }
    return colour;
}

} // namespace

double ContrastRatio(const QColor& first, const QColor& second)
{
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    // The lighter luminance is always divided by the darker, so the order of the arguments does
    // not matter.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

bool IsDarkPalette(const QPalette& palette)
{
    // Equal lightness counts as light.
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

QPalette FusionPalette(bool dark)
{
    if (dark)
        return DarkFusionPalette();
    // The unique_ptr frees the temporary style. If Fusion cannot be created, the current style's
    // palette is used instead.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion ? fusion->standardPalette() : QApplication::style()->standardPalette();
}

QColor FinishedRowText(const QColor& background)
{
    return ReadableGreyFrom(128, background);
}

QColor ListText(const QColor& paletteText, const QColor& background)
{
    if (ContrastRatio(paletteText, background) >= ReadableContrast)
        return paletteText;
    // On a tie, black wins.
    return ContrastRatio(Qt::black, background) >= ContrastRatio(Qt::white, background) ? QColor(Qt::black)
                                                                                        : QColor(Qt::white);
}

} // namespace tandrel
