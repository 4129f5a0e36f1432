#pragma once

#include "platform/CommandControl.h"
#include "platform/MainWindowView.h"
#include "platform/SymbolIcons.h"

#include <QMainWindow>
#include <QMap>
#include <QPointer>

#include <span>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace tandrel {

class FieldLeaving;
class ModalLoop;
class SearchFields;
class ShortcutHelpPanel;
class TagsField;
class TaskListModel;
class WordSelector;

// The one main window: the task list with its selectors on the left, the
// editor of the selected task on the right. Its content area is 880 x 700 and
// cannot be resized. It reports only what a person does, and the task list's
// selection, to its MainWindowEvents.
class MainWindow : public QMainWindow, public MainWindowView {
    Q_OBJECT
public:
    MainWindow(MainWindowEvents& events, std::span<const CommandControl> commands, SearchFields& searchFields,
               ModalLoop& modalLoop);
    ~MainWindow() override;

    void Activate() override;
    bool IsActiveWindow() const override;
    void SetListBackground(Rgb colour) override;
    void Close() override;

    void SetTaskRows(const QList<ListRow>& rows) override;
    int RowCount() const override;
    int SelectedRow() const override;
    void SelectRow(int row) override;
    void RestoreSelectedRow(int row) override;
    void SetTaskCountText(const QString& text) override;
    void SetBadgeText(const QString& text) override;
    void ShowListPreparation(int done, int total) override;
    void SetTaskMenuItemsEnabled(bool enabled) override;

    void SetProjectItems(const QStringList& names, int selected) override;
    int ProjectCount() const override;
    int ProjectIndex() const override;
    void SelectProject(int index) override;

    void SetFilterValues(const QStringList& values) override;
    QString FilterValueText() const override;
    void SetAttachmentsOnlyShown(bool on) override;
    bool TodaysTasksOn() const override;
    void SetTodaysTasksOn(bool on) override;
    void FocusSearchField() override;

    void SetEditorVisible(bool visible) override;
    void SetEmptyListHintVisible(bool visible) override;
    void SetDeleteTaskEnabled(bool enabled) override;
    void FocusTaskList() override;
    void FocusTitleField() override;

    void SetTitle(const QString& title) override;
    QString Title() const override;
    void SetStatus(const QString& status) override;
    QString Status() const override;
    void SetPriority(const QString& priority) override;
    QString Priority() const override;
    void SetDetails(const QString& details) override;
    QString Details() const override;
    void SetDetailsLabel(const QString& text) override;
    void SetWebLink(const QString& link) override;
    QString WebLink() const override;
    void SetOpenLinkEnabled(bool enabled) override;
    void SetAddToCalendar(bool checked) override;
    bool AddToCalendar() const override;
    void SetDueDay(const QDate& day) override;
    QDate DueDay() const override;
    void SetTagTokens(const QStringList& tokens) override;
    QStringList TagTokens() const override;
    void ReleaseTagsField() override;
    void SetAttachmentLine(const QString& text, bool hasAttachment) override;
    void SetEditorReadOnly(bool readOnly) override;
    bool EditorReadOnly() const override;
    void SetPinButtonEnabled(bool enabled) override;
    void SetPinButtonPinned(bool pinned) override;
    void ToggleShortcutHelp() override;
    void CloseShortcutHelp() override;
    ShareChoice ChooseShareWay() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildShortcuts();
    void BuildListSide(QWidget* content, SearchFields& searchFields);
    void BuildFilterBar(QWidget* content);
    void BuildEditor(QWidget* content);
    void BuildMenus();
    // Names each control for screen readers, gives it its tooltip and its place in the Tab order.
    void DescribeControlsInReadingOrder();
    QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption, const QRect& frame,
                           Command command);
    // The keys that run command, or none.
    QKeySequence KeysOf(Command command) const;
    QLabel* AddLabel(QWidget* parent, const QString& text, const QRect& frame);
    // Editor controls live in the frame or, two of them, in the content area.
    template <typename Control>
    Control* EditorControl(Control* control);
    void ApplyAttachmentButtons();

    MainWindowEvents& events_;
    std::vector<CommandControl> commands_;
    ModalLoop& modalLoop_;
    SymbolIcons icons_;

    QComboBox* projectSelector_ = nullptr;
    // Shutdown removes the search fields, possibly before this window goes.
    QPointer<QLineEdit> searchField_;
    QComboBox* filterValueSelector_ = nullptr;
    QToolButton* attachmentsOnlyToggle_ = nullptr;
    QToolButton* todaysTasksToggle_ = nullptr;
    QToolButton* shortcutHelpButton_ = nullptr;
    // Made on its first use and kept until the window goes.
    ShortcutHelpPanel* shortcutHelpPanel_ = nullptr;
    QLabel* badgeLabel_ = nullptr;
    QListView* taskList_ = nullptr;
    TaskListModel* taskRows_ = nullptr;
    QLabel* taskCountLabel_ = nullptr;
    QProgressBar* listPreparation_ = nullptr;
    QPushButton* copyTaskButton_ = nullptr;
    QPushButton* deleteTaskButton_ = nullptr;
    QLabel* emptyListHint_ = nullptr;
    QPushButton* userGuideButton_ = nullptr;

    QList<QWidget*> editorControls_;
    QLineEdit* titleField_ = nullptr;
    WordSelector* statusSelector_ = nullptr;
    QPushButton* pinTaskButton_ = nullptr;
    QPushButton* shareButton_ = nullptr;
    WordSelector* prioritySelector_ = nullptr;
    QCheckBox* addToCalendarCheckbox_ = nullptr;
    QDateEdit* dueDatePicker_ = nullptr;
    QLabel* detailsLabel_ = nullptr;
    QPlainTextEdit* detailsEditor_ = nullptr;
    // The details last given to the editor, and how its document read them.
    QString detailsAsSet_;
    QString detailsReadingAsSet_;
    TagsField* tagsField_ = nullptr;
    QLineEdit* webLinkField_ = nullptr;
    QPushButton* openLinkButton_ = nullptr;
    FieldLeaving* webLinkLeaving_ = nullptr;
    QLabel* attachmentLabel_ = nullptr;
    QPushButton* attachButton_ = nullptr;
    QPushButton* detachButton_ = nullptr;
    QPushButton* downloadButton_ = nullptr;
    QPushButton* saveChangesButton_ = nullptr;

    QList<QAction*> taskMenuItems_;
    QMetaObject::Connection tagsReports_;
    bool readOnly_ = false;
    bool closing_ = false;
    // While the program puts the selection back: no event reports it.
    bool restoringSelection_ = false;
};

} // namespace tandrel
