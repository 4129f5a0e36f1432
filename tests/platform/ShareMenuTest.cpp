/*
 * Tests ChooseShareWay. It shows a two-item menu through the ModalLoop at the button's bottom-left
 * corner and turns the caption picked into a ShareChoice, or into None when the menu is dismissed.
 */
#include "platform/desktop/ShareMenu.h"

#include "platform/desktop/ModalLoop.h"

#include <QMenu>
#include <QPushButton>
#include <QStringList>

#include <gtest/gtest.h>

using namespace tandrel;

namespace {

// Picks the item of the given caption, or dismisses the menu for empty text.
class PickingLoop : public ModalLoop {
public:
    QString pick;
    QStringList captions;
    QPoint shownAt;

    void Run(QDialog&) override { ADD_FAILURE() << "a dialog where only a menu was expected"; }
    // Records where the menu was shown and every caption. It returns the action whose caption
    // equals pick, or null when none matches, which is how an empty pick dismisses the menu.
    QAction* Run(QMenu& menu, const QPoint& at) override
    {
        shownAt = at;
        QAction* chosen = nullptr;
        for (QAction* action : menu.actions()) {
            captions.append(action->text());
            if (action->text() == pick)
                chosen = action;
        }
        return chosen;
    }
};

TEST(ShareMenuTest, OffersCopyAndMailUnderTheButton)
{
    QPushButton button;
    button.setGeometry(100, 200, 40, 32);
    const std::pair<QString, ShareChoice> picks[] = {
        {"Copy to Clipboard", ShareChoice::CopyText},
        {"Send by E-mail...", ShareChoice::SendByMail},
        {"", ShareChoice::None},
    };
    for (const auto& [pick, choice] : picks) {
        PickingLoop loop;
        loop.pick = pick;
        EXPECT_EQ(ChooseShareWay(button, loop), choice) << pick.toStdString();
        EXPECT_EQ(loop.captions, (QStringList{"Copy to Clipboard", "Send by E-mail..."}));
        // The button is 32 tall, so (0, 32) in its own coordinates is just below its bottom-left
        // corner.
        EXPECT_EQ(loop.shownAt, button.mapToGlobal(QPoint(0, 32)));
    }
}

} // namespace
