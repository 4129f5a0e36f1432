#include "platform/desktop/ScriptingBus.h"

#include "platform/desktop/ScriptingBusObject.h"
#include "platform/desktop/ScriptingCallQueue.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

#include <cstdio>

namespace tandrel {

namespace {

// Long enough for a busy copy to answer, short enough that a hung one does
// not keep this start waiting.
constexpr int ActivationTimeoutMilliseconds = 5000;

// The method of the running copy's interface that carries out request.
QString ActivationMethod(StartRequest request)
{
    switch (request) {
    case StartRequest::NewTask:
        return QStringLiteral("NewTask");
    case StartRequest::ShowTodaysTasks:
        return QStringLiteral("ShowTodaysTasks");
    case StartRequest::ShowWindow:
        break;
    }
    return QStringLiteral("Activate");
}

class BusScripting final : public ScriptingService {
public:
    BusScripting(QDBusConnection bus, ScriptingEvents& events, std::chrono::milliseconds callerPatience)
        : bus_(std::move(bus))
        , calls_(events, callerPatience)
        , object_(new ScriptingBusObject(bus_))
    {
        QObject::connect(object_, &ScriptingBusObject::RequestReceived, &calls_, &ScriptingCallQueue::Receive);
        QObject::connect(object_, &ScriptingBusObject::ActivationReceived, &calls_,
                         &ScriptingCallQueue::ReceiveActivation);
        QObject::connect(&calls_, &ScriptingCallQueue::Answered, object_, &ScriptingBusObject::Answer);
        QObject::connect(&calls_, &ScriptingCallQueue::GivenUp, object_, &ScriptingBusObject::Decline);
    }

    ~BusScripting() override
    {
        if (published_) {
            // The name goes first, so no caller reaches the object while it is withdrawn.
            bus_.unregisterService(QLatin1String(ScriptingBusName));
            bus_.unregisterObject(QLatin1String(ScriptingObjectPath));
        }
        // Qt D-Bus would learn of the object's end through a blocking call to
        // the connection's thread, which is the object's own: a deadlock. The
        // object is unregistered, so there is nothing left for it to learn.
        object_->disconnect(SIGNAL(destroyed(QObject*)));
        object_->deleteLater();
    }

    bool Publish()
    {
        if (!bus_.isConnected())
            return false;
        if (!bus_.registerObject(QLatin1String(ScriptingObjectPath), object_,
                                 QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportScriptableSignals))
            return false;
        // Registering gives the object a child of Qt D-Bus's own on this
        // thread; moving takes it along. The connection's interface object
        // lives on the thread that reads the connection.
        object_->moveToThread(bus_.interface()->thread());
        if (!bus_.registerService(QLatin1String(ScriptingBusName))) {
            bus_.unregisterObject(QLatin1String(ScriptingObjectPath));
            return false;
        }
        published_ = true;
        return true;
    }

    void AnnounceTasksChanged() override
    {
        QMetaObject::invokeMethod(object_, &ScriptingBusObject::TasksChanged, Qt::QueuedConnection);
    }

private:
    QDBusConnection bus_;
    ScriptingCallQueue calls_;
    // Lives on the connection's thread and is deleted there.
    ScriptingBusObject* object_;
    bool published_ = false;
};

} // namespace

std::unique_ptr<ScriptingService> PublishScriptingOnBus(QDBusConnection bus, ScriptingEvents& events,
                                                        std::chrono::milliseconds callerPatience)
{
    auto scripting = std::make_unique<BusScripting>(std::move(bus), events, callerPatience);
    if (!scripting->Publish())
        return nullptr;
    return scripting;
}

bool RunningCopyExists()
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface()->isServiceRegistered(QLatin1String(ScriptingBusName));
}

bool ActivateRunningCopy(StartRequest request)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(QLatin1String(ScriptingBusName)))
        return false;
    const auto ask = [&bus](StartRequest asked) {
        return bus.call(QDBusMessage::createMethodCall(QLatin1String(ScriptingBusName),
                                                       QLatin1String(ScriptingObjectPath),
                                                       QLatin1String(ScriptingInterfaceName), ActivationMethod(asked)),
                        QDBus::Block, ActivationTimeoutMilliseconds);
    };
    QDBusMessage reply = ask(request);
    // A copy of an older version knows no request but showing its window.
    if (reply.type() == QDBusMessage::ErrorMessage
        && reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.UnknownMethod")
        && request != StartRequest::ShowWindow)
        reply = ask(StartRequest::ShowWindow);
    // The copy that runs keeps the file; this start leaves all the same, saying why nothing showed.
    if (reply.type() == QDBusMessage::ErrorMessage)
        std::fprintf(stderr, "Tandrel is already running but did not answer: %s\n", qPrintable(reply.errorMessage()));
    return true;
}

} // namespace tandrel
