#pragma once

#include "store/IntegrityCheckRun.h"
#include "store/Result.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <thread>

namespace tandrel {

// The database's integrity check on a thread and a connection of its own. It
// reads the whole file, hundreds of megabytes for a large one, and start-up
// goes on whatever it finds, so the window is filled and in use meanwhile.
class BackgroundIntegrityCheck : public QObject {
    Q_OBJECT
public:
    // done gets what CheckDatabaseIntegrity answers, on the thread that made
    // this object, unless this object goes first.
    using Done = std::function<void(const Result<std::optional<QString>>& problem)>;

    BackgroundIntegrityCheck(const QString& databasePath, Done done);
    // Abandons a check still running and waits for its thread to end.
    ~BackgroundIntegrityCheck() override;
    BackgroundIntegrityCheck(const BackgroundIntegrityCheck&) = delete;
    BackgroundIntegrityCheck& operator=(const BackgroundIntegrityCheck&) = delete;

    // True once done has been called.
    bool Finished() const { return finished_; }

private:
    Done done_;
    bool finished_ = false;
    IntegrityCheckRun check_;
    std::thread checker_;
};

} // namespace tandrel
