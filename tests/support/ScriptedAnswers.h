#pragma once

#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <deque>

namespace tandrel::test {

// How a platform double answers a box: Notice and Error need no answer, a
// Question takes the next of answers. A question without a scripted answer
// fails the test and is answered No.
inline MessageAnswer NextAnswer(std::deque<MessageAnswer>& answers, MessageKind kind, const QString& text)
{
    if (kind != MessageKind::Question)
        return MessageAnswer::None;
    if (answers.empty()) {
        ADD_FAILURE() << "unexpected question: " << text.toStdString();
        return MessageAnswer::No;
    }
    const MessageAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

} // namespace tandrel::test
