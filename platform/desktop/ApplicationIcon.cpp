/*
 * Draws the program's mark, a blue rounded square with a white tick, at six sizes. This drawn icon
 * is used only when the icon theme lacks the named one.
 */
#include "platform/desktop/ApplicationIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tandrel {

namespace {

QPixmap DrawnIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Everything is drawn on a 64-unit grid and scaled. At size 16 the factor is 0.25, so the
    // square spans 1 to 15 pixels.
    painter.scale(size / 64.0, size / 64.0);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2f, 0x6f, 0xd6));
    painter.drawRoundedRect(QRectF(4, 4, 56, 56), 12, 12);

    QPainterPath tick;
    tick.moveTo(18, 33);
    tick.lineTo(28, 43);
    tick.lineTo(47, 21);
    painter.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tick);
    return pixmap;
}

} // namespace

QIcon ApplicationIcon()
{
    QIcon drawn;
    for (const int size : {16, 32, 48, 64, 128, 256})
        drawn.addPixmap(DrawnIcon(size));
    return QIcon::fromTheme(QStringLiteral("com.kelvo.Tandrel"), drawn);
}

} // namespace tandrel
