// Card set and settings files that are no files of ours: a folder, a file
// whose read fails, an empty file, binary bytes, a file of 100 MB, and a
// symbolic link to each. The program says so where the player asked for the
// file, keeps its cards and its period, and leaves the file alone.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "model/cardmodel.h"
#include "support/wiredcard.h"
#include "app/cardsetmenu.h"
#include "storage/cardsetfile.h"
#include "app/startupperiod.h"
#include "storage/settingsfile.h"
#include "storage/textfile.h"
#include "support/fakes.h"
#include "support/qtfiles.h"
#include "support/cardmodellayout.h"

namespace bingo::test {
namespace {

// Reading it fails with an input/output error even for root, as a failing
// disk would: a file mode cannot stop root from reading, this can.
const QString kUnreadableFile = QStringLiteral("/proc/self/mem");

const std::string kBinary = [] {
    const char bytes[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR,\"\xff\xd8\"\0\x01,\xa6\xa4";
    return std::string(bytes, sizeof bytes - 1);
}();
constexpr qint64 kHugeSize = 100LL * 1024 * 1024;

// Makes a file or folder of one kind at `path` (the unreadable kind exists
// already) and gives the path that names it.
struct FileKind {
    const char* name;
    std::function<QString(const QString& path, const std::string& goodLine)> make;
};

const FileKind kKinds[] = {
    {"a folder",
     [](const QString& path, const std::string&) {
         QDir().mkpath(path);
         return path;
     }},
    {"a file whose read fails", [](const QString&, const std::string&) { return kUnreadableFile; }},
    {"an empty file",
     [](const QString& path, const std::string&) {
         putFile(path, "");
         return path;
     }},
    {"binary bytes",
     [](const QString& path, const std::string&) {
         putFile(path, kBinary);
         return path;
     }},
    {"a good line in a file of 100 MB",
     [](const QString& path, const std::string& goodLine) {
         putFile(path, goodLine);
         QFile(path).resize(kHugeSize); // sparse: nothing is written
         return path;
     }},
};

// What the player would find at the path afterwards.
std::string describe(const QString& path)
{
    const QFileInfo info(path);
    std::string s = info.isSymLink() ? "a link to " + info.symLinkTarget().toStdString() + ", " : "";
    if (info.isDir())
        return s + "a folder";
    if (!info.exists())
        return s + "nothing";
    s += "a file of " + std::to_string(info.size()) + " bytes";
    if (info.size() < 4096)
        s += ": " + fileBytes(path);
    return s;
}

std::string cardsetLine(const std::string& text) { return "1,\"" + text + "\"\r\n"; }

// ------------------------------------------------------------- card sets

class BadCardsetFile : public ::testing::Test, protected CardRig {
protected:
    QTemporaryDir dir;
    const std::string goodLine = cardsetLine(std::string(500, '4'));

    BadCardsetFile()
    {
        model.ResetCardTallies();
        cardsOf(model).dealAll();
        model.cardRegistered(1);
        model.ToggleCell(1, 1);
    }

    std::string cards() const
    {
        std::string s = CardsetText(model.cards());
        for (int card = 1; card <= kCardCount; ++card)
            for (int cell = 1; cell <= kCellCount; ++cell)
                s += std::to_string(static_cast<int>(model.cards().mark(card, cell)));
        return s;
    }

    void expectRefused(const QString& path, const std::string& what)
    {
        const std::string before = cards();
        const std::string file = describe(path);
        dialogs.messages.clear();
        dialogs.fileAnswers.push_back(QFile::encodeName(path).toStdString());

        LoadCardsetFile(model, dialogs);

        ASSERT_EQ(dialogs.messages.size(), 1u) << what;
        EXPECT_EQ(dialogs.messages[0].text, "File isn't reconized as a valid Bingo Qiv (Card) File") << what;
        EXPECT_EQ(dialogs.messages[0].title, "File Error") << what;
        EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Critical) << what;
        EXPECT_EQ(cards(), before) << what;
        EXPECT_EQ(describe(path), file) << what;
    }
};

TEST_F(BadCardsetFile, EachKindAndALinkToItIsRefusedAndLeftAsItWas)
{
    ASSERT_TRUE(dir.isValid());
    int n = 0;
    for (const auto& kind : kKinds) {
        const QString target = kind.make(dir.filePath(QString("kind%1.Qiv").arg(++n)), goodLine);
        expectRefused(target, kind.name);
        const QString link = dir.filePath(QString("link%1.Qiv").arg(n));
        ASSERT_TRUE(QFile::link(target, link)) << kind.name;
        expectRefused(link, std::string("a link to ") + kind.name);
    }

    // The same cards take a good file at once afterwards (the player agrees
    // to new numbers on the registered card 1).
    putFile(dir.filePath("good.Qiv"), goodLine);
    dialogs.messages.clear();
    dialogs.yesNoAnswers = {true};
    dialogs.fileAnswers.push_back(QFile::encodeName(dir.filePath("good.Qiv")).toStdString());
    LoadCardsetFile(model, dialogs);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(CardsetText(model.cards()), std::string(500, '4'));
}

// -------------------------------------------------------------- settings

class BadSettingsFile : public ::testing::Test {
protected:
    ScopedConfigHome home;
    FakeDialogs dialogs;
    QTemporaryDir elsewhere; // targets of the links
    const std::string goodLine = "1,\"750\"\r\n";

