// A stand-in for the desktop's settings portal on the test session bus.
// Arguments set the appearance values ("color-scheme=1 contrast=0");
// "read-one=0" makes it an older portal that only knows Read. Each
// line "KEY VALUE" on standard input changes one and announces the change.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusVariant>
#include <QHash>
#include <QObject>
#include <QSocketNotifier>
#include <QTextStream>

#include <cstdio>
#include <unistd.h>

namespace {

// The group that Value answers for, and the group under which every change read from standard
// input is announced.
const QString AppearanceGroup = QStringLiteral("org.freedesktop.appearance");

class PortalSettings : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    // Holds every KEY=VALUE from the arguments and every KEY VALUE from standard input, "read-one"
    // included, so that key is also readable in the appearance group; a key never set reads as 0.
    QHash<QString, uint> values;

public Q_SLOTS:
    QDBusVariant ReadOne(const QString& group, const QString& key) const
    {
        // A missing "read-one" counts as 1, so ReadOne works unless it is started with
        // "read-one=0"; once sendErrorReply is called, QDBusContext sends the error and the value
        // returned below goes nowhere.
        if (!values.value(QStringLiteral("read-one"), 1))
            sendErrorReply(QDBusError::UnknownMethod, QStringLiteral("No such method ReadOne"));
        return QDBusVariant(QVariant::fromValue(Value(group, key)));
    }
    // The older method wraps the value in one more variant.
    QDBusVariant Read(const QString& group, const QString& key) const
    {
        return QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant::fromValue(Value(group, key)))));
    }

Q_SIGNALS:
    void SettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    uint Value(const QString& group, const QString& key) const
    {
        // Any other group, and any key never set, reads as 0.
        return group == AppearanceGroup ? values.value(key) : 0;
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    // Registers QDBusVariant with Qt's meta-type system, since the slots return it and
    // SettingChanged carries it.
    qRegisterMetaType<QDBusVariant>();
    PortalSettings settings;
    // The program name is skipped; an argument without exactly one '=' is ignored, and a value
    // that is not a number, as in "color-scheme=x", is stored as 0.
    for (const QString& argument : QCoreApplication::arguments().mid(1)) {
        const auto parts = argument.split(QLatin1Char('='));
        if (parts.size() == 2)
            settings.values.insert(parts[0], parts[1].toUInt());
    }

    QDBusConnection bus = QDBusConnection::sessionBus();
    // The process ends with status 1 when either the object path or the service name cannot be
    // taken, for example when the name already has an owner.
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &settings,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals)
        || !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")))
        return 1;

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char line[256];
        // At most 255 bytes per wakeup; 0 at end of input or a negative error quits the event
        // loop, so closing the portal's standard input ends it.
        const ssize_t length = ::read(STDIN_FILENO, line, sizeof line - 1);
        if (length <= 0) {
            QCoreApplication::quit();
            return;
        }
        const auto lines = QString::fromUtf8(line, length).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& text : lines) {
            // simplified collapses runs of spaces and trims, so "  color-scheme   1 " still splits
            // into two words; any other word count skips the line.
            const auto words = text.simplified().split(QLatin1Char(' '));
            if (words.size() != 2)
                continue;
            const uint value = words[1].toUInt();
            settings.values.insert(words[0], value);
            // Stored before the signal, so a Read or ReadOne made in answer to the signal already
            // sees the new value.
            Q_EMIT settings.SettingChanged(AppearanceGroup, words[0], QDBusVariant(QVariant::fromValue(value)));
        }
    });
    // Printed only after the bus registration succeeded, so a test can wait for this line before
    // it calls the portal; the flush is needed because a piped stdout is block-buffered.
    std::puts("ready");
    std::fflush(stdout);
    return application.exec();
}

#include "FakePortal.moc"
