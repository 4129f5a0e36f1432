#pragma once

#include "list/TaskListContent.h"
#include "list/TaskListReader.h"

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace tandrel {

// Reads the task list on a thread of its own, with its own connection, so
// that the window never waits on the database while someone types. Only the
// newest read counts: one asked for while another runs abandons the running
// one at once, and what an overtaken read found is never handed over. While
// no read waits, the thread reads the search index the reads want (see
// TaskListReader), giving way to the next read as soon as it is asked for.
class BackgroundTaskList : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(const std::optional<TaskListContent>&)>;

    BackgroundTaskList();
    // Abandons a running read and waits for the thread to end.
    ~BackgroundTaskList() override;
    BackgroundTaskList(const BackgroundTaskList&) = delete;
    BackgroundTaskList& operator=(const BackgroundTaskList&) = delete;

    // done runs on the thread that made this object, with what was read
    // (nothing when the database did not open), unless a newer Read or a
    // Cancel came first.
    void Read(TaskListRequest request, Done done);
    // Drops the read asked for last, whether it runs or waits.
    void Cancel();
    // Reads the search index of the file ahead of the first search.
    void PrepareSearch(const QString& databasePath);
    // True while the thread holds a search index that fitted the file when
    // it last looked.
    bool SearchIndexed() const { return searchIndexed_.load(); }
    // True while the newest read has not been handed over yet.
    bool Pending() const { return delivered_ != newest_.load(); }

private:
    void ReadUntilStopped();
    void HandOver(quint64 number, const std::optional<TaskListContent>& content);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<TaskListRequest> waiting_;
    std::optional<QString> prepareFor_;
    quint64 waitingNumber_ = 0;
    bool stopping_ = false;
    // The number of the newest read; a read whose number is older is overtaken.
    std::atomic<quint64> newest_{0};
    // Touched on this object's thread only.
    quint64 delivered_ = 0;
    Done done_;
    std::atomic<bool> searchIndexed_{false};
    // Touched on the reading thread only.
    TaskListReader reader_;
    std::thread thread_;
};

} // namespace tandrel
