#include "list/TaskListQuery.h"

namespace tandrel {

namespace {

// Empty and "all" (any letter case) both mean the filter is off.
bool Applies(const QString& filter)
{
    return !filter.isEmpty() && filter.toLower() != QLatin1String("all");
}

} // namespace

QString SearchPattern(const QString& searchText)
{
    return QLatin1Char('%') + searchText + QLatin1Char('%');
}

TaskListQuery BuildTaskListQuery(const TaskListFilters& filters, qint64 currentProjectId, bool attachmentsOnly,
                                 SearchBy searchBy, std::string_view moreColumns)
{
    // No attachment column: the paperclip is settled apart (ReadTaskRows), so
    // the statement needs only columns the list's own indexes hold and never
    // walks the megabytes of an attachment stored in the row. A row shows no
    // more of a title than a generous display bound, in whole characters,
    // however long another program made it.
    TaskListQuery query{"SELECT id, substr(task, 1, 1024), priority, pinned, status", {}};
    query.sql += moreColumns;
    query.sql += " FROM tasks WHERE 1=1";

    if (!filters.searchText.isEmpty() && searchBy == SearchBy::FoundTasks) {
        query.sql += std::string(" AND ") + FoundBySearch + "(id)";
    } else if (!filters.searchText.isEmpty()) {
        query.sql += " AND ";
        query.sql += SearchCondition;
        for (int value = 0; value < SearchConditionValues; ++value)
            query.values.append(SearchPattern(filters.searchText));
    }
    if (currentProjectId > 0) {
        query.sql += " AND project_id=?";
        query.values.append(currentProjectId);
    }
    if (Applies(filters.statusFilter)) {
        query.sql += " AND LOWER(TRIM(status))=?";
        query.values.append(filters.statusFilter.trimmed().toLower());
    }
    if (Applies(filters.tagFilter)) {
        query.sql += " AND LOWER(TRIM(tags)) LIKE ?";
        query.values.append(QLatin1Char('%') + filters.tagFilter.trimmed().toLower() + QLatin1Char('%'));
    }
    if (Applies(filters.priorityFilter)) {
        query.sql += " AND LOWER(TRIM(priority))=?";
        query.values.append(filters.priorityFilter.trimmed().toLower());
    }
    if (attachmentsOnly)
        query.sql += " AND attachment_filename IS NOT NULL AND attachment_filename <> ''";

    query.sql += " ORDER BY CASE WHEN LOWER(status) IN ('completed','done') THEN 2 ELSE 0 END, pinned DESC,"
                 " CASE priority  WHEN 'Critical' THEN 1  WHEN 'High' THEN 2  WHEN 'Medium' THEN 3"
                 "  WHEN 'Low' THEN 4 ELSE 5 END, task COLLATE NOCASE ASC";
    return query;
}

} // namespace tandrel
