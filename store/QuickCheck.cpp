#include "store/QuickCheck.h"

#include "store/TaskStore.h"

#include <QStringList>

namespace tandrel {

std::optional<QString> QuickCheckProblem(TaskStore& store)
{
    QStringList found;
    const Outcome checked = store.Query("PRAGMA quick_check").AndThen([&found](Statement& check) {
        return check.EachRow([&found](const Statement& row) { found.append(row.Text(0)); });
    });
    if (!checked)
        return checked.Error().text;
    // Each row beyond a lone "ok" is a problem of its own.
    if (found == QStringList{QStringLiteral("ok")})
        return std::nullopt;
    return found.join(QLatin1Char('\n'));
}

} // namespace tandrel
