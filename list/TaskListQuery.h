#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <string>
#include <string_view>
#include <variant>

namespace tandrel {

// What one refresh of the task list narrows the tasks to. An empty text is
// not applied; "all" in any letter case is not applied either.
struct TaskListFilters {
    QString searchText;
    QString statusFilter;
    QString tagFilter;
    QString priorityFilter;
};

// The statement that reads the list's tasks in the list's order, and the
// values bound to its placeholders, in their order. Its columns: id, task (its
// first 1024 characters), priority, pinned and status.
struct TaskListQuery {
    std::string sql;
    QList<std::variant<qint64, QString>> values;
};

// How a statement settles which tasks a search text finds.
enum class SearchBy {
    // LIKE over the four searched columns, with SearchPattern bound to each
    // placeholder of SearchCondition.
    Like,
    // The SQL function FoundBySearch(id), which the connection running the
    // statement defines from tasks already found the same way.
    FoundTasks,
};

inline constexpr std::string_view SearchCondition
    = "(task LIKE ? COLLATE NOCASE OR details LIKE ? COLLATE NOCASE OR tags LIKE ? COLLATE NOCASE"
      " OR link LIKE ? COLLATE NOCASE)";
inline constexpr int SearchConditionValues = 4;
inline constexpr const char* FoundBySearch = "tandrel_found_by_search";

// The LIKE pattern of a search text: the text anywhere in a column.
QString SearchPattern(const QString& searchText);

// Search text, project (0 for all), filters and the attachments-only switch
// narrow the tasks; the search and the filters are taken as given, so percent
// signs and underscores keep their wildcard meaning in LIKE patterns.
// moreColumns (", tags" and the like) follow the five for readers that show
// more than the list; those the list's own indexes hold cost no table read.
TaskListQuery BuildTaskListQuery(const TaskListFilters& filters, qint64 currentProjectId, bool attachmentsOnly,
                                 SearchBy searchBy = SearchBy::Like, std::string_view moreColumns = {});

} // namespace tandrel
