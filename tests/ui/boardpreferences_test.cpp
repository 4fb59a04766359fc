// The board's preferences file when it is no file of ours: a fifo, a folder, a
// huge file, a file or folder that cannot be written.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "support/qtfiles.h"
#include "ui/board/boardpreferences.h"

namespace bingo::test {
namespace {

// Well-formed preferences that differ from every default: board open, sound and notifications both
// off.
const std::string kGoodLines = "[board]\nopen=true\n\n[alerts]\nsound=false\nnotifications=false\n";

// Folds the four readings into one string so one comparison checks them all; "placed" appears only
// when a geometry was stored.
std::string defaultsOrRead(const BoardPreferences& p)
{
    return std::string(p.open() ? "open" : "closed") + (p.sound() ? ", sound" : ", quiet") +
           (p.notifications() ? ", notifies" : ", silent") + (p.geometry().isEmpty() ? "" : ", placed");
}

struct Kind {
    const char* name;
    std::function<void(const QString& path)> make;
    bool writable; // a change replaces it
};

TEST(BoardPreferences, OnlyASmallRegularFileIsReadAndNothingElseIsWaitedOnOrWrittenOver)
{
    // Each kind puts something at the preferences path that must not be read: the defaults stay,
    // and only the kinds marked writable are replaced by the next change.
    const Kind kinds[] = {
        {"a fifo", [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); },
         false},
        {"a folder", [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); }, false},
        {"good lines at the head of a file of 200 MB",
         [](const QString& path) {
             putFile(path, kGoodLines);
             ASSERT_TRUE(QFile(path).resize(200LL * 1024 * 1024)); // sparse: nothing is written
         },
         true},
        {"good lines past 4 KiB",
         [](const QString& path) { putFile(path, std::string(4096, '\n') + kGoodLines); }, true},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath("BingoQivCard-board.conf");
        kind.make(path);
        // Taken before construction so the kind of entry can be compared after the write.
        const QFileInfo before(path);

        BoardPreferences preferences(path); // a fifo read as a file would never come back
        // Defaults are expected for every kind, including the two files whose good lines sit at
        // the head of a huge file or past the first 4 KiB.
        EXPECT_EQ(defaultsOrRead(preferences), "closed, sound, notifies");

        preferences.setSound(false);
        // Only the two regular files can be replaced; the fifo and the folder make the write fail.
        EXPECT_EQ(preferences.writeFailed(), !kind.writable);
        EXPECT_FALSE(preferences.sound()) << "kept until the program ends";
        const QFileInfo after(path);
        if (kind.writable) {
            EXPECT_EQ(BoardPreferences(path).sound(), false);
            // The replacement is a small file again, not the 200 MB one with the change added to
            // it.
            EXPECT_LT(after.size(), 4096);
        } else {
            // A failed write must leave a folder a folder and a fifo no regular file.
            EXPECT_EQ(after.isDir(), before.isDir());
            EXPECT_EQ(after.isFile(), before.isFile());
        }
    }

    // A good file is read, and what the board keeps is read back.
    QTemporaryDir dir;
    const QString path = dir.filePath("BingoQivCard-board.conf");
    putFile(path, kGoodLines);
    BoardPreferences preferences(path);
    EXPECT_EQ(defaultsOrRead(preferences), "open, quiet, silent");
    // A geometry that is not text is stored, then read back by a fresh instance from the file.
    preferences.setGeometry(QByteArray("\x01\xd9\xd0\xcb\x00\x03", 6));
    EXPECT_EQ(BoardPreferences(path).geometry(), QByteArray("\x01\xd9\xd0\xcb\x00\x03", 6));
    EXPECT_FALSE(preferences.writeFailed());
}

// Runs `check` as an ordinary user: root writes over read-only files. Its exit code, or -1.
int asOrdinaryUser(const std::function<int()>& check)
{
    // Without root the check runs in this process; as root it runs in a forked child, whose exit
    // code carries the result.
    if (::geteuid() != 0)
        return check();
    const pid_t child = ::fork();
    if (child == 0) {
        // The group is changed before the user, since after setuid the child could no longer
        // change it; either failure exits with 100.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(100);
        ::_exit(check());
    }
    int status = 0;
    // A failed fork, a failed wait or a child that did not exit normally all come back as -1.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

TEST(BoardPreferences, AReadOnlyFileOrFolderIsReadAndTheFailedWriteIsKnown)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The temporary folder is opened to everyone so the child, running as another user, can reach
    // both subfolders.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QString readOnlyFile = dir.filePath("file/BingoQivCard-board.conf");
    const QString inReadOnlyFolder = dir.filePath("folder/BingoQivCard-board.conf");
    // Two cases: a read-only file in a writable folder, and a writable file in a read-only folder.
    for (const QString& path : {readOnlyFile, inReadOnlyFolder}) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        putFile(path, kGoodLines);
        ::chmod(QFile::encodeName(path).constData(), 0644);
    }
    ::chmod(QFile::encodeName(readOnlyFile).constData(), 0444);
    ::chmod(QFile::encodeName(QFileInfo(readOnlyFile).absolutePath()).constData(), 0777);
    ::chmod(QFile::encodeName(QFileInfo(inReadOnlyFolder).absolutePath()).constData(), 0555);

    for (const QString& path : {readOnlyFile, inReadOnlyFolder}) {
        SCOPED_TRACE(path.toStdString());
        // The lambda returns a code for the first check that fails, since gtest expectations made
        // inside a forked child would not reach the parent's results.
        const int result = asOrdinaryUser([&path] {
            BoardPreferences preferences(path);
            if (defaultsOrRead(preferences) != "open, quiet, silent")
                return 1;
            preferences.setOpen(false);
            if (!preferences.writeFailed())
                return 2;
            // The refused change is still held in memory, so open() must read false.
            return preferences.open() ? 3 : 0;
        });
        EXPECT_EQ(result, 0) << "1: not read, 2: the failed write went unnoticed, 3: the change was lost";
        // Neither file's bytes may change after the refused write.
        EXPECT_EQ(fileBytes(path), kGoodLines);
    }
}

} // namespace
} // namespace bingo::test
