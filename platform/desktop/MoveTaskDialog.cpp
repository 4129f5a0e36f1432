/*
 * Lays out the Move Task dialog at fixed positions: a caption, a project combo box and the Close
 * and Move buttons. Every action a person takes goes to MoveTaskEvents. Close, Escape and the
 * title-bar close button all arrive as CloseClicked, and the program answers with Close to end the
 * RunModal that Run started. The program fills the selector with SetProjectNames, may preselect
 * with SelectProject and reads the choice back with SelectedProject.
 */
#include "platform/desktop/MoveTaskDialog.h"

#include "platform/desktop/AccessibleControl.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace tandrel {

namespace {
constexpr QSize ContentSize(300, 150);
}

MoveTaskDialog::MoveTaskDialog(QWidget* parent, MoveTaskEvents& events, ModalLoop& modalLoop)
    : ModalDialog(parent, modalLoop, [&events] { events.CloseClicked(); })
{
    setObjectName(QStringLiteral("MoveTaskDialog"));
    setWindowTitle(QStringLiteral("Move Task"));
    setFixedSize(ContentSize);

    auto* caption = new QLabel(QStringLiteral("Select a Project to move this Task to"), this);
    caption->setObjectName(QStringLiteral("MoveTaskCaption"));
    caption->setTextFormat(Qt::PlainText);
    caption->setGeometry(20, 20, 260, 24);

    projectSelector_ = new QComboBox(this);
    projectSelector_->setObjectName(QStringLiteral("MoveProjectSelector"));
    projectSelector_->setGeometry(20, 50, 260, 24);
    DescribeControl(projectSelector_, QStringLiteral("Project to move the task to"),
                    QStringLiteral("The project the task goes to when you press Move"));

    auto* closeButton = new QPushButton(QStringLiteral("Close"), this);
    closeButton->setObjectName(QStringLiteral("CloseButton"));
    closeButton->setGeometry(100, 110, 90, 25);
    // As the default button, Close is what Return presses in the dialog, not Move.
    closeButton->setDefault(true);
    DescribeControl(closeButton, QStringLiteral("Close"), QStringLiteral("Closes this window without moving the task"));
    connect(closeButton, &QPushButton::clicked, this, [&events] { events.CloseClicked(); });

    auto* moveButton = new QPushButton(QStringLiteral("Move"), this);
    moveButton->setObjectName(QStringLiteral("MoveButton"));
    moveButton->setGeometry(200, 110, 80, 25);
    DescribeControl(moveButton, QStringLiteral("Move"), QStringLiteral("Moves the task to the chosen project"));
    connect(moveButton, &QPushButton::clicked, this, [&events] { events.MoveClicked(); });
}

MoveTaskDialog::~MoveTaskDialog() = default;

void MoveTaskDialog::SetProjectNames(const QStringList& names)
{
    // Cleared first, so a second call replaces the list rather than appending to it.
    projectSelector_->clear();
    projectSelector_->addItems(names);
    // Adding to an empty selector selects its first item.
    projectSelector_->setCurrentIndex(-1);
}

void MoveTaskDialog::SelectProject(int index)
{
    projectSelector_->setCurrentIndex(index);
}

int MoveTaskDialog::SelectedProject() const
{
    // This is -1 while nothing is chosen, as right after SetProjectNames or when the list is
    // empty, and 0 for the first name.
    return projectSelector_->currentIndex();
}

void MoveTaskDialog::FocusProjectSelector()
{
    projectSelector_->setFocus(Qt::OtherFocusReason);
}

void MoveTaskDialog::Run()
{
    RunModal();
}

void MoveTaskDialog::Close()
{
    EndModal();
}

} // namespace tandrel
