#include "platform/MainWindow.h"

#include "platform/AccessibleControl.h"
#include "platform/AppearancePalette.h"
#include "platform/DisplayText.h"
#include "platform/FieldLeaving.h"
#include "platform/MainWindowControls.h"
#include "platform/SearchFields.h"
#include "platform/ShareMenu.h"
#include "platform/ShortcutHelpPanel.h"
#include "platform/ShortcutHelpText.h"
#include "platform/ShortcutLabel.h"
#include "platform/TagsField.h"
#include "platform/TaskListModel.h"
#include "platform/WholeCharacterField.h"
#include "platform/WindowShortcuts.h"
#include "platform/WordSelector.h"

#include <ProgramVersion.h>

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QProgressBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextDocument>
#include <QToolButton>

namespace tandrel {

namespace {

constexpr QSize ContentSize(880, 700);
const QRect SearchFieldFrame(20, 52, 304, 26);
constexpr int BadgePixelSize = 11;
constexpr int MinimumBadgePixelSize = 8;
constexpr int BadgePadding = 4;
constexpr int MaxTitleLength = 60;
constexpr int MaxWebLinkLength = 1024;

const QString EmptyListText = QStringLiteral("\n\rClick 'Add Task (Ctrl+N)' to create a new Task entry.\n");

// Type sizes count in the pixels the window is laid out in; counted in points
// the labels would outgrow their frames.
QFont FontOfSize(int pixels)
{
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    return font;
}

} // namespace

MainWindow::MainWindow(MainWindowEvents& events, std::span<const CommandControl> commands, SearchFields& searchFields,
                       ModalLoop& modalLoop)
    : events_(events)
    , commands_(commands.begin(), commands.end())
    , modalLoop_(modalLoop)
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Tandrel v") + QLatin1String(ProgramVersion));
    // A close and a minimise button only: the window has one size, so the
    // window manager offers no maximise either.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);

    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("MainWindowContent"));
    content->setFixedSize(ContentSize);
    setCentralWidget(content);

    BuildShortcuts();
    BuildListSide(content, searchFields);
    BuildEditor(content);
    // The hint stands where the editor would be, and the frame must not cover it or take its clicks.
    emptyListHint_->raise();
    userGuideButton_->raise();
    // The list has the keyboard when the window first becomes active; after
    // that, the control a person left it in gets it back.
    taskList_->setFocus(Qt::OtherFocusReason);
    DescribeControlsInReadingOrder();
    BuildMenus();
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize size = sizeHint();
        move(screen->availableGeometry().center() - QPoint(size.width() / 2, size.height() / 2));
    }
}

MainWindow::~MainWindow()
{
    // Tearing the window down moves the keyboard focus, which is no person leaving the field.
    delete webLinkLeaving_;
}

void MainWindow::BuildShortcuts()
{
    // A menu item's own keys belong to its action; the others are the window's.
    auto* shortcuts = new WindowShortcuts(this);
    for (const CommandControl& entry : commands_) {
        if (!entry.keys || entry.menu != Menu::None)
            continue;
        const Command command = entry.command;
        shortcuts->Add(QKeySequence(*entry.keys), [this, command] { events_.CommandChosen(command); });
    }
}

QKeySequence MainWindow::KeysOf(Command command) const
{
    const auto entry = std::find_if(commands_.begin(), commands_.end(),
                                    [command](const CommandControl& each) { return each.command == command; });
    return entry == commands_.end() || !entry->keys ? QKeySequence() : QKeySequence(*entry->keys);
}

void MainWindow::DescribeControlsInReadingOrder()
{
    QWidget* previous = nullptr;
    for (const MainWindowControl& entry : MainWindowControls) {
        auto* control = centralWidget()->findChild<QWidget*>(QString::fromLatin1(entry.objectName));
        Q_ASSERT(control);
        QString description = QString::fromUtf8(entry.description);
        if (entry.keysOf)
            description += QStringLiteral(" (") + ShortcutLabel(KeysOf(*entry.keysOf)) + QLatin1Char(')');
        DescribeControl(control, QString::fromUtf8(entry.name), description);
        if (previous)
            setTabOrder(previous, control);
        previous = control;
    }
}

