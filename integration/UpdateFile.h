#pragma once

#include <ProgramVersion.h>

#include <QByteArray>
#include <QString>

#include <optional>

namespace tandrel {

// The version this program is, compared as text, never as a number.
inline const QString AppVersion = QString::fromLatin1(ProgramVersion);

// What the maker's update-information file announces.
struct UpdateFile {
    // The second space-separated field of line 1; empty when there is none.
    QString offeredVersion;
    // Lines 2 to the last that are not empty after trimming, each followed by a line feed.
    QString notes;
    friend bool operator==(const UpdateFile&, const UpdateFile&) = default;
};

// Reads the body as UTF-8, split at each line feed, every line trimmed of
// spaces only (a carriage return stays part of its line). Nothing when line 1
// does not begin with "Tandrel" at its very first character.
std::optional<UpdateFile> ParseUpdateFile(const QByteArray& body);

} // namespace tandrel
