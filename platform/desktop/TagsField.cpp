/*
 * A frame that shows tags as chips, each a label with a remove button, followed by a typing line,
 * all placed by a flow layout inside a scroll area that scrolls only vertically. A typed comma,
 * pasted text with commas or Return turns text into chips. Backspace on an empty line or a chip's
 * button removes a chip. The tokens are the chips' stored texts plus any trimmed typed text.
 * TagsChanged follows the person's changes, and SetTagTokens sends none. typed_ keeps the line's
 * last text, so OnTextEdited can tell one typed comma from a paste.
 */
#include "platform/desktop/TagsField.h"

#include "platform/desktop/AccessibleControl.h"
#include "platform/desktop/FlowLayout.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QToolButton>

namespace tandrel {

namespace {

constexpr int Spacing = 4;
constexpr int MinimumInputWidth = 60;

// Chips get a rounded outline in the palette's colours; their remove buttons lose frame and
// padding.
const QString ChipStyle
    = QStringLiteral("#TagChip { background: palette(button); border: 1px solid palette(mid); border-radius: 9px; }"
                     "#RemoveTagButton { border: none; padding: 0px; }");

} // namespace

TagsField::TagsField(QWidget* parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);

    scrollArea_ = new QScrollArea(this);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea_->setWidgetResizable(true);
    scrollArea_->viewport()->setAutoFillBackground(false);
    // The typing line takes the keyboard; the area around it is no stop of its own.
    scrollArea_->setFocusPolicy(Qt::NoFocus);

    content_ = new QWidget;
    content_->setAutoFillBackground(false);
    content_->setStyleSheet(ChipStyle);
    // The filter on the content sends clicks between chips to the typing line.
    content_->installEventFilter(this);
    flow_ = new FlowLayout(content_, Spacing);
    flow_->setContentsMargins(Spacing, Spacing, Spacing, Spacing);

    input_ = new QLineEdit(content_);
    input_->setObjectName(QStringLiteral("TagsInput"));
    input_->setFrame(false);
    input_->installEventFilter(this);
    flow_->addWidget(input_);
    scrollArea_->setWidget(content_);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(scrollArea_);

    // Focus given to the field goes on to the typing line.
    setFocusProxy(input_);
    setFocusPolicy(Qt::StrongFocus);
    connect(input_, &QLineEdit::textEdited, this, &TagsField::OnTextEdited);
    connect(input_, &QLineEdit::returnPressed, this, &TagsField::OnReturnPressed);
    // With no text, the line starts at its minimum width of 60.
    FitInput();
}

// Chip tokens in their order, then the typed text when it is more than blanks, so text not yet
// turned into a chip still counts; duplicates are kept.
QStringList TagsField::TagTokens() const
{
    QStringList tokens;
    for (const QWidget* chip : chips_)
        tokens.append(chip->property("token").toString());
    const QString typed = input_->text().trimmed();
    if (!typed.isEmpty())
        tokens.append(typed);
    return tokens;
}

// Chips are rebuilt from the tokens as given, without trimming or skipping empty ones, and the
// typing line is emptied.
void TagsField::SetTagTokens(const QStringList& tokens)
{
    RemoveAllChips();
    for (const QString& token : tokens)
        AddChip(token);
    SetTypedText(QString());
}

void TagsField::SetReadOnly(bool readOnly)
{
    // Disabling the frame covers the whole field; the remove buttons are hidden too, and chips
    // added later follow the line's read-only state.
    setEnabled(!readOnly);
    input_->setReadOnly(readOnly);
    for (QWidget* chip : chips_)
        chip->findChild<QToolButton*>()->setVisible(!readOnly);
}

void TagsField::AddChip(const QString& text)
{
    auto* chip = new QFrame(content_);
    chip->setObjectName(QStringLiteral("TagChip"));
    // TagTokens reads the token back from this property, not from the label.
    chip->setProperty("token", text);
    auto* layout = new QHBoxLayout(chip);
    layout->setContentsMargins(7, 1, 3, 1);
    layout->setSpacing(2);
    auto* label = new QLabel(text, chip);
    // Plain text, so a tag that looks like markup shows as it was typed.
    label->setTextFormat(Qt::PlainText);
    layout->addWidget(label);
    auto* remove = new QToolButton(chip);
    remove->setObjectName(QStringLiteral("RemoveTagButton"));
    remove->setText(QStringLiteral("\u00d7"));
    // The button takes no keyboard focus, so Tab never stops on it.
    remove->setFocusPolicy(Qt::NoFocus);
    DescribeControl(remove, QStringLiteral("Remove tag %1").arg(text), QStringLiteral("Removes the tag %1").arg(text));
    remove->setCursor(Qt::ArrowCursor);
    remove->setVisible(!input_->isReadOnly());
    layout->addWidget(remove);
    // The chip is only marked for deletion here, so the button that sent the click outlives its
    // own report.
    connect(remove, &QToolButton::clicked, this, [this, chip] {
        RemoveChip(chip);
        Q_EMIT TagsChanged();
    });

    // The chips stand before the typing line.
    flow_->removeWidget(input_);
    flow_->addWidget(chip);
    flow_->addWidget(input_);
    chips_.append(chip);
    // A chip made after the content is shown needs show to appear.
    chip->show();
}

