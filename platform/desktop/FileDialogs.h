#pragma once

#include <QString>

class QWidget;

namespace tandrel {

// "CSV Files|*.csv|All Files|*.*" as Qt writes file-type choices:
// "CSV Files (*.csv);;All Files (*)". A label without a pattern is dropped.
QString QtNameFilters(const QString& filter);

// Modal file dialogs over parent; empty text when the person cancels.
QString ShowOpenFileDialog(QWidget* parent, const QString& title, const QString& filter);
// Starts in the person's documents folder with defaultName filled in. The
// dialog asks before it replaces an existing file.
QString ShowSaveFileDialog(QWidget* parent, const QString& title, const QString& defaultName, const QString& filter);

} // namespace tandrel
