#pragma once

#include <QString>

#include <chrono>
#include <functional>

class QWidget;

namespace tandrel {

// Runs work on a thread of its own and returns once it is done. Meanwhile the
// windows keep painting and the events of the program's own queue keep
// arriving, but what a person types or clicks is dropped, as a modal window
// drops it; once the work has taken longer than progressDelay, a window over
// parent says progressText with a busy bar. work must not touch a widget.
void RunInBackground(QWidget* parent, const QString& progressText, const std::function<void()>& work,
                     std::chrono::milliseconds progressDelay = std::chrono::seconds(1));

} // namespace tandrel
