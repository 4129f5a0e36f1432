#pragma once

#include "platform/interfaces/CommandControl.h"
#include "platform/interfaces/MainWindowView.h"

#include <QList>
#include <QObject>

#include <span>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace tandrel {

class FieldLeaving;
class ModalLoop;
class ShortcutHelpPanel;
class SymbolIcons;
class TagsField;
class WordSelector;

// The editor of the selected task in its frame on the right, and the
// empty-list hint that stands in its place.
class EditorPane : public QObject, public EditorView {
    Q_OBJECT
public:
    // The list side's copy button follows the editor: a finished task cannot
    // be copied. The shortcut help lists the keys of commands.
    EditorPane(QWidget* content, MainWindowEvents& events, ModalLoop& modalLoop, const SymbolIcons& icons,
               QPushButton* copyTaskButton, std::span<const CommandControl> commands);
    ~EditorPane() override;

    void SetEditorVisible(bool visible) override;
    void SetEmptyListHintVisible(bool visible) override;
    void FocusTitleField() override;

    void ShowFields(const EditorFields& fields) override;
    EditorFields Fields() const override;
    void SetDetailsLabel(const QString& text) override;
    void SetOpenLinkEnabled(bool enabled) override;
    void ReleaseTagsField() override;
    void SetAttachmentLine(const QString& text, bool hasAttachment) override;
    void SetEditorReadOnly(bool readOnly) override;
    bool EditorReadOnly() const override;
    void SetPinButtonEnabled(bool enabled) override;
    void SetPinButtonPinned(bool pinned) override;
    void ToggleShortcutHelp() override;
    void CloseShortcutHelp() override;
    ShareChoice ChooseShareWay() override;

private:
    void BuildEmptyListHint(QWidget* content);
    void BuildEditor(QWidget* content);
    // Editor controls live in the frame or, two of them, in the content area.
    template <typename Control> Control* EditorControl(Control* control);
    void ApplyAttachmentButtons();
    void SetDetails(const QString& details);
    QString Details() const;

    MainWindowEvents& events_;
    ModalLoop& modalLoop_;
    const SymbolIcons& icons_;
    QWidget* content_ = nullptr;
    QPushButton* copyTaskButton_ = nullptr;

    QLabel* emptyListHint_ = nullptr;
    QPushButton* userGuideButton_ = nullptr;
    QToolButton* shortcutHelpButton_ = nullptr;
    std::span<const CommandControl> commands_;
    // Made on its first use and kept until the window goes.
    ShortcutHelpPanel* shortcutHelpPanel_ = nullptr;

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

    QMetaObject::Connection tagsReports_;
    bool readOnly_ = false;
};

} // namespace tandrel
