/*
 * Builds the Manage Projects dialog: a search field, a single-selection project list, the Add,
 * Rename and Delete buttons, a line of remaining-project text and Close, each reporting to
 * ProjectManagerEvents. Left-button releases on the list's viewport are filtered and reported as
 * EntryClicked even when they fall off the entries. The program then reads SelectedEntry and sets
 * the buttons and text itself. Name sheets are created over this window with the same ModalLoop,
 * and Run stays modal until the program calls Close.
 */
#include "platform/desktop/ProjectManagerWindow.h"

#include "platform/desktop/AccessibleControl.h"
#include "platform/desktop/NoFocusFrameDelegate.h"
#include "platform/desktop/ProjectNameSheetWindow.h"
#include "platform/desktop/SearchFields.h"
#include "platform/desktop/SymbolIcons.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

namespace tandrel {

namespace {

constexpr QSize ContentSize(440, 340);
constexpr int RowHeight = 30;

// Rows of one height, without a focus frame.
class ProjectRowDelegate : public NoFocusFrameDelegate {
    Q_OBJECT
public:
    using NoFocusFrameDelegate::NoFocusFrameDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Only the height is forced; the width still comes from the base delegate's hint.
        return {QStyledItemDelegate::sizeHint(option, index).width(), RowHeight};
    }
};

} // namespace

ProjectManagerWindow::ProjectManagerWindow(QWidget* parent, ProjectManagerEvents& events, SearchFields& searchFields,
                                           ModalLoop& modalLoop)
    : ModalDialog(parent, modalLoop, [&events] { events.CloseClicked(); })
    , events_(events)
{
    setObjectName(QStringLiteral("ProjectManagerWindow"));
    setWindowTitle(QStringLiteral("Manage Projects"));
    setFixedSize(ContentSize);

    QLineEdit* searchField
        = searchFields.CreateSearchField(this, [this](const QString& text) { events_.SearchTextChanged(text); });
    searchField->setObjectName(QStringLiteral("ProjectSearchField"));
    DescribeControl(searchField, QStringLiteral("Search projects"),
                    QStringLiteral("Shows only the projects whose names contain the text"));

    projectList_ = new QListWidget(this);
    projectList_->setObjectName(QStringLiteral("ProjectList"));
    projectList_->setGeometry(20, 50, 240, 230);
    // At most one entry can be selected, so the first selected index in SelectedEntry is the only
    // one.
    projectList_->setSelectionMode(QAbstractItemView::SingleSelection);
    projectList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    projectList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Every row has RowHeight, which lets the list size all rows from one item.
    projectList_->setUniformItemSizes(true);
    // Parented to the list, which deletes it.
    projectList_->setItemDelegate(new ProjectRowDelegate(projectList_));
    // Clicks beside the entries count as well, which the list's own signals leave out.
    projectList_->viewport()->installEventFilter(this);
    DescribeControl(projectList_, QStringLiteral("Projects"),
                    QStringLiteral("Your projects; choose one to rename or delete it"));

    // The returned button is kept only long enough to set its icon. Add is never disabled, unlike
    // Rename and Delete, which SetEditButtonsEnabled switches.
    AddButton("AddProjectButton", QStringLiteral("Add Project"), QStringLiteral("Adds a project of a name you give"),
              {280, 50, 140, 32}, &ProjectManagerEvents::AddClicked)
        ->setIcon(SymbolIcon(Symbol::PlusCircle));
    renameButton_ = AddButton("RenameProjectButton", QStringLiteral("Rename Project"),
                              QStringLiteral("Gives the chosen project another name"), {280, 90, 140, 32},
                              &ProjectManagerEvents::RenameClicked);
    renameButton_->setIcon(SymbolIcon(Symbol::Pencil));
    deleteButton_ = AddButton("DeleteProjectButton", QStringLiteral("Delete Project"),
                              QStringLiteral("Deletes the chosen project and its tasks, after asking"),
                              {280, 130, 140, 32}, &ProjectManagerEvents::DeleteClicked);
    deleteButton_->setIcon(SymbolIcon(Symbol::Trash));

    remainingLabel_ = new QLabel(this);
    remainingLabel_->setObjectName(QStringLiteral("RemainingProjectsLabel"));
    remainingLabel_->setTextFormat(Qt::PlainText);
    remainingLabel_->setGeometry(20, 290, 240, 25);

    QPushButton* closeButton
        = AddButton("CloseButton", QStringLiteral("Close"), QStringLiteral("Closes the project manager"),
                    {330, 290, 90, 25}, &ProjectManagerEvents::CloseClicked);
    closeButton->setDefault(true);
}

ProjectManagerWindow::~ProjectManagerWindow() = default;

QPushButton* ProjectManagerWindow::AddButton(const char* name, const QString& caption, const QString& description,
                                             const QRect& frame, void (ProjectManagerEvents::*clicked)())
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QString::fromLatin1(name));
    DescribeControl(button, caption, description);
    button->setGeometry(frame);
    // The member pointer chooses which ProjectManagerEvents method a click calls, so one helper
    // serves all four buttons.
    connect(button, &QPushButton::clicked, this, [this, clicked] { (events_.*clicked)(); });
    return button;
}

bool ProjectManagerWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Only button releases on the list's viewport are looked at; other objects and events pass
    // straight on.
    if (watched == projectList_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // The press has settled the selection by now, so the program reads the clicked entry.
        const auto* release = static_cast<QMouseEvent*>(event);
        // A release after dragging out of the list is ignored: one at (-5, 10) lies outside the
        // viewport's rect.
        const bool inside = projectList_->viewport()->rect().contains(release->position().toPoint());
        if (release->button() == Qt::LeftButton && inside)
            events_.EntryClicked();
    }
    // Nothing here consumes the release; what is returned is left to the base filter.
    return ModalDialog::eventFilter(watched, event);
}

void ProjectManagerWindow::SetEntries(const QStringList& entries)
{
    // clear also drops the selection, so SelectedEntry is -1 until a person picks again.
    projectList_->clear();
    projectList_->addItems(entries);
}

int ProjectManagerWindow::SelectedEntry() const
{
    const QModelIndexList selected = projectList_->selectionModel()->selectedIndexes();
    // With the rows A, B and C and B chosen, this gives 1; with nothing chosen, it gives -1.
    return selected.isEmpty() ? -1 : selected.first().row();
}

void ProjectManagerWindow::SetEditButtonsEnabled(bool enabled)
{
    renameButton_->setEnabled(enabled);
    deleteButton_->setEnabled(enabled);
}

void ProjectManagerWindow::SetRemainingText(const QString& text)
{
    remainingLabel_->setText(text);
}

void ProjectManagerWindow::FocusList()
{
    // The window is raised and activated first, so the list takes keyboard focus at once rather
    // than when the window is next activated.
    raise();
    activateWindow();
    projectList_->setFocus(Qt::OtherFocusReason);
}

std::unique_ptr<ProjectNameSheetView> ProjectManagerWindow::CreateNameSheet(const QString& captionText,
                                                                            ProjectNameSheetEvents& events)
{
    // The sheet is given this window and the same ModalLoop, so whatever runs this dialog's loop
    // runs the sheet too.
    return std::make_unique<ProjectNameSheetWindow>(this, captionText, events, Loop());
}

void ProjectManagerWindow::Run()
{
    RunModal();
}

void ProjectManagerWindow::Close()
{
    EndModal();
}

} // namespace tandrel

#include "ProjectManagerWindow.moc"
