/*
 * Builds and drives the main window's task editor: the labelled fields, selectors and buttons in a
 * frame, and a hint with a user-guide button shown when the list is empty. Buttons and selectors
 * report to MainWindowEvents as Commands. Fields() and ShowFields let the program read and write
 * all values at once as EditorFields. ShowFields writes only the fields that differ, and the
 * details editor hands back the exact string it was given until a person edits it, so reading what
 * was just written returns the same values. Read-only mode and the attachment state together
 * decide which buttons are enabled.
 */
#include "platform/desktop/ShortcutHelpText.h"
#include "platform/desktop/EditorPane.h"

#include "platform/desktop/DisplayText.h"
#include "platform/desktop/FieldLeaving.h"
#include "platform/desktop/PaneControls.h"
#include "platform/desktop/ShareMenu.h"
#include "platform/desktop/ShortcutHelpPanel.h"
#include "platform/desktop/SymbolIcons.h"
#include "platform/desktop/TagsField.h"
#include "platform/desktop/WholeCharacterField.h"
#include "platform/desktop/WordSelector.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextDocument>
#include <QToolButton>

namespace tandrel {

namespace {

// The length cap passed to LimitToWholeCharacters for the web link field.
constexpr int MaxWebLinkLength = 1024;

// DisplayText turns the leading "\n\r" into "\n\n", so the hint starts two lines below the top of
// its label.
const QString EmptyListText = QStringLiteral("\n\rClick 'Add Task (Ctrl+N)' to create a new Task entry.\n");

} // namespace

EditorPane::EditorPane(QWidget* content, MainWindowEvents& events, ModalLoop& modalLoop, const SymbolIcons& icons,
                       QPushButton* copyTaskButton, std::span<const CommandControl> commands)
    : events_(events)
    , modalLoop_(modalLoop)
    , icons_(icons)
    , content_(content)
    , copyTaskButton_(copyTaskButton)
    , commands_(commands)
{
    // The hint is built before the editor frame, which then stacks above it until the raise calls
    // below.
    BuildEmptyListHint(content);
    BuildEditor(content);
    // The hint stands where the editor would be, and the frame must not cover it or take its clicks.
    emptyListHint_->raise();
    userGuideButton_->raise();
}

EditorPane::~EditorPane()
{
    // Tearing the window down moves the keyboard focus, which is no person leaving the field.
    delete webLinkLeaving_;
}

void EditorPane::BuildEmptyListHint(QWidget* content)
{
    emptyListHint_ = AddLabel(content, DisplayText(EmptyListText), {364, 120, 474, 160});
    emptyListHint_->setObjectName(QStringLiteral("EmptyListHint"));
    emptyListHint_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    emptyListHint_->setWordWrap(true);
    emptyListHint_->setFrameShape(QFrame::StyledPanel);
    emptyListHint_->setAutoFillBackground(true);
    emptyListHint_->hide();
    userGuideButton_ = AddButton(content, "UserGuideButton", QStringLiteral("Read the Tandrel User Guide"),
                                 {494, 200, 230, 32}, events_, Command::UserGuideButton);
    userGuideButton_->hide();
}

template <typename Control> Control* EditorPane::EditorControl(Control* control)
{
    // Every control passed through here is shown or hidden together by SetEditorVisible; the
    // empty-list hint and its button are not.
    editorControls_.append(control);
    return control;
}

void EditorPane::BuildEditor(QWidget* content)
{
    auto* frame = new QFrame(content);
    frame->setObjectName(QStringLiteral("EditorFrame"));
    frame->setGeometry(340, 20, 520, 660);
    frame->setFrameShape(QFrame::StyledPanel);

    EditorControl(AddLabel(frame, QStringLiteral("Task"), {10, 40, 100, 20}));
    titleField_ = EditorControl(new QLineEdit(frame));
    titleField_->setObjectName(QStringLiteral("TaskTitleField"));
    titleField_->setGeometry(100, 36, 390, 24);
    // A title longer than MaxTitleLength is capped by LimitToWholeCharacters.
    LimitToWholeCharacters(titleField_, MaxTitleLength);

    EditorControl(AddLabel(frame, QStringLiteral("Status"), {10, 78, 100, 20}));
    statusSelector_ = EditorControl(new WordSelector({QStringLiteral("Active"), QStringLiteral("Completed")}, frame));
    statusSelector_->setObjectName(QStringLiteral("StatusSelector"));
    statusSelector_->setGeometry(100, 76, 120, 24);
    // Only a choice a person makes emits activated, so setting the word from the program reports
    // nothing.
    connect(statusSelector_, &QComboBox::activated, this, [this] { events_.CommandChosen(Command::StatusChosen); });

    pinTaskButton_ = EditorControl(AddButton(frame, "PinTaskButton", QStringLiteral("Pin Task"), {320, 110, 120, 32},
                                             events_, Command::PinTaskButton));
    pinTaskButton_->setIcon(icons_.Icon(Symbol::Pin));
    shareButton_
        = EditorControl(AddButton(frame, "ShareButton", QString(), {450, 110, 40, 32}, events_, Command::ShareButton));
    shareButton_->setIcon(icons_.Icon(Symbol::SquareAndArrowUp));

    EditorControl(AddLabel(frame, QStringLiteral("Priority"), {10, 118, 100, 24}));
    prioritySelector_ = EditorControl(new WordSelector(
        {QStringLiteral("Critical"), QStringLiteral("High"), QStringLiteral("Medium"), QStringLiteral("Low")}, frame));
    prioritySelector_->setObjectName(QStringLiteral("PrioritySelector"));
    prioritySelector_->setGeometry(100, 116, 120, 24);
    connect(prioritySelector_, &QComboBox::activated, this, [this] { events_.CommandChosen(Command::PriorityChosen); });

    EditorControl(AddLabel(frame, QStringLiteral("Due Date"), {10, 162, 100, 20}));
    // Its parent is the content, and the frame's origin is (340, 20), so (450, 174) lines up with
    // (110, 154) inside the frame. The initial date is tomorrow until ShowFields gives one.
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
    // WidgetShortcut makes Ctrl+Tab fire only while the details editor has the focus.
    typeTab->setContext(Qt::WidgetShortcut);
    connect(typeTab, &QShortcut::activated, this, [this] { detailsEditor_->insertPlainText(QStringLiteral("\t")); });
    connect(detailsEditor_, &QPlainTextEdit::textChanged, this,
            [this] { events_.CommandChosen(Command::DetailsChanged); });

    EditorControl(AddLabel(frame, QStringLiteral("Tags"), {10, 426, 160, 20}));
    // Like the date picker, this field is placed in content coordinates, which are 340 and 20
    // beyond the frame's.
    tagsField_ = EditorControl(new TagsField(content));
    tagsField_->setObjectName(QStringLiteral("TagsField"));
    tagsField_->setGeometry(450, 430, 390, 60);
    // The connection is kept so that ReleaseTagsField can cut it.
    tagsReports_ = connect(tagsField_, &TagsField::TagsChanged, this, [this] { events_.TagsChanged(); });

    EditorControl(AddLabel(frame, QStringLiteral("Web Link"), {10, 504, 180, 24}));
    webLinkField_ = EditorControl(new QLineEdit(frame));
    webLinkField_->setObjectName(QStringLiteral("WebLinkField"));
    webLinkField_->setGeometry(100, 500, 346, 24);
    LimitToWholeCharacters(webLinkField_, MaxWebLinkLength);
    webLinkLeaving_ = new FieldLeaving(*webLinkField_, [this] { events_.CommandChosen(Command::WebLinkFieldLeft); });
    openLinkButton_ = EditorControl(
        AddButton(frame, "OpenLinkButton", QString(), {450, 500, 40, 24}, events_, Command::OpenLinkButton));
    openLinkButton_->setIcon(icons_.Icon(Symbol::Link));

    attachmentLabel_ = EditorControl(AddLabel(frame, QStringLiteral("No file attached"), {10, 550, 300, 20}));
    attachmentLabel_->setObjectName(QStringLiteral("AttachmentLabel"));
    attachmentLabel_->setFont(FontOfSize(12));
    attachButton_ = EditorControl(
        AddButton(frame, "AttachButton", QStringLiteral("Attach"), {10, 580, 70, 24}, events_, Command::AttachButton));
    detachButton_ = EditorControl(
        AddButton(frame, "DetachButton", QStringLiteral("Detach"), {90, 580, 70, 24}, events_, Command::DetachButton));
    downloadButton_ = EditorControl(AddButton(frame, "DownloadButton", QStringLiteral("Download"), {190, 580, 90, 24},
                                              events_, Command::DownloadButton));
    // Starts with no attachment: Download disabled, Attach enabled and Detach disabled, unless
    // read-only.
    SetAttachmentLine(attachmentLabel_->text(), false);

    saveChangesButton_ = EditorControl(AddButton(frame, "SaveChangesButton", QStringLiteral("Save Changes (Ctrl+S)"),
                                                 {310, 610, 180, 42}, events_, Command::SaveChangesButton));
    saveChangesButton_->setIcon(icons_.Icon(Symbol::Checkmark));

    // Kept in a member as well, so the help panel can be placed against this button.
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

void EditorPane::ToggleShortcutHelp()
{
    // Over the whole content, so the editor frame does not clip it.
    if (!shortcutHelpPanel_)
        shortcutHelpPanel_ = new ShortcutHelpPanel(content_, shortcutHelpButton_);
    // The help text is rebuilt from the commands on every toggle.
    shortcutHelpPanel_->Toggle(ShortcutHelpText(commands_));
}

void EditorPane::CloseShortcutHelp()
{
    if (shortcutHelpPanel_)
        shortcutHelpPanel_->hide();
}

void EditorPane::SetEditorVisible(bool visible)
{
    for (QWidget* control : std::as_const(editorControls_))
        control->setVisible(visible);
}

void EditorPane::SetEmptyListHintVisible(bool visible)
{
    emptyListHint_->setVisible(visible);
    userGuideButton_->setVisible(visible);
}

void EditorPane::FocusTitleField()
{
    // Typing replaces the new task's title, also when the field had the focus already.
    titleField_->setFocus(Qt::ShortcutFocusReason);
    titleField_->selectAll();
}

void EditorPane::ShowFields(const EditorFields& fields)
{
    // Reading what is shown first lets each field be written only when its value differs. An
    // unchanged field keeps its cursor and selection, which setText or setPlainText would
    // otherwise reset.
    const EditorFields shown = Fields();
    if (fields.title != shown.title)
        titleField_->setText(fields.title);
    if (fields.status != shown.status)
        statusSelector_->SetWord(fields.status);
    if (fields.priority != shown.priority)
        prioritySelector_->SetWord(fields.priority);
    if (fields.details != shown.details)
        SetDetails(fields.details);
    if (fields.link != shown.link)
        webLinkField_->setText(fields.link);
    if (fields.addToCalendar != shown.addToCalendar)
        addToCalendarCheckbox_->setChecked(fields.addToCalendar);
    if (fields.dueDay != shown.dueDay)
        dueDatePicker_->setDate(fields.dueDay);
    if (fields.tags != shown.tags)
        tagsField_->SetTagTokens(fields.tags);
}

EditorFields EditorPane::Fields() const
{
    // The values are listed in the order of EditorFields' members.
    return {titleField_->text(),       statusSelector_->Word(),
            prioritySelector_->Word(), Details(),
            webLinkField_->text(),     addToCalendarCheckbox_->isChecked(),
            dueDatePicker_->date(),    tagsField_->TagTokens()};
}

void EditorPane::SetDetails(const QString& details)
{
    // Blocks textChanged, so a change the program makes is not reported as DetailsChanged.
    const QSignalBlocker quiet(detailsEditor_);
    // When the program cuts what a person typed, the person keeps their place.
    const bool cut = Details().startsWith(details);
    const int position = detailsEditor_->textCursor().position();
    detailsEditor_->setPlainText(details);
    detailsAsSet_ = details;
    // The document's reading right after the set; Details() compares against it to tell whether a
    // person has edited since.
    detailsReadingAsSet_ = detailsEditor_->document()->toRawText();
    if (cut) {
        QTextCursor cursor = detailsEditor_->textCursor();
        cursor.setPosition(qMin(position, int(details.size())));
        detailsEditor_->setTextCursor(cursor);
    }
}

QString EditorPane::Details() const
{
    // The document keeps no difference between CR LF, CR, LF and U+2029, and
    // its plain text turns no-break spaces and line separators into blanks and
    // line feeds. Until a person changes what it reads, the text is the one it
    // was given; after a change, only its line breaks are line feeds.
    QString reading = detailsEditor_->document()->toRawText();
    // For example, "a\r\nb" is read back as "a\r\nb" while untouched, so ShowFields sees no
    // difference and does not set it again.
    if (reading == detailsReadingAsSet_)
        return detailsAsSet_;
    // After an edit, the paragraph separators the document uses for line breaks come back as line
    // feeds.
    reading.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return reading;
}

void EditorPane::SetDetailsLabel(const QString& text)
{
    detailsLabel_->setText(text);
}

void EditorPane::SetOpenLinkEnabled(bool enabled)
{
    openLinkButton_->setEnabled(enabled);
}

void EditorPane::ReleaseTagsField()
{
    // From now on, tag changes no longer reach the events; nothing in this class connects them
    // again.
    disconnect(tagsReports_);
}

void EditorPane::SetAttachmentLine(const QString& text, bool hasAttachment)
{
    attachmentLabel_->setText(text);
    // Download's enabled state doubles as the record of whether there is an attachment, so it must
    // be set before ApplyAttachmentButtons reads it.
    downloadButton_->setEnabled(hasAttachment);
    ApplyAttachmentButtons();
}

ShareChoice EditorPane::ChooseShareWay()
{
    return tandrel::ChooseShareWay(*shareButton_, modalLoop_);
}

void EditorPane::ApplyAttachmentButtons()
{
    // The download button is enabled exactly when there is an attachment, read-only
    // or not; asked up to this window only, a disabled window around it changes nothing.
    const bool hasAttachment = downloadButton_->isEnabledTo(content_->window());
    // With an attachment, only Detach is enabled; without one, only Attach; in read-only mode,
    // neither.
    attachButton_->setEnabled(!readOnly_ && !hasAttachment);
    detachButton_->setEnabled(!readOnly_ && hasAttachment);
}

void EditorPane::SetEditorReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    // Download, the status selector, Pin, Attach, Detach and the tags field are left out of this
    // list. Download keeps tracking the attachment, the tags field gets its own read-only mode
    // below, and the attachment buttons follow ApplyAttachmentButtons.
    for (QWidget* control : std::initializer_list<QWidget*>{titleField_, shareButton_, prioritySelector_, webLinkField_,
                                                            openLinkButton_, detailsEditor_, addToCalendarCheckbox_,
                                                            dueDatePicker_, saveChangesButton_, copyTaskButton_})
        control->setEnabled(!readOnly);
    tagsField_->SetReadOnly(readOnly);
    ApplyAttachmentButtons();

    if (readOnly) {
        // Grey text in the active, inactive and disabled groups alike, so the details read as
        // locked whether or not the window has the focus.
        QPalette grey = detailsEditor_->palette();
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            grey.setColor(group, QPalette::Text, QColor(128, 128, 128));
        detailsEditor_->setPalette(grey);
    } else {
        // An empty palette lets the editor follow the application's again, light or dark.
        detailsEditor_->setPalette(QPalette());
    }
}

bool EditorPane::EditorReadOnly() const
{
    return readOnly_;
}

void EditorPane::SetPinButtonEnabled(bool enabled)
{
    pinTaskButton_->setEnabled(enabled);
}

void EditorPane::SetPinButtonPinned(bool pinned)
{
    // The label and the icon change together: pinned shows "Unpin Task" with the slashed pin, and
    // not pinned shows "Pin Task" with the plain pin.
    pinTaskButton_->setText(pinned ? QStringLiteral("Unpin Task") : QStringLiteral("Pin Task"));
    pinTaskButton_->setIcon(icons_.Icon(pinned ? Symbol::PinSlash : Symbol::Pin));
}

} // namespace tandrel
