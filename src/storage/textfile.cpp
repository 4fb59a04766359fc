#include "storage/textfile.h"

#include <csignal>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace bingo {

std::optional<std::string> readSmallTextFile(const QString& path)
{
    // A fifo or a device would block or never end; only plain files are read.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray data = file.read(kMaxTextFileBytes + 1);
    if (file.error() != QFileDevice::NoError || data.size() > kMaxTextFileBytes)
        return std::nullopt;
    return data.toStdString();
}

bool replaceTextFile(const QString& path, const std::string& bytes)
{
    if (path.isEmpty())
        return false;
    QSaveFile file(path);
    // Unbuffered, so that a short write (disk full, size limit) shows in the
    // count written: a buffered flush drops the rest silently and commits.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const auto size = static_cast<qint64>(bytes.size());
    // Without a commit the file written aside is discarded and the old one stays.
    if (file.write(bytes.data(), size) != size)
        return false;
    return file.commit();
}

void survivePastFileSizeLimit()
{
    // The default action of SIGXFSZ ends the process with every card and
    // mark; ignored, the write returns short with EFBIG and is checked.
    std::signal(SIGXFSZ, SIG_IGN);
}

QString pathFromLocalBytes(const std::string& bytes)
{
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

} // namespace bingo
