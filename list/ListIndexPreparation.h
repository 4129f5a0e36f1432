#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>
#include <functional>
#include <thread>

namespace tandrel {

// Makes the list's own indexes that the file lacks (a file from an older
// version, or one whose indexes another program dropped) on a thread of its
// own, while the window is in use: the list reads the same rows meanwhile,
// only more slowly. Once the making has taken a second, progress reports how
// many indexes are done of how many; it ends with (0, 0).
class ListIndexPreparation : public QObject {
    Q_OBJECT
public:
    using Progress = std::function<void(int done, int total)>;

    ListIndexPreparation(const QString& databasePath, Progress progress);
    // Abandons an index half made (the file keeps its state before it) and
    // waits for the thread to end.
    ~ListIndexPreparation() override;
    ListIndexPreparation(const ListIndexPreparation&) = delete;
    ListIndexPreparation& operator=(const ListIndexPreparation&) = delete;

    bool Finished() const { return finished_; }

private:
    void Report(int done, int total);

    Progress progress_;
    QTimer showAfter_;
    int done_ = 0;
    int total_ = 0;
    bool finished_ = false;
    std::atomic<bool> stopping_{false};
    std::thread maker_;
};

} // namespace tandrel
