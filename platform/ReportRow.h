#pragma once

#include "platform/MainWindowView.h"

#include <QStringList>

#include <optional>

namespace tandrel {

// One row of a report window's table: its cells in column order, and the
// colour of their text, or the table's own when there is none.
struct ReportRow {
    QStringList cells;
    std::optional<Rgb> textColour;
    friend bool operator==(const ReportRow&, const ReportRow&) = default;
};

} // namespace tandrel