QPushButton* MainWindow::AddButton(QWidget* parent, const char* name, const QString& caption, const QRect& frame,
                                   Command command)
{
    auto* control = new QPushButton(caption, parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(frame);
    connect(control, &QPushButton::clicked, this, [this, command] { events_.CommandChosen(command); });
    return control;
}

QLabel* MainWindow::AddLabel(QWidget* parent, const QString& text, const QRect& frame)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(frame);
    return label;
}

void MainWindow::BuildListSide(QWidget* content, SearchFields& searchFields)
{
    projectSelector_ = new QComboBox(content);
    projectSelector_->setObjectName(QStringLiteral("ProjectSelector"));
    projectSelector_->setGeometry(20, 20, 224, 25);
    connect(projectSelector_, &QComboBox::activated, this, [this](int index) { events_.ProjectChosen(index); });

    searchField_ = searchFields.CreateSearchField(content, SearchFieldFrame,
                                                  [this](const QString& text) { events_.SearchTextChanged(text); });
    searchField_->setObjectName(QStringLiteral("SearchField"));

    AddButton(content, "ManageProjectsButton", QStringLiteral("Manage"), {248, 20, 80, 25}, Command::ManageProjectsButton);

    taskRows_ = new TaskListModel(this);
    taskList_ = new QListView(content);
    taskList_->setObjectName(QStringLiteral("TaskList"));
    taskList_->setGeometry(20, 160, 300, 422);
    taskList_->setFrameShape(QFrame::NoFrame);
    taskList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    taskList_->setUniformItemSizes(true);
    taskList_->setSelectionMode(QAbstractItemView::SingleSelection);
    taskList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    taskList_->setModel(taskRows_);
    connect(taskList_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (restoringSelection_)
            return;
        // The program looks at the new selection once the code that changed it has returned.
        QMetaObject::invokeMethod(this, [this] { events_.CommandChosen(Command::TaskListSelection); }, Qt::QueuedConnection);
    });

    BuildFilterBar(content);

    const QIcon& plus = icons_.Icon(Symbol::PlusCircle);
    AddButton(content, "AddTaskButton", QStringLiteral("Add Task (Ctrl+N)"), {20, 640, 200, 40}, Command::AddTaskButton)
        ->setIcon(plus);

    taskCountLabel_ = AddLabel(content, QString(), {10, 594, 170, 24});
    taskCountLabel_->setObjectName(QStringLiteral("TaskCountLabel"));
    taskCountLabel_->setAlignment(Qt::AlignCenter);
    taskCountLabel_->setFont(FontOfSize(12));
    // Under the count, while the list's own indexes are made on a file that lacks them.
    listPreparation_ = new QProgressBar(content);
    listPreparation_->setObjectName(QStringLiteral("ListPreparationProgress"));
    listPreparation_->setGeometry(20, 622, 300, 14);
    listPreparation_->setFormat(QStringLiteral("Speeding up the list %p%"));
    listPreparation_->setFont(FontOfSize(10));
    listPreparation_->hide();

    copyTaskButton_ = AddButton(content, "CopyTaskButton", QStringLiteral("Copy"), {170, 588, 64, 30}, Command::CopyTaskButton);
    copyTaskButton_->setIcon(icons_.Icon(Symbol::DocOnDoc));
    AddButton(content, "MoveTaskButton", QStringLiteral("Move"), {250, 588, 64, 30}, Command::MoveTaskButton)
        ->setIcon(icons_.Icon(Symbol::ArrowTurnUpRight));
    deleteTaskButton_ = AddButton(content, "DeleteTaskButton", QString(), {250, 640, 70, 40}, Command::DeleteTaskButton);
    deleteTaskButton_->setIcon(icons_.Icon(Symbol::Trash));
    deleteTaskButton_->setEnabled(false);

    emptyListHint_ = AddLabel(content, DisplayText(EmptyListText), {364, 120, 474, 160});
    emptyListHint_->setObjectName(QStringLiteral("EmptyListHint"));
    emptyListHint_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    emptyListHint_->setWordWrap(true);
    emptyListHint_->setFrameShape(QFrame::StyledPanel);
    emptyListHint_->setAutoFillBackground(true);
    emptyListHint_->hide();
    userGuideButton_ = AddButton(content, "UserGuideButton", QStringLiteral("Read the Tandrel User Guide"),
                                 {494, 200, 230, 32}, Command::UserGuideButton);
    userGuideButton_->hide();
}

