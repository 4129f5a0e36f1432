#include "platform/desktop/SearchFields.h"

#include "platform/desktop/SymbolIcons.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace tandrel {

namespace {

const QRect DialogFieldFrame(20, 10, 240, 24);

// Escape empties a field that holds a search, as its clear button does. On an
// empty field the key goes on to the window, which may close on it.
class EscapeClearsSearch : public QObject {
    Q_OBJECT
public:
    explicit EscapeClearsSearch(QLineEdit* field)
        : QObject(field)
        , field_(field)
    {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier || field_->text().isEmpty())
            return false;
        // Claimed here, the key reaches the field before any shortcut of the window.
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        field_->clear();
        Q_EMIT field_->textEdited(QString());
        return true;
    }

private:
    QLineEdit* field_;
};

} // namespace

SearchFields::SearchFields() = default;

SearchFields::~SearchFields() = default;

QLineEdit* SearchFields::CreateSearchField(QWidget* content, std::function<void(const QString&)> textChanged)
{
    return CreateSearchField(content, DialogFieldFrame, std::move(textChanged));
}

QLineEdit* SearchFields::CreateSearchField(QWidget* content, const QRect& frame,
                                           std::function<void(const QString&)> textChanged)
{
    if (searchIcon_.isNull())
        searchIcon_ = SymbolIcon(Symbol::MagnifyingGlass);
    auto* field = new QLineEdit(content);
    field->setGeometry(frame);
    field->setPlaceholderText(QStringLiteral("Search"));
    field->setClearButtonEnabled(true);
    field->addAction(searchIcon_, QLineEdit::LeadingPosition);
    new EscapeClearsSearch(field);
    // textEdited follows the person only, and the clear button reports through it too.
    const QMetaObject::Connection handler
        = QObject::connect(field, &QLineEdit::textEdited, field, std::move(textChanged));
    entries_.append({field, handler});
    return field;
}

void SearchFields::RemoveSearchFields()
{
    for (const Entry& entry : std::as_const(entries_)) {
        QObject::disconnect(entry.handler);
        delete entry.field.data();
    }
    entries_.clear();
}

} // namespace tandrel

#include "SearchFields.moc"
