#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace tandrel::test {

// A D-Bus session bus of one test's own: its daemon runs while this object
// exists, the processes the test starts afterwards inherit its address, and
// the test talks on it through Connection(). Tests on different buses never
// meet, whether they run one after another or side by side.
class PrivateSessionBus {
public:
    PrivateSessionBus();
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    QString Address() const { return address_; }
    // A connection of the test's own on this bus; each name is another
    // connection, as another program's would be.
    QDBusConnection Connection(const QString& name = QStringLiteral("test")) const;

private:
    QProcess daemon_;
    QString address_;
    QString connectionPrefix_;
    mutable QStringList connectionNames_;
    QByteArray previousAddress_;
};

} // namespace tandrel::test
