#include "app/CustomEvents.h"

#include <QCoreApplication>

namespace tandrel {

CustomEvent::CustomEvent(CustomEventCode code)
    : QEvent(Type())
    , code_(code)
{
}

QEvent::Type CustomEvent::Type()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void PostCustomEvent(QObject* receiver, CustomEventCode code)
{
    QCoreApplication::postEvent(receiver, new CustomEvent(code));
}

} // namespace tandrel
