#pragma once

#include <QString>

#include <optional>
#include <string>

namespace bingo {

constexpr const char* kFileErrorTitle = "File Error";

// Far above any file the program writes (a cardset is 506 bytes): a larger
// file is not one of ours and is not read at all.
constexpr qint64 kMaxTextFileBytes = 4096;

// The bytes of a regular file of at most kMaxTextFileBytes; nothing when it is
// missing, not a regular file, unreadable or larger.
std::optional<std::string> readSmallTextFile(const QString& path);

// Replaces the file whole or leaves it as it was (written aside, then renamed
// over it). False when it could not be written.
bool replaceTextFile(const QString& path, const std::string& bytes);

// Removes what a replaceTextFile of `path` killed midway left in the file's
// folder: the temporary file it writes aside, named as Qt names them, the
// file's name, a dot and six letters ("BingoQivCard.aBcDeF"). Only regular
// files of the program's own user, and no larger than the file it stands for
// may be, are removed; anything else, of whatever name, is left alone.
void removeLeftoverSaves(const QString& path);

// Lets a write that runs into the process's file-size limit fail as a short
// write (reported like any failed write) instead of killing the program.
void survivePastFileSizeLimit();

// A path from the file dialogs: the platform's file-name bytes.
QString pathFromLocalBytes(const std::string& bytes);

} // namespace bingo
