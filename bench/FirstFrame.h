#pragma once

#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>

#include <functional>

namespace tandrel::bench {

// The first frame a main window paints: the first paint of any of its
// widgets starts it, and painted, queued then, runs once the whole frame is
// painted.
class FirstFrame : public QObject {
    Q_OBJECT
public:
    explicit FirstFrame(std::function<void()> painted)
        : painted_(std::move(painted))
    {
        qApp->installEventFilter(this);
    }
    ~FirstFrame() override { qApp->removeEventFilter(this); }
    FirstFrame(const FirstFrame&) = delete;
    FirstFrame& operator=(const FirstFrame&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen_ && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->window()->inherits("QMainWindow")) {
            seen_ = true;
            QMetaObject::invokeMethod(this, painted_, Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> painted_;
    bool seen_ = false;
};

} // namespace tandrel::bench
