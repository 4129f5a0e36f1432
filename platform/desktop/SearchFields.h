#pragma once

#include <QIcon>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QRect>

#include <functional>

class QLineEdit;
class QString;
class QWidget;

namespace tandrel {

// The search fields of every window, made in one way and torn down together
// at shutdown: a line with a search mark and a clear button whose every edit,
// clearing included (by the button or by Escape), goes to its window's handler.
class SearchFields {
public:
    SearchFields();
    ~SearchFields();
    SearchFields(const SearchFields&) = delete;
    SearchFields& operator=(const SearchFields&) = delete;

    // A field at the top left of the content, where the dialogs keep it.
    QLineEdit* CreateSearchField(QWidget* content, std::function<void(const QString&)> textChanged);
    QLineEdit* CreateSearchField(QWidget* content, const QRect& frame, std::function<void(const QString&)> textChanged);

    // Stops every handler and removes the fields whose windows still exist.
    void RemoveSearchFields();

private:
    struct Entry {
        QPointer<QLineEdit> field;
        QMetaObject::Connection handler;
    };

    QIcon searchIcon_;
    QList<Entry> entries_;
};

} // namespace tandrel
