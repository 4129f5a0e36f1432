#pragma once

#include "platform/interfaces/Alerts.h"

#include <gtest/gtest.h>

#include <QList>
#include <QString>

#include <deque>

namespace tandrel::test {

// The next of the answers a test scripted for what is shown; without one the
// test fails and fallback answers.
template <typename Answer> Answer NextScriptedAnswer(std::deque<Answer>& answers, const QString& shown, Answer fallback)
{
    if (answers.empty()) {
        ADD_FAILURE() << "unexpected: " << shown.toStdString();
        return fallback;
    }
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

// How a platform double answers a box: Notice and Error need no answer, a
// Question takes the next of answers. A question without a scripted answer
// fails the test and is answered No.
inline MessageAnswer NextAnswer(std::deque<MessageAnswer>& answers, MessageKind kind, const QString& text)
{
    if (kind != MessageKind::Question)
        return MessageAnswer::None;
    return NextScriptedAnswer(answers, QStringLiteral("question ") + text, MessageAnswer::No);
}

struct ShownFileDialog {
    QString title;
    QString defaultName; // empty for the open dialog
    QString filter;
    friend bool operator==(const ShownFileDialog&, const ShownFileDialog&) = default;
};

// How a platform double answers a file dialog: records it and takes the next
// of answers, the path the person picks (empty text cancels). A dialog
// without a scripted answer fails the test and is cancelled.
inline QString NextFileAnswer(std::deque<QString>& answers, QList<ShownFileDialog>& shown,
                              const ShownFileDialog& dialog)
{
    shown.append(dialog);
    if (answers.empty()) {
        ADD_FAILURE() << "unexpected file dialog: " << dialog.title.toStdString();
        return {};
    }
    const QString answer = answers.front();
    answers.pop_front();
    return answer;
}

} // namespace tandrel::test
