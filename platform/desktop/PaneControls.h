#pragma once

#include "platform/interfaces/MainWindowView.h"

#include <QFont>
#include <QRect>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace tandrel {

// The plain controls every pane of the main window builds the same way.

// Type sizes count in the pixels the window is laid out in; counted in points
// the labels would outgrow their frames.
QFont FontOfSize(int pixels);

QLabel* AddLabel(QWidget* parent, const QString& text, const QRect& frame);

// A push button whose clicks the window reports as the button's own.
QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption, const QRect& frame,
                       MainWindowEvents& events, Command command);

} // namespace tandrel
