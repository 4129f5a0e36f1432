/*
 * Lays out the command line's list as a table with fixed columns for a terminal. DisplayWidth
 * measures text in terminal columns, and Fitted cuts or pads a cell to its column, adding an
 * ellipsis when it cuts. TaskTableText sizes the five columns from the header and the rows,
 * shrinks the title column to fit the terminal's width, and joins the cells, wrapping them in
 * escapes when colour is on.
 */
#include "app/terminal/TaskTable.h"

#include "store/TaskWords.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace tandrel {

namespace {

// The number of blanks between two columns.
constexpr int ColumnGap = 2;
// The fewest columns a title keeps however narrow the terminal, and the most
// a project's name takes before the title.
constexpr int MinimumTitleWidth = 10;
constexpr int MaximumProjectWidth = 20;

const QString Ellipsis = QStringLiteral("…");

// ANSI SGR escapes. Coloured ends every coloured cell with Reset, so one cell's style never
// carries into the next.
const char* const Bold = "\x1b[1m";
const char* const Red = "\x1b[31m";
const char* const Yellow = "\x1b[33m";
const char* const Dim = "\x1b[2m";
const char* const Reset = "\x1b[0m";

// The ranges are inclusive code-point ranges that count as two columns; a character outside all
// twelve counts as one.
bool IsWide(char32_t c)
{
    constexpr std::array<std::pair<char32_t, char32_t>, 12> WideRanges = {{
        {0x1100, 0x115F},
        {0x2E80, 0x303E},
        {0x3041, 0xA4CF},
        {0xAC00, 0xD7A3},
        {0xF900, 0xFAFF},
        {0xFE30, 0xFE4F},
        {0xFF00, 0xFF60},
        {0xFFE0, 0xFFE6},
        {0x1F300, 0x1F64F},
        {0x1F900, 0x1F9FF},
        {0x20000, 0x2FFFD},
        {0x30000, 0x3FFFD},
    }};
    return std::any_of(WideRanges.begin(), WideRanges.end(),
                       [c](const auto& range) { return c >= range.first && c <= range.second; });
}

int CharacterWidth(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    // Nonspacing marks, enclosing marks and format characters take no column.
    if (category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing || category == QChar::Other_Format)
        return 0;
    return IsWide(c) ? 2 : 1;
}

// The text cut to width columns, ending in the ellipsis when it was cut, and
// filled with blanks up to width when padded.
QString Fitted(const QString& text, int width, bool padded)
{
    // A text that already fits is returned whole, padded only when asked.
    const int whole = DisplayWidth(text);
    if (whole <= width)
        return padded ? text + QString(width - whole, QLatin1Char(' ')) : text;
    int used = 0;
    QString fitted;
    for (const uint c : text.toUcs4()) {
        const int next = CharacterWidth(c);
        // One column is kept for the ellipsis. For example, "abcdef" at width 4 becomes "abc…",
        // and "日本語" at width 4 becomes "日…" followed by one blank when padded, because 本 would
        // reach column 4.
        if (used + next > width - 1)
            break;
        fitted += QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
        used += next;
    }
    fitted += Ellipsis;
    ++used;
    if (padded)
        fitted += QString(std::max(0, width - used), QLatin1Char(' '));
    return fitted;
}

QString Coloured(const QString& text, const char* escape, bool colour)
{
    // A cell with no escape stays plain even when colour is on.
    if (!colour || escape == nullptr)
        return text;
    return QLatin1String(escape) + text + QLatin1String(Reset);
}

// Only critical is shown red and high yellow; every other priority has no colour.
const char* PriorityColour(const QString& priority)
{
    if (priority == PriorityCritical)
        return Red;
    if (priority == PriorityHigh)
        return Yellow;
    return nullptr;
}

} // namespace

int DisplayWidth(const QString& text)
{
    // Nearly every text needs no table: below U+0300 every character takes one column.
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x300; }))
        return int(text.size());
    int width = 0;
    // toUcs4 turns each surrogate pair into a single code point before it is measured.
    for (const uint c : text.toUcs4())
        width += CharacterWidth(c);
    return width;
}

QString TaskTableText(const QList<TaskTableRow>& rows, int width, bool colour)
{
    const QStringList header = {QStringLiteral("ID"), QStringLiteral("Due"), QStringLiteral("Priority"),
                                QStringLiteral("Project"), QStringLiteral("Title")};
    // The widths start from the header's texts, so no column is narrower than its heading.
    std::array<int, 5> widths{};
    for (int column = 0; column < 5; ++column)
        widths[column] = DisplayWidth(header[column]);
    for (const TaskTableRow& row : rows) {
        widths[0] = std::max(widths[0], DisplayWidth(QString::number(row.id)));
        widths[1] = std::max(widths[1], DisplayWidth(row.due));
        widths[2] = std::max(widths[2], DisplayWidth(row.priority));
        // The project column is capped at MaximumProjectWidth; longer names are cut by Fitted.
        widths[3] = std::max(widths[3], std::min(MaximumProjectWidth, DisplayWidth(row.project)));
        widths[4] = std::max(widths[4], DisplayWidth(row.title));
    }
    // Width 0 leaves the title at full length. For example, with columns of 2, 10, 8 and 7 plus 8
    // blanks of gaps (35), a 60-column terminal allows a title of 25. A 40-column terminal would
    // allow 5, which is raised to 10, so the line runs past the terminal.
    if (width > 0) {
        const int others = widths[0] + widths[1] + widths[2] + widths[3] + 4 * ColumnGap;
        widths[4] = std::min(widths[4], std::max(MinimumTitleWidth, width - others));
    }

    const QString gap(ColumnGap, QLatin1Char(' '));
    // The IDs are right-aligned and never cut, since their column is always as wide as the longest
    // ID.
    const auto line = [&](const std::array<QString, 5>& cells, const std::array<const char*, 5>& escapes) {
        QString text;
        for (int column = 0; column < 5; ++column) {
            if (column > 0)
                text += gap;
            // The title ends the line: no blanks after it.
            const bool last = column == 4;
            // Numbers stand right-aligned, as numbers do.
            const QString cell = column == 0
                ? QString(std::max(0, widths[0] - DisplayWidth(cells[0])), QLatin1Char(' ')) + cells[0]
                : Fitted(cells[column], widths[column], !last);
            text += Coloured(cell, escapes[column], colour);
        }
        return text + QLatin1Char('\n');
    };

    QString table = line({header[0], header[1], header[2], header[3], header[4]}, {Bold, Bold, Bold, Bold, Bold});
    for (const TaskTableRow& row : rows) {
        // A finished row is dimmed throughout. The due column turns red only for an overdue row
        // that is not finished, and the priority colour shows only on unfinished rows.
        const char* dim = row.finished ? Dim : nullptr;
        table += line({QString::number(row.id), row.due, row.priority, row.project, row.title},
                      {dim, row.overdue && !row.finished ? Red : dim, row.finished ? Dim : PriorityColour(row.priority),
                       dim, dim});
    }
    return table;
}

} // namespace tandrel
