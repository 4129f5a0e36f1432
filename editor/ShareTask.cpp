/*
 * Turns the editor's title and due day into a short message and hands it on as chosen in the share
 * menu. The message is either copied to the clipboard or opened as the body of a mailto address.
 * Without a title there is no message and nothing is offered.
 */
#include "editor/ShareTask.h"

#include "platform/interfaces/EditorView.h"
#include "platform/interfaces/Platform.h"
#include "store/DateTexts.h"

#include <QUrl>
#include <QUrlQuery>

namespace tandrel {

std::optional<QString> ShareText(const QString& title, const QDate& day)
{
    if (title.isEmpty())
        return std::nullopt;
    // The comparison is strict, so a picker holding exactly 1970-01-01 also gives an empty day
    // text.
    const QString dayText = day.isValid() && day > QDate(1970, 1, 1) ? DateText(day) : QString();
    return QStringLiteral("I am working on my Task! \n") + title + QStringLiteral(" is due on ") + dayText
        + QStringLiteral("\n");
}

QString ShareMailAddress(const QString& text)
{
    QString body = text;
    // Folding CR LF to LF first keeps existing pairs from doubling: "a\r\nb" becomes "a\nb" and
    // then "a\r\nb", not "a\r\r\nb".
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    body.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // Encoded in full first, so that "&", "=", "+" and "#" in a title stay part of the body.
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("body"), QString::fromLatin1(QUrl::toPercentEncoding(body)));
    QUrl address(QStringLiteral("mailto:"));
    address.setQuery(query);
    return address.toString(QUrl::FullyEncoded);
}

void ShareTask(MainWindowContext& context)
{
    const EditorFields fields = context.editor.Fields();
    const std::optional<QString> text = ShareText(fields.title, fields.dueDay);
    if (!text)
        return;
    switch (context.editor.ChooseShareWay()) {
    case ShareChoice::None:
        return;
    case ShareChoice::CopyText:
        context.platform.CopyToClipboard(*text);
        return;
    case ShareChoice::SendByMail:
        OpenUrlOrSay(context.platform, ShareMailAddress(*text));
        return;
    }
}

} // namespace tandrel
