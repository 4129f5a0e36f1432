#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>

#include <functional>

class QWidget;

namespace tandrel {

// Keyboard shortcuts of one window that win over the bindings of whatever
// control has the focus in it: a text field would otherwise take Ctrl+K,
// Ctrl+U or Ctrl+Shift+Up for its own editing and the command would not run.
// Each press runs its command once.
class WindowShortcuts : public QObject {
    Q_OBJECT
public:
    explicit WindowShortcuts(QWidget* window);
    ~WindowShortcuts() override;

    void Add(const QKeySequence& keys, std::function<void()> command);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    QList<QKeyCombination> keys_;
};

} // namespace tandrel
