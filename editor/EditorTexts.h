#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace tandrel {

inline constexpr int MaxDetailsLength = 4096;

// A glyph of the private-use planes that older versions put into titles.
inline const QString PrivateGlyph = QStringLiteral(u"\U001003A7");
// The mark older versions put on a title until the task was first saved.
inline const QString NewMarker = QStringLiteral("[NEW]");

// A stored title as the editor shows it: priority icons removed, trimmed.
QString EditorTitle(const QString& storedTitle);

// The title field's text as a save stores it: icons and the [NEW] marker removed, trimmed.
QString SavedTitle(const QString& shownTitle);

// The day the due-date picker shows for a stored due date: 2038-01-01 for
// none; nothing for a text that is no day, which leaves the picker as it was.
std::optional<QDate> DueDayShownFor(const QString& storedDueDate);

// "Details\n(4,096 chars)": the characters left for a details text of this length.
QString DetailsCounter(qsizetype detailsLength);

// "No file attached", or the paperclip and "Attachment: " before the file name.
QString AttachmentLine(const QString& attachmentFilename);

} // namespace tandrel
