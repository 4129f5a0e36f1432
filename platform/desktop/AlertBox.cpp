/*
 * Shows the desktop's modal alerts: notices and errors, yes/no questions, one- or two-button
 * choices, and save/discard/cancel. Each function builds a QMessageBox over the window that was
 * active, fills its texts through SetTexts, sets an icon, runs it with exec and turns the clicked
 * button into the interface's answer. A FocusKeeper is made before the box in each function. It
 * records the active window and focus before the box takes them, and because it is destroyed after
 * the box, it puts them back once the box is gone.
 */
#include "platform/desktop/AlertBox.h"

#include "platform/desktop/DisplayText.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace tandrel {

namespace {

// Gives the keyboard focus back to the window and control that had it when
// the alert opened, also when that is not the main window.
class FocusKeeper {
public:
    // Runs before the box is built, so it sees the window and control the person was using, not
    // the alert.
    FocusKeeper()
        : window_(QApplication::activeWindow())
        , focus_(QApplication::focusWidget())
    {
    }
    // Locals are destroyed in reverse order, so this runs after the QMessageBox declared after it
    // has already closed.
    ~FocusKeeper()
    {
        // A QPointer turns null if its widget was deleted while the alert was open, so a vanished
        // window is skipped.
        if (window_)
            window_->activateWindow();
        if (focus_)
            focus_->setFocus(Qt::OtherFocusReason);
    }
    QWidget* Window() const { return window_; }

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> focus_;
};

// The window title is always the program's name. The caller's title becomes the main line, and the
// message goes below it as informative text.
void SetTexts(QMessageBox& box, const QString& title, const QString& message)
{
    box.setWindowTitle(QStringLiteral("Tandrel"));
    box.setTextFormat(Qt::PlainText);
    box.setText(title);
    box.setInformativeText(DisplayText(message));
    // The bold title depends on finding the box's own label by that object name. If no child has
    // that name, the title keeps its normal weight.
    if (auto* titleLabel = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        QFont bold = titleLabel->font();
        bold.setBold(true);
        titleLabel->setFont(bold);
    }
}

// Without a window icon the box shows no icon at all rather than a standard one.
void SetApplicationIcon(QMessageBox& box)
{
    const QIcon icon = QApplication::windowIcon();
    if (icon.isNull())
        box.setIcon(QMessageBox::NoIcon);
    else
        box.setIconPixmap(icon.pixmap(64, 64));
}

void SetIcon(QMessageBox& box, AlertIcon icon)
{
    switch (icon) {
    case AlertIcon::Application:
        SetApplicationIcon(box);
        break;
    case AlertIcon::Caution:
        box.setIcon(QMessageBox::Warning);
        break;
    case AlertIcon::Note:
        box.setIcon(QMessageBox::Information);
        break;
    case AlertIcon::Stop:
        box.setIcon(QMessageBox::Critical);
        break;
    }
}

} // namespace

// Notices and errors have only Ok and always answer None. Only a question maps its Yes or No.
MessageAnswer ShowMessageBox(const QString& title, const QString& text, MessageKind kind)
{
    const FocusKeeper focus;
    QMessageBox box(focus.Window());
    SetTexts(box, title, text);
    switch (kind) {
    case MessageKind::Notice:
        SetApplicationIcon(box);
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MessageKind::Error:
        box.setIcon(QMessageBox::Critical);
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MessageKind::Question:
        box.setIcon(QMessageBox::NoIcon);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    }
    box.exec();
    if (kind != MessageKind::Question)
        return MessageAnswer::None;
    const auto answer = box.standardButton(box.clickedButton());
    if (answer == QMessageBox::Yes)
        return MessageAnswer::Yes;
    // Any button other than Yes or No, or no button at all, gives None.
    return answer == QMessageBox::No ? MessageAnswer::No : MessageAnswer::None;
}

// Answers 1 for the first button, 2 for the second and 0 otherwise. An empty button2 means only
// one button is shown.
int ShowChoiceAlert(const QString& title, const QString& message, AlertIcon icon, int defaultButton,
                    const QString& button1, const QString& button2)
{
    const FocusKeeper focus;
    QMessageBox box(focus.Window());
    SetTexts(box, title, message);
    SetIcon(box, icon);
    // Buttons of one role stand in the order they are added, so button 2 ends up at the trailing edge.
    QPushButton* first = box.addButton(button1, QMessageBox::ActionRole);
    QPushButton* second = button2.isEmpty() ? nullptr : box.addButton(button2, QMessageBox::ActionRole);
    // A default of 2 counts only when there is a second button. Any other value picks the first.
    // For example, defaultButton 2 with an empty button2 makes button 1 the default.
    box.setDefaultButton(defaultButton == 2 && second ? second : first);
    // Escape answers with the button that only closes: the second where there is one.
    box.setEscapeButton(second ? second : first);
    box.exec();
    if (box.clickedButton() == first)
        return 1;
    if (second && box.clickedButton() == second)
        return 2;
    // Reached when the clicked button is neither of the two, for instance when none was recorded.
    return 0;
}

// The question is the bold main line with no text below it. Escape and any unmapped close count as
// Cancel, so nothing is saved or discarded by accident.
SaveChangesAnswer AskSaveChangesQuestion(const QString& question)
{
    const FocusKeeper focus;
    QMessageBox box(focus.Window());
    SetTexts(box, question, QString());
    box.setIcon(QMessageBox::Warning);
    box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Save:
        return SaveChangesAnswer::Save;
    case QMessageBox::Discard:
        return SaveChangesAnswer::Discard;
    default:
        return SaveChangesAnswer::Cancel;
    }
}

} // namespace tandrel
