#include "tests/support/ScriptedPlatform.h"

#include <gtest/gtest.h>

namespace tandrel::test {

MessageAnswer ScriptedPlatform::MessageBox(const QString& title, const QString& text, MessageKind kind)
{
    messages.append({title, text, kind});
    if (whileMessageShown)
        std::exchange(whileMessageShown, nullptr)();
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

int ScriptedPlatform::ShowAlert(const QString& title, const QString& message, AlertIcon, int, const QString&,
                                const QString&)
{
    ADD_FAILURE() << "unexpected alert: " << title.toStdString() << " " << message.toStdString();
    return 0;
}

std::unique_ptr<MainWindowView> ScriptedPlatform::CreateMainWindow(MainWindowEvents&)
{
    if (failWindowCreation)
        return nullptr;
    return std::make_unique<RecordingMainWindow>(window);
}

} // namespace tandrel::test
