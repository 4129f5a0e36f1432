#include "list/TaskRows.h"

#include "list/RowIcons.h"
#include "list/RowPrefix.h"
#include "store/FinishedStatus.h"
#include "store/TaskStore.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <utility>
#include <vector>

namespace tandrel {

namespace {

// Row icons a stored title may carry, dropped in this order so that a row
// never shows an icon twice or one that no longer fits.
const QStringList IconsInTitles = {
    LowIcon, MediumIcon, CriticalIcon, HighIcon, PushpinIcon, OldCheckMarkIcon,
};

QString CleanTitle(QString stored)
{
    // Every icon begins above U+2000; titles without such a character, nearly
    // all of them, need no search.
    if (std::none_of(stored.cbegin(), stored.cend(), [](QChar c) { return c.unicode() >= 0x2000; }))
        return std::move(stored).trimmed();
    return WithoutSequences(std::move(stored), IconsInTitles);
}

// What a stored status makes of a row.
struct StatusLook {
    bool checkMark = false;
    bool grey = false;
};

StatusLook LookOf(QStringView storedStatus)
{
    const QStringView status = storedStatus.trimmed();
    return StatusLook{IsCompletedOrDone(status), LooksFinished(status)};
}

// What a column's stored text makes of a row, worked out once for each text:
// statuses and priorities are a handful of words repeated over every row.
// Texts beyond the first few are worked out each time, so no file can make
// this grow.
template <typename Look> class LookByText {
public:
    explicit LookByText(Look (*lookOf)(QStringView))
        : lookOf_(lookOf)
    {
    }

    Look Of(QByteArrayView stored)
    {
        for (const auto& [text, look] : known_) {
            if (text == stored)
                return look;
        }
        Look look = lookOf_(QString::fromUtf8(stored));
        if (known_.size() < TextsKept)
            known_.push_back({stored.toByteArray(), look});
        return look;
    }

private:
    static constexpr std::size_t TextsKept = 16;
    Look (*lookOf_)(QStringView);
    std::vector<std::pair<QByteArray, Look>> known_;
};

// How a task's attachment is stored, for the tasks that have one that is not NULL.
enum class StoredAttachment { TextOrBlob, Number };

// Answered from the program's own index of the tasks with an attachment, so
// that no attachment is read; without that index SQLite looks at each row's
// header only.
Result<QHash<qint64, StoredAttachment>> AttachedTasks(TaskStore& store)
{
    Result<Statement> query = store.Query("SELECT id, typeof(attachment_blob) IN ('text','blob') FROM tasks "
                                          "WHERE attachment_blob IS NOT NULL");
    if (!query)
        return query.Error();
    QHash<qint64, StoredAttachment> attached;
    const Outcome read = query->EachRow([&attached](const Statement& row) {
        attached.insert(row.Integer(0), row.Integer(1) ? StoredAttachment::TextOrBlob : StoredAttachment::Number);
    });
    if (!read)
        return read.Error();
    return attached;
}

// Whether the attachment, read as text, is neither empty nor "NULL". Only
// texts and blobs need a look into the file, and only at their size and
// first bytes; a number always reads as its digits.
bool HasAttachment(StoredValueSize& attachments, qint64 taskId, const QHash<qint64, StoredAttachment>& attached)
{
    const auto stored = attached.constFind(taskId);
    if (stored == attached.cend())
        return false;
    if (*stored == StoredAttachment::Number)
        return true;
    // An attachment that cannot be read counts as empty, as a failed query reads.
    const std::optional<qint64> bytes = attachments.Bytes(taskId);
    return bytes && *bytes > 0 && !attachments.ReadsAs(taskId, QStringLiteral("NULL"));
}

} // namespace

Result<Statement> PrepareTaskListQuery(TaskStore& store, const TaskListQuery& query)
{
    Result<Statement> statement = store.Query(query.sql);
    if (!statement)
        return statement.Error();
    int position = 0;
    for (const auto& value : query.values) {
        if (Outcome bound = statement->Bind(++position, value); !bound)
            return bound.Error();
    }
    return statement;
}

Result<TaskRows> ReadTaskRows(TaskStore& store, const TaskListFilters& filters, qint64 currentProjectId,
                              bool attachmentsOnly, SearchBy searchBy)
{
    const TaskListQuery query = BuildTaskListQuery(filters, currentProjectId, attachmentsOnly, searchBy);
    Result<Statement> statement = PrepareTaskListQuery(store, query);
    if (!statement)
        return statement.Error();

    const Result<QHash<qint64, StoredAttachment>> attached = AttachedTasks(store);
    if (!attached)
        return attached.Error();
    TaskRows result;
    StoredValueSize attachments = store.ValueSizes("tasks", "attachment_blob");
    LookByText<StatusLook> statusLooks(LookOf);
    LookByText<QString> priorityIcons(PriorityIcon);
    RowPrefixes prefixes;
    const Outcome read = statement->EachRow([&](const Statement& row) {
        const qint64 id = row.Integer(0);
        const StatusLook status = statusLooks.Of(row.Utf8(4));

        const QString icon
            = prefixes.Next(status.checkMark, row.Integer(3) == 1, [&] { return priorityIcons.Of(row.Utf8(2)); });

        result.ids.append(id);
        result.rows.append(
            ListRow{RowLine(icon, CleanTitle(row.Text(1)), HasAttachment(attachments, id, *attached)), status.grey});
    });
    if (!read)
        return read.Error();
    return result;
}

} // namespace tandrel
