#pragma once

#include "platform/desktop/ModalLoop.h"

#include <QApplication>
#include <QDialog>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace tandrel::test {

// Stands in for the modal loop: shows the dialog as the program asks, lets
// the person do what the test scripted, and hands back with the dialog still
// open, so the test sees what those actions left behind.
class PersonAtTheDialog : public ModalLoop {
public:
    std::function<void(QDialog&)> person;
    // Picks from the next pop-up menu; a menu without one fails the test.
    std::function<QAction*(QMenu&)> menuPerson;

    void Run(QDialog& dialog) override
    {
        dialog.show();
        // A dialog counts as active while its parent is; the person needs the dialog itself in front.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; }));
        if (person)
            std::exchange(person, nullptr)(dialog);
    }

    QAction* Run(QMenu& menu, const QPoint&) override
    {
        if (!menuPerson) {
            ADD_FAILURE() << "unexpected menu";
            return nullptr;
        }
        return std::exchange(menuPerson, nullptr)(menu);
    }
};

} // namespace tandrel::test
