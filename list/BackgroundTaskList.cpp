/*
 * Runs task-list reads on one worker thread, ordered by the counter newest_. Read, Cancel and the
 * destructor each raise the counter, and a running read or index load compares its own number with
 * it to notice that it has been overtaken. A finished read comes back through a queued call to
 * HandOver on this object's thread, which checks the number again before calling done.
 */
#include "list/BackgroundTaskList.h"

#include <QMetaObject>

namespace tandrel {

BackgroundTaskList::BackgroundTaskList()
    : thread_([this] { ReadUntilStopped(); })
{
}

BackgroundTaskList::~BackgroundTaskList()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        // Raising the counter makes a running read or index load see itself overtaken, so join
        // need not wait for it to finish.
        ++newest_;
    }
    wake_.notify_one();
    thread_.join();
}

void BackgroundTaskList::Read(TaskListRequest request, Done done)
{
    done_ = std::move(done);
    {
        const std::lock_guard lock(mutex_);
        waiting_ = std::move(request);
        waitingNumber_ = ++newest_;
    }
    wake_.notify_one();
}

void BackgroundTaskList::Cancel()
{
    const std::lock_guard lock(mutex_);
    waiting_.reset();
    // delivered_ catches up with newest_, so Pending turns false at once, and a result already on
    // its way fails HandOver's check.
    delivered_ = ++newest_;
    done_ = nullptr;
}

void BackgroundTaskList::PrepareSearch(const QString& databasePath)
{
    {
        const std::lock_guard lock(mutex_);
        prepareFor_ = databasePath;
    }
    wake_.notify_one();
}

void BackgroundTaskList::ReadUntilStopped()
{
    for (;;) {
        TaskListRequest request;
        quint64 number = 0;
        std::optional<QString> indexFor;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] {
                return stopping_ || waiting_.has_value() || prepareFor_.has_value() || reader_.IndexWanted();
            });
            if (stopping_)
                return;
            if (waiting_) {
                request = std::move(*waiting_);
                waiting_.reset();
                number = waitingNumber_;
            } else {
                // Without a PrepareSearch, the index is read for the file the reader last used;
                // its number is the current counter, so the next Read or Cancel stops it.
                indexFor = prepareFor_ ? *prepareFor_ : reader_.DatabasePath();
                prepareFor_.reset();
                number = newest_.load();
            }
        }
        const auto overtaken = [this, number] { return newest_.load() != number; };
        if (indexFor) {
            // Any read asked for meanwhile stops the index; it is read again afterwards.
            searchIndexed_ = reader_.ReadIndex(*indexFor, overtaken);
            continue;
        }
        std::optional<TaskListContent> content = reader_.Read(request, overtaken);
        // A read that leaves the reader wanting its index marks the search unindexed; the next
        // wait then wakes at once to load it.
        if (reader_.IndexWanted())
            searchIndexed_ = false;
        if (overtaken())
            continue;
        QMetaObject::invokeMethod(
            this, [this, number, content = std::move(content)] { HandOver(number, content); }, Qt::QueuedConnection);
    }
}

void BackgroundTaskList::HandOver(quint64 number, const std::optional<TaskListContent>& content)
{
    // A newer read or a Cancel may have come while this one was on its way.
    if (number != newest_.load())
        return;
    delivered_ = number;
    if (const Done done = std::exchange(done_, nullptr))
        done(content);
}

} // namespace tandrel