void MainWindow::BuildFilterBar(QWidget* content)
{
    auto* segments = new QWidget(content);
    segments->setObjectName(QStringLiteral("FilterSegments"));
    segments->setGeometry(20, 100, 300, 24);
    auto* segmentsLayout = new QHBoxLayout(segments);
    segmentsLayout->setContentsMargins(0, 0, 0, 0);
    segmentsLayout->setSpacing(0);
    auto* filterSegments = new QButtonGroup(segments);
    const QStringList captions = {QStringLiteral("Status"), QStringLiteral("Priority"), QStringLiteral("Tag")};
    for (int index = 0; index < captions.size(); ++index) {
        auto* segment = new QToolButton(segments);
        segment->setText(captions[index]);
        segment->setObjectName(captions[index] + QStringLiteral("Segment"));
        segment->setCheckable(true);
        segment->setChecked(index == 0);
        segment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        segmentsLayout->addWidget(segment);
        filterSegments->addButton(segment, index);
    }
    connect(filterSegments, &QButtonGroup::idClicked, this, [this](int index) { events_.FilterSegmentChosen(index); });

    AddLabel(content, QStringLiteral("Filter by..."), {22, 82, 200, 24})->setFont(FontOfSize(12));

    filterValueSelector_ = new QComboBox(content);
    filterValueSelector_->setObjectName(QStringLiteral("FilterValueSelector"));
    filterValueSelector_->setGeometry(20, 130, 160, 24);
    connect(filterValueSelector_, &QComboBox::activated, this, [this] { events_.CommandChosen(Command::FilterValueChosen); });

    const auto addToggle = [this, content](const char* name, Symbol symbol, const QRect& frame, Command command) {
        auto* toggle = new QToolButton(content);
        toggle->setObjectName(QString::fromLatin1(name));
        toggle->setGeometry(frame);
        toggle->setIcon(icons_.Icon(symbol));
        toggle->setCheckable(true);
        // What a toggle shows is the program's state, set through the view; a click only asks for the change.
        connect(toggle, &QToolButton::clicked, this, [this, toggle, command] {
            toggle->setChecked(!toggle->isChecked());
            events_.CommandChosen(command);
        });
        return toggle;
    };
    attachmentsOnlyToggle_
        = addToggle("AttachmentsOnlyToggle", Symbol::Paperclip, {186, 130, 40, 24}, Command::AttachmentsOnlyToggle);
    todaysTasksToggle_ = addToggle("TodaysTasksToggle", Symbol::PlusCircle, {236, 130, 40, 24}, Command::TodaysTasksToggle);

    // Where the launcher shows its badge on the program's icon, the window shows the same text.
    badgeLabel_ = AddLabel(content, QString(), {280, 130, 40, 24});
    badgeLabel_->setObjectName(QStringLiteral("BadgeLabel"));
    badgeLabel_->setAlignment(Qt::AlignCenter);
    QFont badgeFont = FontOfSize(BadgePixelSize);
    badgeFont.setBold(true);
    badgeLabel_->setFont(badgeFont);
    badgeLabel_->setStyleSheet(QStringLiteral(
        "#BadgeLabel { background: palette(highlight); color: palette(highlighted-text); border-radius: 12px; }"));
    badgeLabel_->hide();
}

