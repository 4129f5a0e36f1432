#include "list/SearchIndex.h"

#include "list/LikeMatch.h"
#include "list/TaskListQuery.h"
#include "store/StoredValueSize.h"
#include "store/TaskStore.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace tandrel {

namespace {

// Longer patterns are left to the statement, which also refuses the ones
// SQLite finds too long; people never type them.
constexpr qsizetype PatternBytesFound = 4096;

// Whether LIKE reads text exactly as its bytes say: well-formed UTF-8 without
// U+FFFE and U+FFFF. Then, and only then, a text found byte by byte is found
// character by character as LIKE finds it.
bool ReadsAsWritten(QByteArrayView text)
{
    const auto* at = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = at + text.size();
    while (at < end) {
        const unsigned lead = *at;
        if (lead < 0x80) {
            ++at;
            continue;
        }
        int following = 0;
        char32_t c = 0;
        char32_t least = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            following = 1, c = lead & 0x1F, least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            following = 2, c = lead & 0x0F, least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            following = 3, c = lead & 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (end - at <= following)
            return false;
        for (int i = 1; i <= following; ++i) {
            if ((at[i] & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (at[i] & 0x3F);
        }
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF)
            return false;
        at += following + 1;
    }
    return true;
}

void AppendLowerAscii(std::string& bytes, QByteArrayView text)
{
    const std::size_t from = bytes.size();
    bytes.append(text.data(), std::size_t(text.size()));
    for (auto c = bytes.begin() + std::ptrdiff_t(from); c != bytes.end(); ++c) {
        if (*c >= 'A' && *c <= 'Z')
            *c = char(*c + ('a' - 'A'));
    }
}

} // namespace

bool FoundTasks::Contains(qint64 taskId) const
{
    const std::int32_t position = index_->PositionOf(taskId);
    return position != SearchIndex::NoTask && found_[std::size_t(position)];
}

bool FoundTasks::All() const
{
    return unsettled_.empty() && std::find(found_.cbegin(), found_.cend(), 0) == found_.cend();
}

void FoundTasks::Settle(qint64 taskId, bool found)
{
    const std::int32_t position = index_->PositionOf(taskId);
    if (position != SearchIndex::NoTask)
        found_[std::size_t(position)] = found ? 1 : 0;
}

std::int32_t SearchIndex::PositionOf(qint64 taskId) const
{
    if (!positionById_.empty()) {
        const qint64 offset = taskId - ids_.front();
        return offset >= 0 && offset < qint64(positionById_.size()) ? positionById_[std::size_t(offset)] : NoTask;
    }
    const auto at = std::lower_bound(ids_.cbegin(), ids_.cend(), taskId);
    return at != ids_.cend() && *at == taskId ? std::int32_t(at - ids_.cbegin()) : NoTask;
}

namespace {

// The tasks whose details are stored in more than bytes, in ascending order,
// told from the record's header alone.
Result<std::vector<qint64>> TasksWithDetailsOver(TaskStore& store, std::size_t bytes)
{
    StoredValueSize sizes = store.ValueSizes("tasks", "details");
    std::vector<qint64> over;
    // typeof() reads no value; a NULL or a number has no size to tell.
    Result<Statement> ids = store.Query("SELECT id FROM tasks WHERE typeof(details) IN ('text', 'blob')");
    if (!ids)
        return ids.Error();
    const Outcome read = ids->EachRow([&](const Statement& row) {
        const qint64 id = row.Integer(0);
        if (sizes.Bytes(id).value_or(0) > qint64(bytes))
            over.push_back(id);
    });
    if (!read)
        return read.Error();
    std::sort(over.begin(), over.end());
    return over;
}

} // namespace

Result<SearchIndex> SearchIndex::Read(TaskStore& store, std::size_t bytesHeld)
{
    // Whether LIKE matches a blob at all depends on how SQLite was built.
    const Result<qint64> blobsMatch = store.QueryInteger("SELECT x'61' LIKE 'a'");
    if (!blobsMatch)
        return blobsMatch.Error();

    SearchIndex index;
    // Room for the most that is held, taken once: the texts are never copied
    // while they grow, and the pages they do not fill are never touched.
    index.bytes_.reserve(bytesHeld + 4 * (FieldBytesHeld + 1));
    std::vector<std::uint32_t> unheld;
    const auto append = [&](const Statement& row, std::uint32_t task, int firstColumn, int columns) {
        Record record{std::uint32_t(index.bytes_.size()), task, 0, false};
        for (int column = 0; column < columns; ++column) {
            const int at = firstColumn + column;
            if (row.IsNull(at) || (row.IsBlob(at) && !*blobsMatch)) {
                record.absent |= std::uint8_t(1u << column);
                index.bytes_.push_back('\0');
                continue;
            }
            QByteArrayView text = row.Utf8(at);
            // LIKE reads a text up to its first NUL.
            if (const void* nul = std::memchr(text.data(), 0, std::size_t(text.size())))
                text = text.first(static_cast<const char*>(nul) - text.data());
            if (std::size_t(text.size()) > FieldBytesHeld) {
                unheld.push_back(task);
                index.bytes_.resize(record.start);
                return;
            }
            record.irregular = record.irregular || !ReadsAsWritten(text);
            AppendLowerAscii(index.bytes_, text);
            index.bytes_.push_back('\0');
        }
        if (record.irregular)
            index.irregularRecords_.push_back(std::uint32_t(index.records_.size()));
        index.records_.push_back(record);
    };
    const auto tooMany = [&] { return index.bytes_.size() > bytesHeld; };
    const StoreError tooLarge{QStringLiteral("the tasks' texts are too large to hold"), 0};

    // SQLite loads a value whole to give even its first byte, so details too
    // long to hold are found by their stored size and never read: such a
    // task is left to the database on each search, as any unheld text is.
    const Result<std::vector<qint64>> tooLong = TasksWithDetailsOver(store, FieldBytesHeld);
    if (!tooLong)
        return tooLong.Error();

    // The details lie before the attachment in each row, so the table gives
    // them without reading any attachment; the ids come in ascending order,
    // the read passing over each task whose details are too long.
    bool overflow = false;
    qint64 after = std::numeric_limits<qint64>::min();
    for (std::size_t gap = 0; gap <= tooLong->size() && !overflow; ++gap) {
        const qint64 before = gap < tooLong->size() ? (*tooLong)[gap] : std::numeric_limits<qint64>::max();
        Result<Statement> details = store.Query("SELECT id, details FROM tasks WHERE id>? AND id<?", after, before);
        if (!details)
            return details.Error();
        Outcome read = details->EachRow([&](const Statement& row) {
            if (overflow)
                return;
            index.ids_.push_back(row.Integer(0));
            append(row, std::uint32_t(index.ids_.size() - 1), 1, 1);
            overflow = tooMany();
        });
        if (!read)
            return read.Error();
        if (gap < tooLong->size()) {
            index.ids_.push_back(before);
            unheld.push_back(std::uint32_t(index.ids_.size() - 1));
        }
        after = before;
    }
    if (overflow)
        return tooLarge;

    // The tags lie behind the attachment: the list's own index holds these
    // three, and SQLite reads them from there when it exists.
    Result<Statement> titles = store.Query("SELECT id, task, tags, link FROM tasks");
    if (!titles)
        return titles.Error();
    bool unknownTask = false;
    Outcome read = titles->EachRow([&](const Statement& row) {
        if (overflow || unknownTask)
            return;
        const auto at = std::lower_bound(index.ids_.cbegin(), index.ids_.cend(), row.Integer(0));
        unknownTask = at == index.ids_.cend() || *at != row.Integer(0);
        if (!unknownTask)
            append(row, std::uint32_t(at - index.ids_.cbegin()), 1, 3);
        overflow = tooMany();
    });
    if (!read)
        return read.Error();
    if (overflow)
        return tooLarge;
    // Only a read outside one transaction can see tasks change between the two statements.
    if (unknownTask)
        return StoreError{QStringLiteral("the tasks changed while their texts were read"), 0};

    std::sort(unheld.begin(), unheld.end());
    unheld.erase(std::unique(unheld.begin(), unheld.end()), unheld.end());
    index.unheld_ = std::move(unheld);
    constexpr qint64 GapsAllowed = 4096;
    if (!index.ids_.empty() && index.ids_.back() - index.ids_.front() < 4 * qint64(index.ids_.size()) + GapsAllowed) {
        index.positionById_.assign(std::size_t(index.ids_.back() - index.ids_.front() + 1), NoTask);
        for (std::size_t position = 0; position < index.ids_.size(); ++position)
            index.positionById_[std::size_t(index.ids_[position] - index.ids_.front())] = std::int32_t(position);
    }
    return index;
}

std::optional<FoundTasks> SearchIndex::Find(const QString& searchText) const
{
    // The bytes the statement binds, so that both compare the same text.
    const QByteArray pattern = SearchPattern(searchText).toUtf8();
    if (pattern.size() > PatternBytesFound)
        return std::nullopt;
    FoundTasks result;
    result.index_ = this;
    result.found_.assign(ids_.size(), 0);

    const QByteArrayView text = QByteArrayView(pattern).sliced(1, pattern.size() - 2);
    const bool plainText
        = !text.isEmpty() && !text.contains('%') && !text.contains('_') && !text.contains('\0') && ReadsAsWritten(text);
    if (plainText) {
        std::string lower;
        AppendLowerAscii(lower, text);
        FindBytes(lower, pattern, result.found_);
    } else {
        FindLike(pattern, result.found_);
    }
    for (const std::uint32_t task : unheld_) {
        result.found_[task] = 0;
        result.unsettled_.push_back(ids_[task]);
    }
    return result;
}

const char* SearchIndex::RecordEnd(std::size_t record) const
{
    return bytes_.data() + (record + 1 < records_.size() ? records_[record + 1].start : bytes_.size());
}

void SearchIndex::FindBytes(const std::string& text, const QByteArray& pattern, std::vector<char>& found) const
{
    // One pass over all texts at once: a text without NUL is never found
    // across the NUL that ends each of them.
    const char* const begin = bytes_.data();
    const char* const end = begin + bytes_.size();
    const char* at = begin;
    std::size_t record = 0;
    while (const void* hit = memmem(at, std::size_t(end - at), text.data(), text.size())) {
        // Hits come in the order of the records: the one holding this hit is
        // at or after the one that held the last.
        const auto offset = std::uint32_t(static_cast<const char*>(hit) - begin);
        while (record + 1 < records_.size() && records_[record + 1].start <= offset)
            ++record;
        if (!records_[record].irregular)
            found[records_[record].task] = 1;
        at = RecordEnd(record);
    }
    for (const std::uint32_t record : irregularRecords_) {
        if (!found[records_[record].task] && RecordMatches(pattern.constData(), record))
            found[records_[record].task] = 1;
    }
}

void SearchIndex::FindLike(const QByteArray& pattern, std::vector<char>& found) const
{
    for (std::size_t record = 0; record < records_.size(); ++record) {
        if (!found[records_[record].task] && RecordMatches(pattern.constData(), record))
            found[records_[record].task] = 1;
    }
}

bool SearchIndex::RecordMatches(const char* pattern, std::size_t record) const
{
    const char* text = bytes_.data() + records_[record].start;
    const char* const end = RecordEnd(record);
    for (int column = 0; text < end; ++column) {
        if (!(records_[record].absent & (1u << column)) && LikeMatches(pattern, text))
            return true;
        text += std::strlen(text) + 1;
    }
    return false;
}

} // namespace tandrel
