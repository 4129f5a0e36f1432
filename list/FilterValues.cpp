/*
 * Builds the values the filter bar offers for each kind. Status values are fixed. Priority values
 * are the distinct non-empty priorities stored in the tasks. Tag values are found by splitting
 * every tags text, merging case variants and sorting without regard to case. Any failure to open,
 * query or step through rows gives an empty list, so "All" then stands alone.
 */
#include "list/FilterValues.h"

#include "store/TaskStore.h"
#include "store/TaskWords.h"

#include <QSet>

#include <algorithm>

namespace tandrel {

namespace {

// The first item of every list of values.
const QString AllValues = QStringLiteral("All");

// The first column of every row; none when the database cannot be read,
// so the filter then offers "All" alone.
QStringList FirstColumn(Result<TaskStore>& store, std::string_view sql)
{
    // A failed query or a failed row step ends in ValueOr({}); Map runs only when every row was
    // read, so rows read before a failure are dropped too.
    return store.AndThen([sql](TaskStore& opened) { return opened.Query(sql); })
        .AndThen([](Statement&& query) {
            QStringList values;
            return query.EachRow([&](const Statement& row) { values.append(row.Text(0)); }).Map([&] { return values; });
        })
        .ValueOr({});
}

} // namespace

QStringList FilterValues(Result<TaskStore>& store, FilterKind kind)
{
    switch (kind) {
    case FilterKind::Status:
        return {AllValues, StatusActive, StatusCompleted};
    case FilterKind::Priority:
        // Rows with an empty priority are left out, so no blank value is offered.
        return QStringList{AllValues}
        + FirstColumn(store, "SELECT DISTINCT priority FROM tasks WHERE priority <> '' ORDER BY priority");
    case FilterKind::Tag:
        // The tags texts come in any order; DistinctTags both merges and sorts them.
        return QStringList{AllValues} + DistinctTags(FirstColumn(store, "SELECT tags FROM tasks WHERE tags <> ''"));
    }
    // This is reached only for a kind value outside the three cases.
    return {AllValues};
}

QStringList DistinctTags(const QStringList& tagsTexts)
{
    QStringList tags;
    QSet<QString> seen;
    for (const QString& text : tagsTexts) {
        for (const QString& piece : text.split(QLatin1Char(','))) {
            const QString tag = piece.trimmed();
            // Tags are seen by their case-folded form, but the first spelling met is kept. For
            // example, "Work, work ,Home" gives "Work" and "Home".
            if (!tag.isEmpty() && !seen.contains(tag.toCaseFolded())) {
                seen.insert(tag.toCaseFolded());
                tags.append(tag);
            }
        }
    }
    // The stable sort keeps tags that compare equal in the order they were met.
    std::stable_sort(tags.begin(), tags.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return tags;
}

} // namespace tandrel