template <typename Control>
Control* MainWindow::EditorControl(Control* control)
{
    editorControls_.append(control);
    return control;
}

void MainWindow::BuildEditor(QWidget* content)
{
    auto* frame = new QFrame(content);
    frame->setObjectName(QStringLiteral("EditorFrame"));
    frame->setGeometry(340, 20, 520, 660);
    frame->setFrameShape(QFrame::StyledPanel);

    EditorControl(AddLabel(frame, QStringLiteral("Task"), {10, 40, 100, 20}));
    titleField_ = EditorControl(new QLineEdit(frame));
    titleField_->setObjectName(QStringLiteral("TaskTitleField"));
    titleField_->setGeometry(100, 36, 390, 24);
    LimitToWholeCharacters(titleField_, MaxTitleLength);

    EditorControl(AddLabel(frame, QStringLiteral("Status"), {10, 78, 100, 20}));
    statusSelector_ = EditorControl(new WordSelector({QStringLiteral("Active"), QStringLiteral("Completed")}, frame));
    statusSelector_->setObjectName(QStringLiteral("StatusSelector"));
    statusSelector_->setGeometry(100, 76, 120, 24);
    connect(statusSelector_, &QComboBox::activated, this, [this] { events_.CommandChosen(Command::StatusChosen); });

    pinTaskButton_
        = EditorControl(AddButton(frame, "PinTaskButton", QStringLiteral("Pin Task"), {320, 110, 120, 32}, Command::PinTaskButton));
    pinTaskButton_->setIcon(icons_.Icon(Symbol::Pin));
    shareButton_ = EditorControl(AddButton(frame, "ShareButton", QString(), {450, 110, 40, 32}, Command::ShareButton));
    shareButton_->setIcon(icons_.Icon(Symbol::SquareAndArrowUp));

    EditorControl(AddLabel(frame, QStringLiteral("Priority"), {10, 118, 100, 24}));
    prioritySelector_ = EditorControl(new WordSelector(
        {QStringLiteral("Critical"), QStringLiteral("High"), QStringLiteral("Medium"), QStringLiteral("Low")}, frame));
    prioritySelector_->setObjectName(QStringLiteral("PrioritySelector"));
    prioritySelector_->setGeometry(100, 116, 120, 24);
    connect(prioritySelector_, &QComboBox::activated, this, [this] { events_.CommandChosen(Command::PriorityChosen); });

    EditorControl(AddLabel(frame, QStringLiteral("Due Date"), {10, 162, 100, 20}));
    dueDatePicker_ = EditorControl(new QDateEdit(QDate::currentDate().addDays(1), content));
    dueDatePicker_->setObjectName(QStringLiteral("DueDatePicker"));
    dueDatePicker_->setGeometry(450, 174, 120, 22);
    dueDatePicker_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    dueDatePicker_->setCalendarPopup(true);

    addToCalendarCheckbox_ = EditorControl(new QCheckBox(QStringLiteral("Add to Calendar"), frame));
    addToCalendarCheckbox_->setObjectName(QStringLiteral("AddToCalendarCheckbox"));
    addToCalendarCheckbox_->setGeometry(240, 158, 200, 24);

    detailsLabel_ = EditorControl(AddLabel(frame, QString(), {10, 200, 140, 60}));
    detailsLabel_->setObjectName(QStringLiteral("DetailsLabel"));
    detailsLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    detailsLabel_->setFont(FontOfSize(13));
    detailsEditor_ = EditorControl(new QPlainTextEdit(frame));
    detailsEditor_->setObjectName(QStringLiteral("DetailsEditor"));
    detailsEditor_->setGeometry(100, 200, 390, 200);
    detailsEditor_->setFont(FontOfSize(13));
    detailsEditor_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab leaves the details for the next control, as in every other field; Ctrl+Tab types a tab.
    detailsEditor_->setTabChangesFocus(true);
    auto* typeTab = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), detailsEditor_);
    typeTab->setContext(Qt::WidgetShortcut);
    connect(typeTab, &QShortcut::activated, this, [this] { detailsEditor_->insertPlainText(QStringLiteral("\t")); });
    connect(detailsEditor_, &QPlainTextEdit::textChanged, this, [this] { events_.CommandChosen(Command::DetailsChanged); });

    EditorControl(AddLabel(frame, QStringLiteral("Tags"), {10, 426, 160, 20}));
    tagsField_ = EditorControl(new TagsField(content));
    tagsField_->setObjectName(QStringLiteral("TagsField"));
    tagsField_->setGeometry(450, 430, 390, 60);
    tagsReports_ = connect(tagsField_, &TagsField::TagsChanged, this, [this] { events_.TagsChanged(); });

    EditorControl(AddLabel(frame, QStringLiteral("Web Link"), {10, 504, 180, 24}));
    webLinkField_ = EditorControl(new QLineEdit(frame));
    webLinkField_->setObjectName(QStringLiteral("WebLinkField"));
    webLinkField_->setGeometry(100, 500, 346, 24);
    LimitToWholeCharacters(webLinkField_, MaxWebLinkLength);
    webLinkLeaving_ = new FieldLeaving(*webLinkField_, [this] { events_.CommandChosen(Command::WebLinkFieldLeft); });
    openLinkButton_ = EditorControl(AddButton(frame, "OpenLinkButton", QString(), {450, 500, 40, 24}, Command::OpenLinkButton));
    openLinkButton_->setIcon(icons_.Icon(Symbol::Link));

    attachmentLabel_ = EditorControl(AddLabel(frame, QStringLiteral("No file attached"), {10, 550, 300, 20}));
    attachmentLabel_->setObjectName(QStringLiteral("AttachmentLabel"));
    attachmentLabel_->setFont(FontOfSize(12));
    attachButton_ = EditorControl(AddButton(frame, "AttachButton", QStringLiteral("Attach"), {10, 580, 70, 24}, Command::AttachButton));
    detachButton_ = EditorControl(AddButton(frame, "DetachButton", QStringLiteral("Detach"), {90, 580, 70, 24}, Command::DetachButton));
    downloadButton_
        = EditorControl(AddButton(frame, "DownloadButton", QStringLiteral("Download"), {190, 580, 90, 24}, Command::DownloadButton));
    SetAttachmentLine(attachmentLabel_->text(), false);

    saveChangesButton_ = EditorControl(AddButton(frame, "SaveChangesButton", QStringLiteral("Save Changes (Ctrl+S)"),
                                                 {310, 610, 180, 42}, Command::SaveChangesButton));
    saveChangesButton_->setIcon(icons_.Icon(Symbol::Checkmark));

    auto* shortcutHelp = shortcutHelpButton_ = EditorControl(new QToolButton(frame));
    shortcutHelp->setObjectName(QStringLiteral("ShortcutHelpButton"));
    shortcutHelp->setText(QStringLiteral("?"));
    shortcutHelp->setGeometry(260, 616, 32, 32);
    shortcutHelp->setStyleSheet(QStringLiteral(
        "#ShortcutHelpButton { border: 1px solid palette(mid); border-radius: 16px; background: palette(button); }"
        "#ShortcutHelpButton:hover { background: palette(light); }"
        "#ShortcutHelpButton:pressed { background: palette(midlight); }"));
    connect(shortcutHelp, &QToolButton::clicked, this, [this] { events_.CommandChosen(Command::ShortcutHelpButton); });
}

