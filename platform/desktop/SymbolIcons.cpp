/*
 * Gives each Symbol an icon: the theme's symbolic icon when the theme has that exact name, and
 * otherwise an icon engine that paints the mark from paths. Each mark is built on a 16 x 16 grid
 * as an area to fill. Strokes are first turned into outlines with round caps and joins, so a
 * single brush fill with no pen draws the whole mark. At every paint the engine scales the grid to
 * the largest square centred in the requested rectangle and reads the colour for the icon mode
 * from the application palette. SymbolIcons builds one icon per enumerator, in enum order.
 */
#include "platform/desktop/SymbolIcons.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPalette>
#include <QString>

namespace tandrel {

namespace {

// The freedesktop name of each mark, in the symbolic form that draws it in the
// text's colour. A theme's full-colour icon of the same name (a red cross, a
// floppy disk) would clash with the program's other marks; where the theme has
// no symbolic icon, the program draws its own.
QString ThemeName(Symbol symbol)
{
    // Appends the suffix that asks the theme for the single-colour form of the base name.
    const auto symbolic = [](const char* name) { return QString::fromLatin1(name) + QStringLiteral("-symbolic"); };
    switch (symbol) {
    case Symbol::PlusCircle:
        return symbolic("list-add");
    case Symbol::DocOnDoc:
        return symbolic("edit-copy");
    case Symbol::Link:
        return symbolic("insert-link");
    case Symbol::Trash:
        return symbolic("edit-delete");
    case Symbol::Checkmark:
        return symbolic("document-save");
    case Symbol::ArrowTurnUpRight:
        return symbolic("go-jump");
    case Symbol::Pencil:
        return symbolic("document-edit");
    case Symbol::SquareAndArrowUp:
        return symbolic("emblem-shared");
    case Symbol::Paperclip:
        return symbolic("mail-attachment");
    case Symbol::DocText:
        return symbolic("text-x-generic");
    case Symbol::Pin:
        return symbolic("view-pin");
    case Symbol::PinSlash:
        return symbolic("window-unpin");
    case Symbol::MagnifyingGlass:
        return symbolic("edit-find");
    }
    // Reached only for a value outside the listed enumerators.
    return {};
}

// Turns a centre line into the outline of a pen of the given width, so the mark can be filled
// rather than stroked.
QPainterPath Stroked(const QPainterPath& path, qreal width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(path);
}

// One straight stroke, already as a fillable outline.
QPainterPath Line(QPointF from, QPointF to, qreal width)
{
    QPainterPath path(from);
    path.lineTo(to);
    return Stroked(path, width);
}

QPainterPath RoundedRect(const QRectF& rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// Turns the path about the grid's centre (8, 8), so a tilted mark keeps its place on the grid.
QPainterPath Rotated(const QPainterPath& path, qreal degrees)
{
    QTransform turn;
    turn.translate(8, 8);
    turn.rotate(degrees);
    turn.translate(-8, -8);
    return turn.map(path);
}

// The pin used by both Pin and PinSlash: a rounded head 6 wide, a waist widening from 3.6 to 6, a
// crossbar at y 9 and a needle down to 14.8. simplified merges the overlapping pieces into one
// outline, so their overlaps fill instead of cancelling under the odd-even rule.
QPainterPath PinMark()
{
    QPainterPath body;
    body.addRoundedRect(QRectF(5, 1.5, 6, 2.2), 1, 1);
    QPainterPath waist;
    waist.moveTo(6.2, 3.5);
    waist.lineTo(9.8, 3.5);
    waist.lineTo(11, 8.5);
    waist.lineTo(5, 8.5);
    waist.closeSubpath();
    body.addPath(waist);
    body.addPath(Line({3.8, 9}, {12.2, 9}, 1.4));
    body.addPath(Line({8, 9}, {8, 14.8}, 1.3));
    return body.simplified();
}

// The mark on a 16 x 16 grid, as an area to fill.
QPainterPath Mark(Symbol symbol)
{
    QPainterPath path;
    switch (symbol) {
    // A disc of radius 7 with the plus cut out of it, so the cross shows the background; each bar
    // is 1.8 thick and 8 long and centred on 8 (7.1 + 0.9).
    case Symbol::PlusCircle: {
        path.addEllipse(QPointF(8, 8), 7, 7);
        QPainterPath upright;
        upright.addRect(QRectF(7.1, 4, 1.8, 8));
        QPainterPath across;
        across.addRect(QRectF(4, 7.1, 8, 1.8));
        return path.subtracted(upright.united(across));
    }
    // Two outlined pages, the back one up and to the right. The back outline first loses
    // everything inside a rectangle one unit larger on each side than the front page (0.5 to 11.5
    // against 1.5 to 10.5), while the front stroke reaches out only to 0.85 and 11.15, so a gap of
    // 0.35 keeps the pages apart.
    case Symbol::DocOnDoc: {
        const QPainterPath front = RoundedRect(QRectF(1.5, 4.5, 9, 10), 1.5);
        const QPainterPath back = Stroked(RoundedRect(QRectF(5.5, 1.5, 9, 10), 1.5), 1.3);
        path = back.subtracted(RoundedRect(QRectF(0.5, 3.5, 11, 12), 2));
        path.addPath(Stroked(front, 1.3));
        return path;
    }
    // Two overlapping 8 x 5 rings whose corner radius is half their height, so their ends are
    // semicircles, stroked as chain links and tilted by -45 degrees.
    case Symbol::Link: {
        QPainterPath loops;
        loops.addRoundedRect(QRectF(1.5, 5.5, 8, 5), 2.5, 2.5);
        loops.addRoundedRect(QRectF(6.5, 5.5, 8, 5), 2.5, 2.5);
        return Rotated(Stroked(loops, 1.5), -45);
    }
    // A lid line across y 4, a handle raised 2 above its middle, a can narrowing from 9 wide at
    // the top to 7 at the bottom, and two ribs leaning towards each other.
    case Symbol::Trash: {
        path.addPath(Line({2, 4}, {14, 4}, 1.4));
        QPainterPath handle(QPointF(6, 4));
        handle.lineTo(6, 2);
        handle.lineTo(10, 2);
        handle.lineTo(10, 4);
        path.addPath(Stroked(handle, 1.3));
        QPainterPath can(QPointF(3.5, 4.5));
        can.lineTo(4.5, 14.5);
        can.lineTo(11.5, 14.5);
        can.lineTo(12.5, 4.5);
        path.addPath(Stroked(can, 1.3));
        path.addPath(Line({6.5, 7}, {6.8, 12}, 1.1));
        path.addPath(Line({9.5, 7}, {9.2, 12}, 1.1));
        return path;
    }
    // A 2-wide tick: a short arm down to (6.5, 12.5) and a long arm up to (13.5, 3.5).
    case Symbol::Checkmark: {
        QPainterPath tick(QPointF(2.5, 8.5));
        tick.lineTo(6.5, 12.5);
        tick.lineTo(13.5, 3.5);
        return Stroked(tick, 2);
    }
    // A curved shaft rising from the bottom left and bending right to x 10, capped by a filled
    // triangle pointing right.
    case Symbol::ArrowTurnUpRight: {
        QPainterPath shaft(QPointF(2.5, 14));
        shaft.cubicTo(2.5, 9, 4.5, 6.5, 10, 6.5);
        path = Stroked(shaft, 1.6);
        QPainterPath head(QPointF(9.5, 2.2));
        head.lineTo(14.5, 6.5);
        head.lineTo(9.5, 10.8);
        head.closeSubpath();
        path.addPath(head);
        return path;
    }
    // An outlined slanted body with its point at the bottom left, and a band line parallel to its
    // top end, about 2.1 units in from it.
    case Symbol::Pencil: {
        QPainterPath body(QPointF(2.5, 13.5));
        body.lineTo(3.3, 10.2);
        body.lineTo(11, 2.5);
        body.lineTo(13.5, 5);
        body.lineTo(5.8, 12.7);
        body.closeSubpath();
        path = Stroked(body, 1.3);
        path.addPath(Line({9.5, 4}, {12, 6.5}, 1.2));
        return path;
    }
    // An open-topped box whose top edges stop at x 5.5 and 10.5, leaving a 5-unit gap for an arrow
    // rising from y 10 inside the box to y 1.8 above it, with an open chevron head.
    case Symbol::SquareAndArrowUp: {
        QPainterPath box(QPointF(5.5, 6.5));
        box.lineTo(3, 6.5);
        box.lineTo(3, 14.5);
        box.lineTo(13, 14.5);
        box.lineTo(13, 6.5);
        box.lineTo(10.5, 6.5);
        path = Stroked(box, 1.3);
        path.addPath(Line({8, 1.8}, {8, 10}, 1.4));
        QPainterPath head(QPointF(5, 4.5));
        head.lineTo(8, 1.5);
        head.lineTo(11, 4.5);
        path.addPath(Stroked(head, 1.4));
        return path;
    }
    // The clip's centre line of straight runs joined by three half-turns, stroked 1.2 wide and
    // then tilted by 35 degrees.
    case Symbol::Paperclip: {
        QPainterPath clip(QPointF(9.5, 5.5));
        clip.lineTo(9.5, 11.5);
        clip.arcTo(QRectF(6, 9.75, 3.5, 3.5), 0, -180);
        clip.lineTo(6, 3.75);
        clip.arcTo(QRectF(6, 1.25, 6, 5), 180, -180);
        clip.lineTo(12, 12);
        clip.arcTo(QRectF(4, 8, 8, 7.5), 0, -180);
        clip.lineTo(4, 6);
        return Rotated(Stroked(clip, 1.2), 35);
    }
    case Symbol::DocText: {
        QPainterPath page(QPointF(3.5, 1.5));
        page.lineTo(9.5, 1.5);
        page.lineTo(12.5, 4.5);
        page.lineTo(12.5, 14.5);
        page.lineTo(3.5, 14.5);
        page.closeSubpath();
        path = Stroked(page, 1.2);
        QPainterPath fold(QPointF(9.5, 1.5));
        fold.lineTo(9.5, 4.5);
        fold.lineTo(12.5, 4.5);
        path.addPath(Stroked(fold, 1.1));
        for (const qreal y : {7.5, 9.7, 11.9})
            path.addPath(Line({5.8, y}, {10.2, y}, 1));
        return path;
    }
    case Symbol::Pin:
        return PinMark();
    // The pin loses a 3.6-wide band along the diagonal before the 1.4-wide slash goes in, leaving
    // a gap of 1.1 on each side ((3.6 - 1.4) / 2) between the slash and the pin.
    case Symbol::PinSlash: {
        const QPainterPath slash = Line({2, 2}, {14, 14}, 1.4);
        path = PinMark().subtracted(Line({2, 2}, {14, 14}, 3.6));
        path.addPath(slash);
        return path;
    }
    // A ring of radius 4.5 around (6.5, 6.5), with a 2-wide handle running out to the bottom right
    // corner.
    case Symbol::MagnifyingGlass: {
        QPainterPath lens;
        lens.addEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
        path = Stroked(lens, 1.6);
        path.addPath(Line({10, 10}, {14, 14}, 2));
        return path;
    }
    }
    // Reached only for a value outside the enumerators: an empty path, so nothing is painted.
    return path;
}

// Disabled marks take the disabled button text colour, selected ones the highlighted text colour,
// and Normal and Active marks the active button text colour, all read from the application palette
// at the time of the call.
QColor MarkColour(QIcon::Mode mode)
{
    const QPalette palette = QGuiApplication::palette();
    switch (mode) {
    case QIcon::Disabled:
        return palette.color(QPalette::Disabled, QPalette::ButtonText);
    case QIcon::Selected:
        return palette.color(QPalette::Active, QPalette::HighlightedText);
    case QIcon::Normal:
    case QIcon::Active:
        break;
    }
    return palette.color(QPalette::Active, QPalette::ButtonText);
}

// Paints the mark anew for each request, in the palette of that moment.
class DrawnSymbol : public QIconEngine {
public:
    explicit DrawnSymbol(Symbol symbol)
        : symbol_(symbol)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        // The mark fills the largest centred square: a 32 x 20 rectangle gives a side of 20, an
        // offset of 6 across and a scale of 1.25.
        const qreal side = qMin(rect.width(), rect.height());
        // save and restore keep the transform, hint, pen and brush set here out of the caller's
        // painter.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2);
        painter->scale(side / 16, side / 16);
        // No pen: every mark is already an area, and an outline would thicken it.
        painter->setPen(Qt::NoPen);
        painter->setBrush(MarkColour(mode));
        painter->drawPath(Mark(symbol_));
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        // A transparent pixmap of the requested size, painted by paint just as a direct paint
        // would be.
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(), size), mode, state);
        return pixmap;
    }

    // The copy keeps only the symbol; everything else is worked out again at paint time.
    QIconEngine* clone() const override { return new DrawnSymbol(symbol_); }
    QString key() const override { return QStringLiteral("DrawnSymbol"); }

private:
    Symbol symbol_;
};

} // namespace

QIcon SymbolIcon(Symbol symbol)
{
    // Only the exact name counts: fromTheme alone would cut the name at its last
    // dash and settle for the full-colour icon.
    const QString name = ThemeName(symbol);
    if (QIcon::hasThemeIcon(name))
        return QIcon::fromTheme(name);
    return QIcon(new DrawnSymbol(symbol));
}

SymbolIcons::SymbolIcons()
{
    // Relies on the enumerators running from 0 without gaps, as SymbolCount does.
    for (std::size_t index = 0; index < SymbolCount; ++index)
        icons_[index] = SymbolIcon(Symbol(index));
}

} // namespace tandrel
