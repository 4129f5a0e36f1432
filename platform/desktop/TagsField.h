#pragma once

#include <QFrame>
#include <QStringList>

class QLineEdit;
class QScrollArea;

namespace tandrel {

class FlowLayout;

// A field of tag tokens: each token a rounded chip with its own remove
// button, followed by a line for typing. Typed text becomes a token on a comma
// or Return; Backspace in the empty line removes the last token. The chips
// wrap and the field scrolls when they do not fit. It knows no limits: whoever
// listens to TagsChanged applies them through SetTagTokens.
class TagsField : public QFrame {
    Q_OBJECT
public:
    explicit TagsField(QWidget* parent);

    // The tokens in order, then the typed text (trimmed) when there is any.
    QStringList TagTokens() const;
    // Replaces every token and clears the typed text; reports nothing.
    void SetTagTokens(const QStringList& tokens);
    // Read-only: disabled, and neither typing nor removing is possible.
    void SetReadOnly(bool readOnly);

Q_SIGNALS:
    // A person changed the tokens or the typed text.
    void TagsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddChip(const QString& text);
    void RemoveChip(QWidget* chip);
    // Fits nothing: the field is filled anew and fitted once after that.
    void RemoveAllChips();
    // Takes the chip out, leaving the typing line as it stands.
    void DiscardChip(QWidget* chip);
    void OnTextEdited(const QString& text);
    void OnReturnPressed();
    void SetTypedText(const QString& text);
    void FitInput();

    QScrollArea* scrollArea_ = nullptr;
    QWidget* content_ = nullptr;
    FlowLayout* flow_ = nullptr;
    QLineEdit* input_ = nullptr;
    QList<QWidget*> chips_;
    // The line's text as last seen, to tell a typed comma from pasted text.
    QString typed_;
};

} // namespace tandrel
