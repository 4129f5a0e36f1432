#pragma once

#include "store/Result.h"

#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tandrel {

class SearchIndex;
class TaskStore;

// The tasks a search text found, out of those a SearchIndex holds, and the
// tasks it holds no texts for, which the database must settle.
class FoundTasks {
public:
    bool Contains(qint64 taskId) const;
    // True when the text found every task the index holds.
    bool All() const;
    const std::vector<qint64>& Unsettled() const { return unsettled_; }
    // Records what the database said of an unsettled task.
    void Settle(qint64 taskId, bool found);

private:
    friend class SearchIndex;
    const SearchIndex* index_ = nullptr;
    // Whether each of the index's tasks was found, in the index's order.
    std::vector<char> found_;
    std::vector<qint64> unsettled_;
};

// The four texts a search looks in (task, details, tags, link) of every task,
// held in memory so that a search is a pass over memory instead of a LIKE over
// each row of the file. It answers exactly as the list statement's LIKE does,
// and only for the state of the file it was read from: whoever holds it must
// know that the file has not changed since.
class SearchIndex {
public:
    // A text the program writes (a details text of 4096 characters) takes at
    // most 16 KiB. A longer one, which only another program can write, is not
    // held: its task is left for the database to settle on each search, as
    // the list statement would read it anyway.
    static constexpr std::size_t FieldBytesHeld = std::size_t{16} * 1024;
    // All the texts together; a file whose texts take more is searched by the
    // list statement alone, so that the program's memory stays bounded
    // whatever another program stores.
    static constexpr std::size_t BytesHeld = std::size_t{64} * 1024 * 1024;

    // Reads every task's texts inside the store's current read transaction.
    // Fails when the store does, and when the texts take more than bytesHeld.
    static Result<SearchIndex> Read(TaskStore& store, std::size_t bytesHeld = BytesHeld);

    // The tasks whose task, details, tags or link is LIKE SearchPattern(text).
    // Nothing for a text too long to be worth it (the statement settles it).
    std::optional<FoundTasks> Find(const QString& searchText) const;

    qsizetype Tasks() const { return qsizetype(ids_.size()); }

private:
    friend class FoundTasks;
    static constexpr std::int32_t NoTask = -1;

    // Where the task is in the index's order; NoTask when it is not held.
    std::int32_t PositionOf(qint64 taskId) const;

    // Some of a task's texts, each ending in a NUL, from start on in bytes_.
    struct Record {
        std::uint32_t start;
        std::uint32_t task;
        // Bit n: text n is NULL (or a blob, which LIKE never matches): it matches nothing.
        std::uint8_t absent;
        // A text not in well-formed UTF-8, or holding U+FFFE or U+FFFF, which
        // LIKE reads its own way: compared as LIKE does, never byte by byte.
        bool irregular;
    };

    // Marks the tasks with a text holding text (in lower case, without
    // wildcards, read as written); irregular texts are compared by pattern.
    void FindBytes(const std::string& text, const QByteArray& pattern, std::vector<char>& found) const;
    // Marks the tasks with a text LIKE pattern.
    void FindLike(const QByteArray& pattern, std::vector<char>& found) const;
    bool RecordMatches(const char* pattern, std::size_t record) const;
    const char* RecordEnd(std::size_t record) const;

    // Ascending.
    std::vector<qint64> ids_;
    // The position of each id from ids_.front() on, when the ids lie close
    // together (as the file numbers them, with few gaps): a statement asks
    // for every listed task, so the answer comes without a search.
    std::vector<std::int32_t> positionById_;
    std::vector<std::uint32_t> unheld_;
    std::vector<Record> records_;
    std::vector<std::uint32_t> irregularRecords_;
    // ASCII letters in lower case, as LIKE compares them.
    std::string bytes_;
};

} // namespace tandrel
