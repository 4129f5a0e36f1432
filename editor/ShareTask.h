#pragma once

#include "platform/ShareChoice.h"

#include <QDate>
#include <QString>

#include <optional>

namespace tandrel {

class Platform;

// "I am working on my Task! \n" + title + " is due on " + the day + "\n".
// Nothing without a title; the day's text is empty when the picker holds no
// day after 1970-01-01.
std::optional<QString> ShareText(const QString& title, const QDate& day);

// A mailto: address with the text as the body, line breaks as CR LF.
QString ShareMailAddress(const QString& text);

// Passes the share text on the way the person chose.
void ShareTask(Platform& platform, const QString& text, ShareChoice choice);

} // namespace tandrel
