#include "platform/desktop/FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QStringList>

namespace tandrel {

QString QtNameFilters(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList choices;
    for (qsizetype label = 0; label + 1 < parts.size(); label += 2) {
        // Qt separates several patterns with spaces where the other form uses semicolons.
        QStringList patterns = parts[label + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // "*.*" means every file; on Linux it would hide the files without a dot in their names.
        for (QString& pattern : patterns) {
            if (pattern == QLatin1String("*.*"))
                pattern = QStringLiteral("*");
        }
        choices.append(parts[label] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
    }
    return choices.join(QStringLiteral(";;"));
}

QString ShowOpenFileDialog(QWidget* parent, const QString& title, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, title, QDir::homePath(), QtNameFilters(filter));
}

QString ShowSaveFileDialog(QWidget* parent, const QString& title, const QString& defaultName, const QString& filter)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QFileDialog::getSaveFileName(parent, title, QDir(folder).filePath(defaultName), QtNameFilters(filter));
}

} // namespace tandrel