void MainWindow::ToggleShortcutHelp()
{
    // Over the whole content, so the editor frame does not clip it.
    if (!shortcutHelpPanel_)
        shortcutHelpPanel_ = new ShortcutHelpPanel(centralWidget(), shortcutHelpButton_);
    shortcutHelpPanel_->Toggle(ShortcutHelpText(commands_));
}

void MainWindow::CloseShortcutHelp()
{
    if (shortcutHelpPanel_)
        shortcutHelpPanel_->hide();
}

void MainWindow::BuildMenus()
{
    // Every menu and item has its mnemonic, so Alt and the letter reach each of them.
    const std::pair<Menu, QString> menus[] = {
        {Menu::File, QStringLiteral("&File")},
        {Menu::Housekeeping, QStringLiteral("House&keeping")},
        {Menu::Help, QStringLiteral("&Help")},
    };
    for (const auto& [menuName, menuCaption] : menus) {
        QMenu* menu = menuBar()->addMenu(menuCaption);
        for (const CommandControl& entry : commands_) {
            if (entry.menu != menuName)
                continue;
            if (entry.separatorBefore)
                menu->addSeparator();
            QString caption = QString::fromUtf8(entry.caption);
            // The keys after the tab stand where a menu shows a shortcut; they are not
            // the action's own, so the window shortcut alone runs the command.
            if (entry.showsKeysOf)
                caption += QLatin1Char('\t') + ShortcutLabel(KeysOf(*entry.showsKeysOf));
            QAction* action = menu->addAction(caption);
            action->setObjectName(QStringLiteral("MenuCommand%1").arg(int(entry.command)));
            if (entry.keys)
                action->setShortcut(QKeySequence(*entry.keys));
            const Command command = entry.command;
            connect(action, &QAction::triggered, this, [this, command] { events_.CommandChosen(command); });
            if (entry.needsListedTasks)
                taskMenuItems_.append(action);
        }
    }

    // F10 opens the first menu, as it does in the other programs of a Linux desktop.
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this,
            [this] { menuBar()->setActiveAction(menuBar()->actions().constFirst()); });
}

