#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace tandrel {

// The editor's fields that a save stores, as they stood after the last load
// or save of its task; a difference from them is an edit not yet saved. The
// status and the priority are not among them: choosing one stores it at once.
struct EditorFields {
    QString title;
    QString details;
    QString link;
    QStringList tags;
    QDate dueDay;
    friend bool operator==(const EditorFields&, const EditorFields&) = default;
};

} // namespace tandrel
