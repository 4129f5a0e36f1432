#pragma once

#include <QObject>

#include <functional>
#include <optional>

class QDBusVariant;

namespace tandrel {

// The desktop's appearance as the freedesktop settings portal reports it
// (org.freedesktop.appearance), and a watch on its changes. Palette changes of
// the application count as appearance changes too, for desktops without a portal.
class PortalAppearance : public QObject {
    Q_OBJECT
public:
    static constexpr uint PreferDark = 1;
    static constexpr uint PreferLight = 2;

    PortalAppearance();
    ~PortalAppearance() override;

    // The portal's color-scheme (0 no preference, 1 dark, 2 light); nothing without a portal.
    std::optional<uint> ColorScheme() const;
    // Whether the portal asks for dark or for light; nothing without a portal or a preference.
    std::optional<bool> PrefersDark() const;
    // The portal's contrast setting is 1 (high contrast).
    bool HighContrast() const;

    void Watch(std::function<void()> changed);
    void StopWatching();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void OnSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    std::optional<uint> ReadSetting(const QString& key) const;

    // Set while watching.
    std::function<void()> changed_;
};

} // namespace tandrel