    void SetUp() override
    {
        ASSERT_TRUE(elsewhere.isValid());
        ASSERT_TRUE(QDir().mkpath(home.folder()));
    }

    // Start-up keeps 500 ms without welcoming the player as new (the file is
    // there) and without writing over it.
    void expectDefaultAndUntouched(const std::string& what)
    {
        const std::string file = describe(home.settingsFile());
        dialogs.messages.clear();
        EXPECT_EQ(startupPeriod(dialogs), 500) << what;
        EXPECT_TRUE(dialogs.messages.empty()) << what;
        EXPECT_EQ(describe(home.settingsFile()), file) << what;
    }

    void removeSettings()
    {
        const QString path = home.settingsFile();
        if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
};

TEST_F(BadSettingsFile, EachKindAndALinkToItKeepsTheDefaultPeriod)
{
    int n = 0;
    for (const auto& kind : kKinds) {
        // The unreadable kind can only stand here through a link.
        removeSettings();
        if (kind.make(home.settingsFile(), goodLine) == home.settingsFile())
            expectDefaultAndUntouched(kind.name);

        removeSettings();
        const QString target = kind.make(elsewhere.filePath(QString("kind%1").arg(++n)), goodLine);
        ASSERT_TRUE(QFile::link(target, home.settingsFile())) << kind.name;
        expectDefaultAndUntouched(std::string("a link to ") + kind.name);
    }

    // The same folder takes a good file at once afterwards.
    removeSettings();
    putFile(home.settingsFile(), goodLine);
    EXPECT_EQ(startupPeriod(dialogs), 750);
}

TEST_F(BadSettingsFile, AFolderOrALinkToOneCannotBeWrittenOverAndStays)
{
    const QString folder = elsewhere.filePath("folder");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const bool viaLink : {false, true}) {
        removeSettings();
        if (viaLink)
            ASSERT_TRUE(QFile::link(folder, home.settingsFile()));
        else
            ASSERT_TRUE(QDir().mkpath(home.settingsFile()));
        const std::string before = describe(home.settingsFile());
        EXPECT_FALSE(writeStoredPeriodText("750")) << (viaLink ? "a link to a folder" : "a folder");
        EXPECT_EQ(describe(home.settingsFile()), before);
        EXPECT_TRUE(QDir(folder).isEmpty());
    }
}

// ------------------------------------------------- without read permission

TEST(UnreadableFiles, AFileOfModeZeroIsRefusedLikeOneWhoseReadFails)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("locked.Qiv");
    putFile(path, cardsetLine(std::string(500, '4')));
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions{}));
    QFile probe(path);
    if (probe.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "this user reads files of mode 000 (root does); the read that fails on "
                     << kUnreadableFile.toStdString() << " stands in for an unreadable file above";

    FakeLibrary library;
    FakeDialogs dialogs;
    FixedClock clock;
    test::WiredCard wired{library, clock};
    CardModel& model = wired.model;
    cardsOf(model).dealAll();
    const std::string before = CardsetText(model.cards());
    dialogs.fileAnswers.push_back(QFile::encodeName(path).toStdString());
    LoadCardsetFile(model, dialogs);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, "File Error");
    EXPECT_EQ(CardsetText(model.cards()), before);

    ScopedConfigHome home;
    ASSERT_TRUE(QDir().mkpath(home.folder()));
    putFile(home.settingsFile(), "1,\"750\"\r\n");
    ASSERT_TRUE(QFile::setPermissions(home.settingsFile(), QFileDevice::Permissions{}));
    dialogs.messages.clear();
    EXPECT_EQ(startupPeriod(dialogs), 500);
    EXPECT_TRUE(dialogs.messages.empty());
}

} // namespace
} // namespace bingo::test

namespace bingo::test {
namespace {

// A write past the process's file-size limit is a failed write, never the end
// of the program; each case runs in a child so the limit and the signal stay there.
TEST(FileSizeLimit, AWritePastTheLimitFailsAndLeavesTheOldFileWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("BingoQivCard");
    putFile(path, "1,\"750\"\r\n");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        survivePastFileSizeLimit();
        rlimit small{};
        ::getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = 4;
        ::setrlimit(RLIMIT_FSIZE, &small);
        const bool written = replaceTextFile(path, "1,\"2500\"\r\n");
        ::_exit(written ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the write past the limit ended the process";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write was reported as done";
    EXPECT_EQ(fileBytes(path), "1,\"750\"\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"BingoQivCard"});
}

} // namespace
} // namespace bingo::test
