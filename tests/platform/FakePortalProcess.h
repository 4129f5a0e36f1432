#pragma once

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

namespace tandrel::test {

// Runs the stand-in settings portal on the test's private session bus.
class FakePortal {
public:
    explicit FakePortal(const QStringList& values)
    {
        process_.start(TANDREL_FAKE_PORTAL, values);
        ready_ = process_.waitForStarted(10000) && process_.waitForReadyRead(10000)
            && process_.readLine().trimmed() == "ready";
    }
    ~FakePortal()
    {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(5000))
            process_.kill();
        // The portal's name is gone before the next test looks for it.
        EXPECT_TRUE(QTest::qWaitFor([] {
            return !QDBusConnection::sessionBus().interface()->isServiceRegistered("org.freedesktop.portal.Desktop");
        }));
    }
    FakePortal(const FakePortal&) = delete;
    FakePortal& operator=(const FakePortal&) = delete;

    bool Ready() const { return ready_; }
    void Change(const QByteArray& key, int value) { process_.write(key + ' ' + QByteArray::number(value) + '\n'); }

private:
    QProcess process_;
    bool ready_ = false;
};

} // namespace tandrel::test