void MainWindow::Activate()
{
    show();
    raise();
    activateWindow();
}

bool MainWindow::IsActiveWindow() const
{
    return isActiveWindow();
}

void MainWindow::SetListBackground(Rgb colour)
{
    const QColor background(colour.red, colour.green, colour.blue);
    QPalette palette = taskList_->palette();
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, ListText(QApplication::palette().color(QPalette::Text), background));
    taskList_->setPalette(palette);
    taskRows_->SetFinishedColour(FinishedRowText(background));
}

void MainWindow::Close()
{
    closing_ = true;
    close();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (closing_) {
        event->accept();
        return;
    }
    // The program decides, after asking; closing the window alone never ends it.
    event->ignore();
    events_.CloseRequested();
}

void MainWindow::SetTaskRows(const QList<ListRow>& rows)
{
    // A reset drops the selection without a selection signal, so this reports nothing.
    taskRows_->SetRows(rows);
}

int MainWindow::RowCount() const
{
    return taskRows_->rowCount();
}

int MainWindow::SelectedRow() const
{
    const QModelIndexList selected = taskList_->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.constFirst().row();
}

void MainWindow::SelectRow(int row)
{
    if (row < 0 || row >= RowCount()) {
        taskList_->selectionModel()->clearSelection();
        return;
    }
    const QModelIndex index = taskRows_->index(row);
    taskList_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    taskList_->scrollTo(index);
}

void MainWindow::RestoreSelectedRow(int row)
{
    restoringSelection_ = true;
    SelectRow(row);
    restoringSelection_ = false;
}

void MainWindow::SetTaskCountText(const QString& text)
{
    taskCountLabel_->setText(text);
}

void MainWindow::ShowListPreparation(int done, int total)
{
    listPreparation_->setRange(0, std::max(total, 1));
    listPreparation_->setValue(done);
    listPreparation_->setVisible(total > 0);
}

