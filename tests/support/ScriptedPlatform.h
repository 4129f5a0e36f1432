#pragma once

#include "platform/Platform.h"

#include <QList>
#include <QStringList>

#include <deque>
#include <functional>

namespace tandrel::test {

struct ShownMessage {
    QString title;
    QString text;
    MessageKind kind;
};

// A main window that only records what the program asked of it.
class RecordingMainWindow : public MainWindowView {
public:
    struct Record {
        bool activated = false;
        bool closed = false;
        QList<Rgb> backgrounds;
    };
    explicit RecordingMainWindow(Record& record)
        : record_(record)
    {
    }
    void Activate() override { record_.activated = true; }
    void SetListBackground(Rgb colour) override { record_.backgrounds.append(colour); }
    void Close() override { record_.closed = true; }

private:
    Record& record_;
};

// The platform double: it answers alerts from a script, records what was
// shown, and lets a test play the desktop (screens, appearance, termination).
class ScriptedPlatform : public Platform {
public:
    // Answers for the coming Question boxes, in order. A question without a
    // scripted answer fails the test and is answered No.
    std::deque<MessageAnswer> answers;
    // Runs while a box is "open", as a person would act meanwhile.
    std::function<void()> whileMessageShown;

    QList<ShownMessage> messages;
    int bringToFrontCalls = 0;

    QList<QRect> screens = {QRect(0, 0, 1920, 1080)};
    QPoint pointer = QPoint(10, 10);
    bool dark = false;
    bool reduceTransparency = false;
    bool failWindowCreation = false;

    std::function<void()> appearanceWatcher;
    std::function<void()> terminationWatcher;
    RecordingMainWindow::Record window;

    MessageAnswer MessageBox(const QString& title, const QString& text, MessageKind kind) override;
    int ShowAlert(const QString& title, const QString& message, AlertIcon icon, int defaultButton,
                  const QString& button1, const QString& button2) override;
    void BringToFront() override { ++bringToFrontCalls; }

    QList<QRect> ScreenFrames() const override { return screens; }
    QPoint PointerPosition() const override { return pointer; }

    bool IsDarkAppearance() const override { return dark; }
    bool ReduceTransparency() const override { return reduceTransparency; }
    void WatchAppearance(std::function<void()> changed) override { appearanceWatcher = std::move(changed); }
    void StopWatchingAppearance() override { appearanceWatcher = nullptr; }

    void WatchTerminationRequests(std::function<void()> quit) override { terminationWatcher = std::move(quit); }

    std::unique_ptr<MainWindowView> CreateMainWindow(MainWindowEvents& events) override;
};

} // namespace tandrel::test
