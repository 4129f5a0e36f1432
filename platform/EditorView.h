#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace tandrel {

// The ways the share button's menu offers to pass a task's share text on.
enum class ShareChoice { None, CopyText, SendByMail };

// The editor pane of the selected task, or the empty-list hint in its place.
// Setting a control reports nothing.
class EditorView {
public:
    virtual ~EditorView() = default;
    virtual void SetEditorVisible(bool visible) = 0;
    // The empty-list hint and the user-guide button beside it.
    virtual void SetEmptyListHintVisible(bool visible) = 0;
    virtual void FocusTitleField() = 0;

    virtual void SetTitle(const QString& title) = 0;
    virtual QString Title() const = 0;
    // A word that is not one of the selector's items is shown as it is, so a
    // save writes back what was stored.
    virtual void SetStatus(const QString& status) = 0;
    virtual QString Status() const = 0;
    virtual void SetPriority(const QString& priority) = 0;
    virtual QString Priority() const = 0;
    virtual void SetDetails(const QString& details) = 0;
    virtual QString Details() const = 0;
    virtual void SetDetailsLabel(const QString& text) = 0;
    virtual void SetWebLink(const QString& link) = 0;
    virtual QString WebLink() const = 0;
    virtual void SetOpenLinkEnabled(bool enabled) = 0;
    virtual void SetAddToCalendar(bool checked) = 0;
    virtual bool AddToCalendar() const = 0;
    virtual void SetDueDay(const QDate& day) = 0;
    // Invalid when the picker holds no day.
    virtual QDate DueDay() const = 0;
    // The tokens in order; text typed but not yet made a token comes last.
    virtual void SetTagTokens(const QStringList& tokens) = 0;
    virtual QStringList TagTokens() const = 0;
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