void MainWindow::SetBadgeText(const QString& text)
{
    // The longest badge, "100.0%", still fits the pill in a smaller type.
    QFont font = badgeLabel_->font();
    int pixels = BadgePixelSize;
    font.setPixelSize(pixels);
    while (pixels > MinimumBadgePixelSize
           && QFontMetrics(font).horizontalAdvance(text) > badgeLabel_->width() - 2 * BadgePadding)
        font.setPixelSize(--pixels);
    badgeLabel_->setFont(font);
    badgeLabel_->setText(text);
    badgeLabel_->setVisible(!text.isEmpty());
}

void MainWindow::SetTaskMenuItemsEnabled(bool enabled)
{
    for (QAction* item : std::as_const(taskMenuItems_))
        item->setEnabled(enabled);
}

void MainWindow::SetProjectItems(const QStringList& names, int selected)
{
    projectSelector_->clear();
    projectSelector_->addItems(names);
    projectSelector_->setCurrentIndex(selected);
}

int MainWindow::ProjectCount() const
{
    return projectSelector_->count();
}

int MainWindow::ProjectIndex() const
{
    return projectSelector_->currentIndex();
}

void MainWindow::SelectProject(int index)
{
    projectSelector_->setCurrentIndex(index);
}

void MainWindow::SetFilterValues(const QStringList& values)
{
    filterValueSelector_->clear();
    filterValueSelector_->addItems(values);
    filterValueSelector_->setCurrentIndex(0);
}

QString MainWindow::FilterValueText() const
{
    return filterValueSelector_->currentText();
}

void MainWindow::SetAttachmentsOnlyShown(bool on)
{
    attachmentsOnlyToggle_->setChecked(on);
}

bool MainWindow::TodaysTasksOn() const
{
    return todaysTasksToggle_->isChecked();
}

void MainWindow::SetTodaysTasksOn(bool on)
{
    todaysTasksToggle_->setChecked(on);
}

void MainWindow::FocusSearchField()
{
    raise();
    activateWindow();
    // Entered from the keyboard, the field selects its text for a new search.
    if (searchField_)
        searchField_->setFocus(Qt::ShortcutFocusReason);
}

void MainWindow::SetEditorVisible(bool visible)
{
    for (QWidget* control : std::as_const(editorControls_))
        control->setVisible(visible);
}

void MainWindow::SetEmptyListHintVisible(bool visible)
{
    emptyListHint_->setVisible(visible);
    userGuideButton_->setVisible(visible);
}

void MainWindow::SetDeleteTaskEnabled(bool enabled)
{
    deleteTaskButton_->setEnabled(enabled);
}

void MainWindow::FocusTaskList()
{
    taskList_->setFocus(Qt::OtherFocusReason);
}

void MainWindow::FocusTitleField()
{
    // Typing replaces the new task's title, also when the field had the focus already.
    titleField_->setFocus(Qt::ShortcutFocusReason);
    titleField_->selectAll();
}

void MainWindow::SetTitle(const QString& title)
{
    titleField_->setText(title);
}

QString MainWindow::Title() const
{
    return titleField_->text();
}

void MainWindow::SetStatus(const QString& status)
{
    statusSelector_->SetWord(status);
}

QString MainWindow::Status() const
{
    return statusSelector_->Word();
}

void MainWindow::SetPriority(const QString& priority)
{
    prioritySelector_->SetWord(priority);
}

QString MainWindow::Priority() const
{
    return prioritySelector_->Word();
}

void MainWindow::SetDetails(const QString& details)
{
    const QSignalBlocker quiet(detailsEditor_);
    // When the program cuts what a person typed, the person keeps their place.
    const bool cut = Details().startsWith(details);
    const int position = detailsEditor_->textCursor().position();
    detailsEditor_->setPlainText(details);
    detailsAsSet_ = details;
    detailsReadingAsSet_ = detailsEditor_->document()->toRawText();
    if (cut) {
        QTextCursor cursor = detailsEditor_->textCursor();
        cursor.setPosition(qMin(position, int(details.size())));
        detailsEditor_->setTextCursor(cursor);
    }
}

