#include "app/BackgroundIntegrityCheck.h"

#include "store/DatabaseFile.h"

#include <QMetaObject>

namespace tandrel {

BackgroundIntegrityCheck::BackgroundIntegrityCheck(const QString& databasePath, Done done)
    : done_(std::move(done))
{
    checker_ = std::thread([this, databasePath] {
        Result<std::optional<QString>> problem
            = CheckDatabaseIntegrity(databasePath, [this] { return stopping_.load(); });
        if (stopping_)
            return;
        QMetaObject::invokeMethod(
            this,
            [this, problem = std::move(problem)] {
                finished_ = true;
                done_(problem);
            },
            Qt::QueuedConnection);
    });
}

BackgroundIntegrityCheck::~BackgroundIntegrityCheck()
{
    stopping_ = true;
    checker_.join();
}

} // namespace tandrel