void TagsField::RemoveChip(QWidget* chip)
{
    DiscardChip(chip);
    FitInput();
}

void TagsField::RemoveAllChips()
{
    // Takes chips from the end until none are left; unlike RemoveChip it does not refit the line,
    // which SetTagTokens does after it.
    while (!chips_.isEmpty())
        DiscardChip(chips_.constLast());
}

void TagsField::DiscardChip(QWidget* chip)
{
    chips_.removeOne(chip);
    flow_->removeWidget(chip);
    // The chip's own button may be the one reporting right now, so it goes
    // once that report is over, hidden until then. Taken out of the field
    // instead, it would become a window of its own and take the activation
    // from the main window, whose shortcuts would then stop working.
    chip->hide();
    chip->deleteLater();
}

void TagsField::OnTextEdited(const QString& text)
{
    // Typing a comma after "red" gives "red," against typed_ "red", one longer: chip "red", and
    // the empty last piece leaves an empty line. Pasting "a,b" into an empty line is 3 against 0,
    // not one longer, so both pieces become chips. A comma typed inside "red" gives "re,d": chip
    // "re", with "d" left to type on.
    if (text.contains(QLatin1Char(','))) {
        QStringList pieces = text.split(QLatin1Char(','));
        // One typed comma ends the token before it; pasted text is all tokens.
        const bool typedComma = text.size() == typed_.size() + 1;
        QString rest = typedComma ? pieces.takeLast() : QString();
        for (const QString& piece : std::as_const(pieces)) {
            if (!piece.trimmed().isEmpty())
                AddChip(piece.trimmed());
        }
        // A remainder of only blanks empties the line; any other remainder is kept untrimmed.
        SetTypedText(rest.trimmed().isEmpty() ? QString() : rest);
    } else {
        typed_ = text;
        FitInput();
    }
    // Sent even when no chip was made.
    Q_EMIT TagsChanged();
}

void TagsField::OnReturnPressed()
{
    const QString token = input_->text().trimmed();
    SetTypedText(QString());
    // Return on a line of only blanks just empties it and reports nothing.
    if (token.isEmpty())
        return;
    AddChip(token);
    Q_EMIT TagsChanged();
}

void TagsField::SetTypedText(const QString& text)
{
    input_->setText(text);
    // typed_ follows text set here too, since setText sends no textEdited.
    typed_ = text;
    FitInput();
}

void TagsField::FitInput()
{
    // As wide as the text plus 12 pixels, but never under 60: 30 pixels of text give 60, 80 give
    // 92.
    const int textWidth = input_->fontMetrics().horizontalAdvance(input_->text()) + 12;
    input_->setFixedWidth(qMax(MinimumInputWidth, textWidth));
    // Once the chips have moved, show the line where the typing goes on.
    QMetaObject::invokeMethod(
        this, [this] { scrollArea_->ensureWidgetVisible(input_, 0, Spacing); }, Qt::QueuedConnection);
}

bool TagsField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == input_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Backspace on an empty line removes the last chip, unless the field is read-only;
        // otherwise the key goes on to the line.
        if (key->key() == Qt::Key_Backspace && input_->text().isEmpty() && !chips_.isEmpty() && !input_->isReadOnly()) {
            RemoveChip(chips_.constLast());
            Q_EMIT TagsChanged();
            return true;
        }
    }
    // A click on the content between chips puts the cursor in the typing line, and the click is
    // not consumed.
    if (watched == content_ && event->type() == QEvent::MouseButtonPress && !input_->isReadOnly())
        input_->setFocus(Qt::MouseFocusReason);
    return QFrame::eventFilter(watched, event);
}

} // namespace tandrel
