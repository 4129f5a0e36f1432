#pragma once

#include <QDBusConnection>
#include <QObject>

namespace tandrel::test {

// Counts one signal of one object on a bus, from the moment it exists.
class BusSignalCounter : public QObject {
    Q_OBJECT

public:
    BusSignalCounter(QDBusConnection connection, const QString& service, const QString& path, const QString& interface,
                     const QString& name)
    {
        subscribed = connection.connect(service, path, interface, name, this, SLOT(Received()));
    }

    bool subscribed = false;
    int count = 0;

private Q_SLOTS:
    void Received() { ++count; }
};

} // namespace tandrel::test
