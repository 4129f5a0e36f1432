/*
 * Calls a callback when a field loses focus, through an event filter owned by the field and so
 * destroyed along with it.
 */
#include "platform/desktop/FieldLeaving.h"

#include <QFocusEvent>
#include <QWidget>

namespace tandrel {

FieldLeaving::FieldLeaving(QWidget& field, std::function<void()> left)
    : QObject(&field)
    , left_(std::move(left))
{
    field.installEventFilter(this);
}

bool FieldLeaving::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Pop-ups and window switches take the focus only for a while.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            left_();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tandrel
