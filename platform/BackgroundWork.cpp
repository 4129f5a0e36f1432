#include "platform/BackgroundWork.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <memory>

namespace tandrel {

namespace {

// Drops what a person does while the work runs; everything else goes on.
class InputDropped : public QObject {
public:
    InputDropped() { qApp->installEventFilter(this); }
    ~InputDropped() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::Close:
            return true;
        default:
            return false;
        }
    }
};

} // namespace

void RunInBackground(QWidget* parent, const QString& progressText, const std::function<void()>& work,
                     std::chrono::milliseconds progressDelay)
{
    const InputDropped inputDropped;
    QEventLoop waiting;
    const std::unique_ptr<QThread> thread(QThread::create(work));
    QObject::connect(thread.get(), &QThread::finished, &waiting, &QEventLoop::quit);

    QProgressDialog progress(progressText, QString(), 0, 0, parent);
    progress.setObjectName(QStringLiteral("BackgroundWorkProgress"));
    progress.setWindowTitle(QStringLiteral("Tandrel"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setCancelButton(nullptr);
    progress.setMinimumDuration(0);
    progress.reset();
    QTimer progressShown;
    progressShown.setSingleShot(true);
    QObject::connect(&progressShown, &QTimer::timeout, &progress, [&progress] { progress.show(); });

    thread->start();
    progressShown.start(progressDelay);
    if (!thread->isFinished())
        waiting.exec();
    thread->wait();
}

} // namespace tandrel
