/*
 * Starts a dbus-daemon of its own and points DBUS_SESSION_BUS_ADDRESS at it for the object's
 * lifetime, so processes started meanwhile use it. Connection names carry a random prefix, so two
 * instances never share an entry in Qt's connection registry. The destructor closes those
 * connections, puts back the old address and stops the daemon.
 */
#include "tests/support/PrivateSessionBus.h"

#include <QUuid>

#include <gtest/gtest.h>

namespace tandrel::test {

namespace {
constexpr const char* AddressVariable = "DBUS_SESSION_BUS_ADDRESS";
}

PrivateSessionBus::PrivateSessionBus()
    : connectionPrefix_(QUuid::createUuid().toString())
    , previousAddress_(qgetenv(AddressVariable))
{
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    EXPECT_TRUE(daemon_.waitForStarted(10000)) << "dbus-daemon did not start";
    // --print-address=1 writes the address to the daemon's standard output; this waits until a
    // whole line is there or 10 s pass without data.
    while (!daemon_.canReadLine() && daemon_.waitForReadyRead(10000)) { }
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    EXPECT_FALSE(address_.isEmpty()) << "dbus-daemon told no address";
    qputenv(AddressVariable, address_.toUtf8());
}

PrivateSessionBus::~PrivateSessionBus()
{
    for (const QString& name : connectionNames_)
        QDBusConnection::disconnectFromBus(name);
    qputenv(AddressVariable, previousAddress_);
    daemon_.terminate();
    daemon_.waitForFinished(10000);
}

QDBusConnection PrivateSessionBus::Connection(const QString& name) const
{
    const QString connectionName = connectionPrefix_ + name;
    // Each name is remembered once, so the destructor disconnects every connection handed out.
    if (!connectionNames_.contains(connectionName))
        connectionNames_.append(connectionName);
    return QDBusConnection::connectToBus(address_, connectionName);
}

} // namespace tandrel::test
