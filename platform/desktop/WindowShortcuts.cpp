#include "platform/desktop/WindowShortcuts.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QWidget>

namespace tandrel {

WindowShortcuts::WindowShortcuts(QWidget* window)
    : QObject(window)
    , window_(window)
{
    // A focused control claims a key through the ShortcutOverride event, which
    // reaches it before the shortcut map is asked; only the application sees
    // that event before every control does.
    QCoreApplication::instance()->installEventFilter(this);
}

WindowShortcuts::~WindowShortcuts()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

void WindowShortcuts::Add(const QKeySequence& keys, std::function<void()> command)
{
    auto* shortcut = new QShortcut(keys, window_);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, std::move(command));
    keys_.append(keys[0]);
}

bool WindowShortcuts::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
        return false;
    if (static_cast<QWidget*>(watched)->window() != window_)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const QKeyCombination pressed(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key()));
    // Swallowed and left unaccepted, the override event tells Qt that no
    // control wants the key, so the shortcut map gets it.
    return keys_.contains(pressed);
}

} // namespace tandrel
