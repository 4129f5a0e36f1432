#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace tandrel {

// The most characters a task's title field takes; a title from the command line is held to it too.
inline constexpr int MaxTitleLength = 60;

// The ways the share button's menu offers to pass a task's share text on.
enum class ShareChoice { None, CopyText, SendByMail };

// What the editor's fields hold, shown and read as one value.
struct EditorFields {
    QString title;
    // A word that is not one of the selector's items is shown as it is, so a
    // save writes back what was stored.
    QString status;
    QString priority;
    QString details;
    QString link;
    bool addToCalendar = false;
    // Invalid when the picker holds no day.
    QDate dueDay;
    // The tokens in order; text typed but not yet made a token comes last.
    QStringList tags;
    friend bool operator==(const EditorFields&, const EditorFields&) = default;
};

// The editor pane of the selected task, or the empty-list hint in its place.
// Setting a control reports nothing.
class EditorView {
public:
    virtual ~EditorView() = default;
    virtual void SetEditorVisible(bool visible) = 0;
    // The empty-list hint and the user-guide button beside it.
    virtual void SetEmptyListHintVisible(bool visible) = 0;
    virtual void FocusTitleField() = 0;

    // Sets only the controls that show something else, so where a person
    // types, and a tag half typed, stay as they are in the other fields.
    virtual void ShowFields(const EditorFields& fields) = 0;
    virtual EditorFields Fields() const = 0;
    virtual void SetDetailsLabel(const QString& text) = 0;
    virtual void SetOpenLinkEnabled(bool enabled) = 0;
    // Stops the tags field from reporting; part of the shutdown.
    virtual void ReleaseTagsField() = 0;
    // The attachment line and the three attachment buttons.
    virtual void SetAttachmentLine(const QString& text, bool hasAttachment) = 0;
    // A Completed task: everything but the status selector and the download
    // button is disabled, the details grey, the copy button too.
    virtual void SetEditorReadOnly(bool readOnly) = 0;
    virtual bool EditorReadOnly() const = 0;
    // Disabled for a finished task; the caption stays as it was.
    virtual void SetPinButtonEnabled(bool enabled) = 0;
    // "Unpin Task" with the pin-slash symbol for a pinned task, else "Pin Task".
    virtual void SetPinButtonPinned(bool pinned) = 0;
    // The shortcut help beside its button: shows the window's shortcuts when
    // it is closed, closes it when it is shown. It stays until closed so.
    virtual void ToggleShortcutHelp() = 0;
    virtual void CloseShortcutHelp() = 0;
    // Pops the share button's menu up under it and waits for the person's choice.
    virtual ShareChoice ChooseShareWay() = 0;
};

} // namespace tandrel
