#include "app/BackgroundIntegrityCheck.h"

#include <QMetaObject>

namespace tandrel {

BackgroundIntegrityCheck::BackgroundIntegrityCheck(const QString& databasePath, Done done)
    : done_(std::move(done))
{
    checker_ = std::thread([this, databasePath] {
        Result<std::optional<QString>> problem = check_.Run(databasePath);
        // Queued to this object, the call is dropped if the object goes first.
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
    check_.Stop();
    checker_.join();
}

} // namespace tandrel
