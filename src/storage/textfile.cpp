#include "storage/textfile.h"

#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace bingo {

std::optional<std::string> readSmallTextFile(const QString& path)
{
    // A fifo or a device would block or never end; only plain files are read.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return std::nullopt;
    // Opened without waiting and checked again once open: a fifo put in its
    // place since the look above is never waited on.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > kMaxTextFileBytes) {
        ::close(fd);
        return std::nullopt;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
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

void removeLeftoverSaves(const QString& path)
{
    if (path.isEmpty())
        return;
    const QFileInfo file(path);
    const QDir folder = file.absoluteDir();
    const QString name = file.fileName();
    // What a save leaves aside: the name, a dot and six letters (QSaveFile's
    // temporary name). Read by hand: a pattern engine is a lot to load at start-up for this.
    const auto leftover = [&name](const QString& candidate) {
        if (candidate.size() != name.size() + 7 || !candidate.startsWith(name) || candidate[name.size()] != u'.')
            return false;
        for (qsizetype i = name.size() + 1; i < candidate.size(); ++i) {
            const char16_t c = candidate[i].unicode();
            if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
                return false;
        }
        return true;
    };
    const QStringList candidates = folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& candidate : candidates) {
        if (!leftover(candidate))
            continue;
        const QByteArray full = QFile::encodeName(folder.filePath(candidate));
        struct stat status {};
        if (::lstat(full.constData(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid() ||
            status.st_size > kMaxTextFileBytes)
            continue;
        ::unlink(full.constData());
    }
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
