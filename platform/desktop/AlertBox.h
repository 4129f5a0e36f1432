#pragma once

#include "platform/interfaces/Alerts.h"

namespace tandrel {

// The desktop's modal alerts, as the Alerts interface describes them.
MessageAnswer ShowMessageBox(const QString& title, const QString& text, MessageKind kind);
int ShowChoiceAlert(const QString& title, const QString& message, AlertIcon icon, int defaultButton,
                    const QString& button1, const QString& button2);
SaveChangesAnswer AskSaveChangesQuestion(const QString& question);

} // namespace tandrel
