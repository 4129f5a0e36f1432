#pragma once

#include "state/MainWindowContext.h"

#include <QDate>
#include <QString>

#include <optional>

namespace tandrel {

// "I am working on my Task! \n" + title + " is due on " + the day + "\n".
// Nothing without a title; the day's text is empty when the picker holds no
// day after 1970-01-01.
std::optional<QString> ShareText(const QString& title, const QDate& day);

// A mailto: address with the text as the body, line breaks as CR LF.
QString ShareMailAddress(const QString& text);

// Offers the task's share text in the share button's menu and passes it on
// the way the person chooses; without a title there is nothing to offer.
void ShareTask(MainWindowContext& context);

} // namespace tandrel
