#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace tandrel {

// Calls left whenever the keyboard focus leaves a field for another control
// of its window, by Tab or a click elsewhere. Return keeps the focus and so
// does not count, and neither does a pop-up or another window taking it for a while.
class FieldLeaving : public QObject {
    Q_OBJECT

public:
    FieldLeaving(QWidget& field, std::function<void()> left);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> left_;
};

} // namespace tandrel
