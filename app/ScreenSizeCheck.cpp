/*
 * Finds the screen under the pointer and checks it against the minimum size. ScreenLargeEnough
 * relies on ScreenUnderPointer, so a pointer outside every screen is judged by the first screen.
 */
#include "app/ScreenSizeCheck.h"

namespace tandrel {

int ScreenUnderPointer(const QList<QRect>& screenFrames, QPoint pointer)
{
    if (screenFrames.isEmpty())
        return -1;
    for (qsizetype index = screenFrames.size() - 1; index >= 0; --index) {
        const QRect& frame = screenFrames[index];
        // QRect::contains stops one short of x + width; the far edges count here.
        if (frame.x() <= pointer.x() && pointer.x() <= frame.x() + frame.width() && frame.y() <= pointer.y()
            && pointer.y() <= frame.y() + frame.height())
            return int(index);
    }
    return 0;
}

bool ScreenLargeEnough(const QList<QRect>& screenFrames, QPoint pointer)
{
    const int index = ScreenUnderPointer(screenFrames, pointer);
    // With no screen, the empty QRect has zero width and height, so the check fails.
    const QRect frame = index >= 0 ? screenFrames[index] : QRect();
    return frame.width() >= MinScreenWidth && frame.height() >= MinScreenHeight;
}

} // namespace tandrel
