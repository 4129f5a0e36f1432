#include "list/ListIndexPreparation.h"

#include "store/ListIndexes.h"
#include "store/TaskStore.h"

#include <QMetaObject>

namespace tandrel {

namespace {
constexpr int ProgressAfterMilliseconds = 1000;
}

ListIndexPreparation::ListIndexPreparation(const QString& databasePath, Progress progress)
    : progress_(std::move(progress))
{
    showAfter_.setSingleShot(true);
    connect(&showAfter_, &QTimer::timeout, this, [this] {
        if (!finished_)
            progress_(done_, total_);
    });
    showAfter_.start(ProgressAfterMilliseconds);
    maker_ = std::thread([this, databasePath] {
        const auto post = [this](int done, int total) {
            QMetaObject::invokeMethod(
                this, [this, done, total] { Report(done, total); }, Qt::QueuedConnection);
        };
        // A file that cannot be read or written keeps listing without the
        // indexes, only more slowly; the next start tries again.
        Result<TaskStore> store = OpenTaskStore(databasePath);
        const std::vector<ListIndex> missing
            = store ? MissingListIndexes(*store).ValueOr({}) : std::vector<ListIndex>{};
        const int total = int(missing.size());
        const auto stop = [this] { return stopping_.load(); };
        for (int done = 0; done < total && !stop(); ++done) {
            post(done, total);
            if (!BuildListIndexes(*store, {missing[size_t(done)]}, stop))
                break;
        }
        post(0, 0);
    });
}

ListIndexPreparation::~ListIndexPreparation()
{
    stopping_ = true;
    maker_.join();
}

void ListIndexPreparation::Report(int done, int total)
{
    done_ = done;
    total_ = total;
    finished_ = total == 0;
    if (finished_)
        showAfter_.stop();
    // Before the second has passed only the end is told, and only when progress was shown.
    if (!showAfter_.isActive())
        progress_(done, total);
}

} // namespace tandrel
