/*
 * Builds search line edits on demand and keeps each one with its text handler, so that all of them
 * can be torn down together. Every field shares one magnifying-glass icon, which is made on first
 * use.
 */
#include "platform/SearchFields.h"

#include "platform/SymbolIcons.h"

#include <QLineEdit>

namespace tandrel {

namespace {
// The frame of a field in a dialog's content, used when the caller gives none.
const QRect DialogFieldFrame(20, 10, 240, 24);
}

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
    // textEdited follows the person only, and the clear button reports through it too.
    const QMetaObject::Connection handler
        = QObject::connect(field, &QLineEdit::textEdited, field, std::move(textChanged));
    // Keeping the connection lets the handler be cut before the field is deleted.
    entries_.append({field, handler});
    return field;
}

void SearchFields::RemoveSearchFields()
{
    for (const Entry& entry : std::as_const(entries_)) {
        QObject::disconnect(entry.handler);
        delete entry.field.data();
    }
    // The list is emptied so that a later call does not touch the deleted fields again.
    entries_.clear();
}

} // namespace tandrel
