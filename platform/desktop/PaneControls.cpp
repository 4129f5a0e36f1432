/*
 * Helpers that create a pane's plain labels and command buttons at fixed frames, each parented to
 * the given widget, which owns and deletes it.
 */
#include "platform/desktop/PaneControls.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace tandrel {

QFont FontOfSize(int pixels)
{
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    return font;
}

QLabel* AddLabel(QWidget* parent, const QString& text, const QRect& frame)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(frame);
    return label;
}

QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption, const QRect& frame,
                       MainWindowEvents& events, Command command)
{
    auto* control = new QPushButton(caption, parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(frame);
    // The button itself is the context, so the connection ends with it; events is held by
    // reference and must outlive the button.
    QObject::connect(control, &QPushButton::clicked, control, [&events, command] { events.CommandChosen(command); });
    return control;
}

} // namespace tandrel
