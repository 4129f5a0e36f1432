#pragma once

#include <QObject>
#include <QtGlobal>

namespace tandrel {

class ScriptingService;

// Announces through the scripting service that the tasks changed, once the
// program has written to its database and the event loop has nothing left
// to do. Every command's writes pass through here, whichever window or
// request made them, so no command needs to announce its own.
class TaskChangeAnnouncer : public QObject {
    Q_OBJECT
public:
    explicit TaskChangeAnnouncer(ScriptingService& service);

private:
    void AnnounceWrites();

    ScriptingService& service_;
    quint64 rowsWritten_;
};

} // namespace tandrel
