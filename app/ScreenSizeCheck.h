#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

namespace tandrel {

inline constexpr int MinScreenWidth = 1470;
inline constexpr int MinScreenHeight = 918;

// Index of the screen whose frame holds the pointer, edges included, testing
// from the last screen down; 0 when none holds it, -1 when there is no screen.
int ScreenUnderPointer(const QList<QRect>& screenFrames, QPoint pointer);

// Whether the screen under the pointer is large enough to run the program.
bool ScreenLargeEnough(const QList<QRect>& screenFrames, QPoint pointer);

inline const QString ScreenTooSmallMessage = QStringLiteral(
    "Sorry, the minimum screen resolution must be greater than 1470 pixels wide and 918 pixels high to run this "
    "program.\n\rThe program will now quit.\n");

} // namespace tandrel
