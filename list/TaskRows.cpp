#include "list/TaskRows.h"

#include "list/RowIcons.h"
#include "store/FinishedStatus.h"
#include "store/TaskStore.h"

#include <QStringList>

#include <algorithm>

namespace tandrel {

namespace {

constexpr int PushpinRowsShown = 10;

const QString PaperclipMark = QLatin1Char(' ') + PaperclipIcon;

// Row icons a stored title may carry, dropped in this order so that a row
// never shows an icon twice or one that no longer fits.
const QStringList IconsInTitles = {
    LowIcon, MediumIcon, CriticalIcon, HighIcon, PushpinIcon, OldCheckMarkIcon,
};

QString CleanTitle(const QString& stored)
{
    // Every icon begins above U+2000; titles without such a character, nearly
    // all of them, need no search.
    if (std::none_of(stored.cbegin(), stored.cend(), [](QChar c) { return c.unicode() >= 0x2000; }))
        return stored.trimmed();
    return WithoutSequences(stored, IconsInTitles);
}

QString PriorityIcon(QStringView priority)
{
    if (priority.compare(u"critical", Qt::CaseInsensitive) == 0)
        return CriticalIcon;
    if (priority.compare(u"high", Qt::CaseInsensitive) == 0)
        return HighIcon;
    if (priority.compare(u"medium", Qt::CaseInsensitive) == 0)
        return MediumIcon;
    if (priority.compare(u"low", Qt::CaseInsensitive) == 0)
        return LowIcon;
    return {};
}

// What the list statement tells of the attachment without reading it.
enum class StoredAttachment { Nothing = 0, TextOrBlob = 1, Number = 2 };

// Whether the attachment, read as text, is neither empty nor "NULL". Only
// texts and blobs need a look into the file, and only at their size and
// first bytes; a number always reads as its digits.
bool HasAttachment(StoredValueSize& attachments, qint64 taskId, StoredAttachment stored)
{
    if (stored == StoredAttachment::Nothing)
        return false;
    if (stored == StoredAttachment::Number)
        return true;
    // An attachment that cannot be read counts as empty, as a failed query reads.
    const std::optional<qint64> bytes = attachments.Bytes(taskId);
    return bytes && *bytes > 0 && !attachments.ReadsAs(taskId, QStringLiteral("NULL"));
}

} // namespace

Result<TaskRows> ReadTaskRows(TaskStore& store, const TaskListFilters& filters, qint64 currentProjectId,
                              bool attachmentsOnly)
{
    const TaskListQuery query = BuildTaskListQuery(filters, currentProjectId, attachmentsOnly);
    Result<Statement> statement = store.Query(query.sql);
    if (!statement)
        return statement.Error();
    int position = 0;
    for (const auto& value : query.values) {
        if (Outcome bound = statement->Bind(++position, value); !bound)
            return bound.Error();
    }

    TaskRows result;
    StoredValueSize attachments = store.ValueSizes("tasks", "attachment_blob");
    int pushpinsShown = 0;
    const Outcome read = statement->EachRow([&](const Statement& row) {
        const qint64 id = row.Integer(0);
        const QString storedStatus = row.Text(4);
        const QStringView status = QStringView(storedStatus).trimmed();

        QString icon;
        if (IsCompletedOrDone(status))
            icon = CheckMarkIcon;
        else if (row.Integer(3) == 1)
            icon = pushpinsShown++ < PushpinRowsShown ? PushpinIcon : QString();
        else
            icon = PriorityIcon(row.Text(2));

        QString title = CleanTitle(row.Text(1));
        if (HasAttachment(attachments, id, static_cast<StoredAttachment>(row.Integer(5))))
            title += PaperclipMark;

        const bool finished =
LooksFinished(status);
        result.ids.append(id);
        result.rows.append(ListRow{icon.isEmpty() ? title : icon + QLatin1Char(' ') + title, finished});
    });
    if (!read)
        return read.Error();
    return result;
}

Result<TaskRows> ReadTaskRows(const QString& databasePath, const TaskListFilters& filters, qint64 currentProjectId,
                              bool attachmentsOnly)
{
    Result<TaskStore> store = OpenTaskStore(databasePath);
    if (!store)
        return store.Error();
    return ReadTaskRows(*store, filters, currentProjectId, attachmentsOnly);
}

} // namespace tandrel