QString MainWindow::Details() const
{
    // The document keeps no difference between CR LF, CR, LF and U+2029, and
    // its plain text turns no-break spaces and line separators into blanks and
    // line feeds. Until a person changes what it reads, the text is the one it
    // was given; after a change, only its line breaks are line feeds.
    QString reading = detailsEditor_->document()->toRawText();
    if (reading == detailsReadingAsSet_)
        return detailsAsSet_;
    reading.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return reading;
}

void MainWindow::SetDetailsLabel(const QString& text)
{
    detailsLabel_->setText(text);
}

void MainWindow::SetWebLink(const QString& link)
{
    webLinkField_->setText(link);
}

QString MainWindow::WebLink() const
{
    return webLinkField_->text();
}

void MainWindow::SetOpenLinkEnabled(bool enabled)
{
    openLinkButton_->setEnabled(enabled);
}

void MainWindow::SetAddToCalendar(bool checked)
{
    addToCalendarCheckbox_->setChecked(checked);
}

bool MainWindow::AddToCalendar() const
{
    return addToCalendarCheckbox_->isChecked();
}

void MainWindow::SetDueDay(const QDate& day)
{
    dueDatePicker_->setDate(day);
}

QDate MainWindow::DueDay() const
{
    return dueDatePicker_->date();
}

void MainWindow::SetTagTokens(const QStringList& tokens)
{
    tagsField_->SetTagTokens(tokens);
}

QStringList MainWindow::TagTokens() const
{
    return tagsField_->TagTokens();
}

void MainWindow::ReleaseTagsField()
{
    disconnect(tagsReports_);
}

void MainWindow::SetAttachmentLine(const QString& text, bool hasAttachment)
{
    attachmentLabel_->setText(text);
    downloadButton_->setEnabled(hasAttachment);
    ApplyAttachmentButtons();
}

ShareChoice MainWindow::ChooseShareWay()
{
    return tandrel::ChooseShareWay(*shareButton_, modalLoop_);
}

void MainWindow::ApplyAttachmentButtons()
{
    // The download button is enabled exactly when there is an attachment, read-only
    // or not; asked up to this window only, a disabled window around it changes nothing.
    const bool hasAttachment = downloadButton_->isEnabledTo(this);
    attachButton_->setEnabled(!readOnly_ && !hasAttachment);
    detachButton_->setEnabled(!readOnly_ && hasAttachment);
}

void MainWindow::SetEditorReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    for (QWidget* control : std::initializer_list<QWidget*>{
             titleField_, shareButton_, prioritySelector_, webLinkField_, openLinkButton_, detailsEditor_,
             addToCalendarCheckbox_, dueDatePicker_, saveChangesButton_, copyTaskButton_})
        control->setEnabled(!readOnly);
    tagsField_->SetReadOnly(readOnly);
    ApplyAttachmentButtons();

    if (readOnly) {
        QPalette grey = detailsEditor_->palette();
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            grey.setColor(group, QPalette::Text, QColor(128, 128, 128));
        detailsEditor_->setPalette(grey);
    } else {
        // An empty palette lets the editor follow the application's again, light or dark.
        detailsEditor_->setPalette(QPalette());
    }
}

bool MainWindow::EditorReadOnly() const
{
    return readOnly_;
}

void MainWindow::SetPinButtonEnabled(bool enabled)
{
    pinTaskButton_->setEnabled(enabled);
}

void MainWindow::SetPinButtonPinned(bool pinned)
{
    pinTaskButton_->setText(pinned ? QStringLiteral("Unpin Task") : QStringLiteral("Pin Task"));
    pinTaskButton_->setIcon(icons_.Icon(pinned ? Symbol::PinSlash : Symbol::Pin));
}

} // namespace tandrel
