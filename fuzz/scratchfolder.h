#pragma once

// A temporary folder for the targets that go through real files. A memory
// file system, where there is one, makes each input's file ten times cheaper
// to write than a disk does, and the fuzzer writes one per input.

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

namespace bingo::fuzz {

inline QString scratchFolderTemplate()
{
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    const QString base = memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
    return base + QStringLiteral("/bingo-fuzz-XXXXXX");
}

} // namespace bingo::fuzz
