#pragma once

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace tandrel::test {

// A stand-in for the desktop's notification service: it owns
// org.freedesktop.Notifications on the bus it is given (a test's private
// one), records every notification, and answers with an action or a closing
// when the test says.
class RecordingNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Shown {
        uint id = 0;
        QString appName;
        QString icon;
        QString summary;
        QString body;
        // Key, words, key, words, as the service receives them.
        QStringList actions;
        QVariantMap hints;
    };

    explicit RecordingNotifications(QDBusConnection bus);
    ~RecordingNotifications() override;

    // Whether it holds the service's name.
    bool Ready() const { return ready_; }

    // The person chooses the action key of notification id; the service then closes it.
    void ChooseAction(uint id, const QString& key);
    // The person dismisses notification id.
    void Dismiss(uint id);

    QList<Shown> shown;
    // When set, the answer to each notification as soon as it is shown: an
    // action's key, or an empty text for a dismissal.
    std::optional<QString> answerAtOnce;

public Q_SLOTS:
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int expireTimeout);
    void CloseNotification(uint id);
    QStringList GetCapabilities() const;

Q_SIGNALS:
    void ActionInvoked(uint id, const QString& actionKey);
    void NotificationClosed(uint id, uint reason);

private:
    QDBusConnection bus_;
    bool ready_ = false;
};

} // namespace tandrel::test
