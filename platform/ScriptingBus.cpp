/*
 * Exposes ScriptingBusObject on a D-Bus connection, and finds an already running copy through the
 * same well-known name. BusScripting registers the object's path before claiming the name, and
 * withdraws both on destruction only when both were taken. PublishScriptingOnBus hands out the
 * service only after a full publish. ActivateRunningCopy looks for the name on the session bus and
 * calls Activate on its holder.
 */
#include "platform/ScriptingBus.h"

#include "platform/ScriptingBusObject.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

namespace tandrel {

namespace {

// Long enough for a busy copy to answer, short enough that a hung one does
// not keep this start waiting.
constexpr int ActivationTimeoutMilliseconds = 5000;

class BusScripting final : public ScriptingService {
public:
    BusScripting(QDBusConnection bus, ScriptingEvents& events)
        : bus_(std::move(bus))
        , object_(events)
    {
    }

    ~BusScripting() override
    {
        if (!published_)
            return;
        // The name goes first, so no caller reaches the object while it is withdrawn.
        bus_.unregisterService(QLatin1String(ScriptingBusName));
        bus_.unregisterObject(QLatin1String(ScriptingObjectPath));
    }

    bool Publish()
    {
        if (!bus_.isConnected())
            return false;
        // Only the scriptable slots and signals are exported, so the object's private helpers stay
        // off the bus.
        if (!bus_.registerObject(QLatin1String(ScriptingObjectPath), &object_,
                                 QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportScriptableSignals))
            return false;
        if (!bus_.registerService(QLatin1String(ScriptingBusName))) {
            // The path is rolled back so that a failed publish leaves nothing registered. The
            // destructor then sees published_ false and has nothing to undo.
            bus_.unregisterObject(QLatin1String(ScriptingObjectPath));
            return false;
        }
        published_ = true;
        return true;
    }

    void AnnounceTasksChanged() override { Q_EMIT object_.TasksChanged(); }

private:
    QDBusConnection bus_;
    ScriptingBusObject object_;
    bool published_ = false;
};

} // namespace

std::unique_ptr<ScriptingService> PublishScriptingOnBus(QDBusConnection bus, ScriptingEvents& events)
{
    auto scripting = std::make_unique<BusScripting>(std::move(bus), events);
    if (!scripting->Publish())
        return nullptr;
    return scripting;
}

bool ActivateRunningCopy()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(QLatin1String(ScriptingBusName)))
        return false;
    const QDBusMessage activate = QDBusMessage::createMethodCall(
        QLatin1String(ScriptingBusName), QLatin1String(ScriptingObjectPath), QLatin1String(ScriptingInterfaceName),
        QStringLiteral("Activate"));
    // The reply and any error are ignored. True means only that the name was held, even if the
    // call timed out.
    bus.call(activate, QDBus::Block, ActivationTimeoutMilliseconds);
    return true;
}

} // namespace tandrel
