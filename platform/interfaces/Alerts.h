#pragma once

#include <QString>

namespace tandrel {

enum class MessageKind { Notice, Error, Question };

// The title of every box of kind Error.
inline const QString ErrorTitle = QStringLiteral("Error!");

// None answers a Notice or Error box, and a box dismissed without an answer
// (the program quitting while it is open); callers treat it like No.
enum class MessageAnswer { None, Yes, No };

enum class AlertIcon { Application, Caution, Note, Stop };

// Cancel also answers a question dismissed without a choice.
enum class SaveChangesAnswer { Cancel, Save, Discard };

// The modal boxes that tell the person something or ask a question, and the
// program coming to the front for the ones that may come up while it is
// behind other windows.
class Alerts {
public:
    virtual ~Alerts() = default;

    // A modal alert: the title as its bold first line, the text as its body.
    // Notice and Error have one OK button; Question has Yes, then No. The
    // window that had the keyboard focus before gets it back afterwards.
    virtual MessageAnswer MessageBox(const QString& title, const QString& text, MessageKind kind) = 0;

    // A modal alert with one or two buttons of the caller's captions. Button 2,
    // when its caption is not empty, stands at the trailing edge; the default
    // button is the one Return activates, and Escape chooses the trailing one,
    // so that is where a caller puts the button that only closes. Returns the
    // number of the button chosen, or 0 when the alert was dismissed without
    // a choice (the program quitting while it is open).
    virtual int ShowAlert(const QString& title, const QString& message, AlertIcon icon, int defaultButton,
                          const QString& button1, const QString& button2)
        = 0;

    // Asks before edits not yet saved are left: the question as the bold
    // line, then Save (the default), Discard and Cancel (Escape).
    virtual SaveChangesAnswer AskToSaveChanges(const QString& question) = 0;

    virtual void BringToFront() = 0;
};

// A box that may come up while the program is behind other windows: the
// program comes to the front first.
inline MessageAnswer MessageBoxInFront(Alerts& alerts, const QString& title, const QString& text, MessageKind kind)
{
    alerts.BringToFront();
    return alerts.MessageBox(title, text, kind);
}

// A failure the person is told of: an Error box titled "Error!", in front.
inline void ShowError(Alerts& alerts, const QString& text)
{
    MessageBoxInFront(alerts, ErrorTitle, text, MessageKind::Error);
}

} // namespace tandrel
