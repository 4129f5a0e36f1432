#pragma once

#include <QAction>
#include <QLineEdit>
#include <QToolButton>

namespace tandrel::test {

// Clicks a line edit's clear button as a person would; triggering its action
// alone would not clear the field.
inline bool ClickClearButton(QLineEdit* field)
{
    const auto* clear = field->findChild<QAction*>(QStringLiteral("_q_qlineeditclearaction"));
    for (QToolButton* button : field->findChildren<QToolButton*>()) {
        if (clear && button->defaultAction() == clear) {
            button->click();
            return true;
        }
    }
    return false;
}

} // namespace tandrel::test
