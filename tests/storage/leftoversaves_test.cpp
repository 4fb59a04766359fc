// What a save killed midway leaves beside the program's files, and what
// merely looks like it.

#include <gtest/gtest.h>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <set>
#include <string>

#include "storage/textfile.h"
#include "support/qtfiles.h"

namespace bingo::test {
namespace {

std::set<std::string> namesIn(const QDir& dir)
{
    std::set<std::string> names;
    for (const QString& n : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        names.insert(n.toStdString());
    return names;
}

// A file of the name Qt gives the file it writes aside for `path`.
QString leftoverOf(const QString& path)
{
    QTemporaryFile aside(path); // no placeholder in the name: Qt adds its own, as when saving
    aside.setAutoRemove(false);
    if (!aside.open())
        return {};
    aside.write("1,\"500\"\r\n");
    return aside.fileName();
}

TEST(LeftoverSaves, OnlyTheFilesAKilledSaveOfOurFileLeftAreRemoved)
{
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const QDir dir(temporary.path());
    const QString settings = dir.filePath("BingoQivCard");
    const QString board = dir.filePath("BingoQivCard-board.conf");
    putFile(settings, "1,\"500\"\r\n");
    putFile(board, "[board]\nopen=true\n");
    const QString settingsLeftover = leftoverOf(settings);
    const QString boardLeftover = leftoverOf(board);
    ASSERT_FALSE(settingsLeftover.isEmpty());
    ASSERT_FALSE(boardLeftover.isEmpty());
    putFile(dir.filePath("BingoQivCard.aBcDeF"), ""); // killed before a byte was written

    // Named like them, but not theirs.
    const std::set<std::string> others = {
        "BingoQivCard",              "BingoQivCard-board.conf",   "BingoQivCard.bak",
        "BingoQivCard.aBcDeFg",      "BingoQivCard.aBc1eF",       "BingoQivCard.aBcDe",
        "BingoQivCardX.aBcDeF",      "xBingoQivCard.aBcDeF",      "BingoQivCard-board.conf.lock",
        "BingoQivCard.conf.aBcDeF",  "OtherProgram.aBcDeF",       "BingoQivCard.FoLdEr",
        "BingoQivCard.LiNkEd",       "BingoQivCard.HuGeFi",       "BingoQivCard.qwe\xC3\xA9rt",
    };
    for (const std::string& name : others) {
        const QString path = dir.filePath(QString::fromStdString(name));
        if (name == "BingoQivCard.FoLdEr")
            ASSERT_TRUE(dir.mkdir(QString::fromStdString(name)));
        else if (name == "BingoQivCard.LiNkEd")
            ASSERT_TRUE(QFile::link(settingsLeftover, path)); // a link is not a file we wrote
        else if (!QFile::exists(path))
            putFile(path, "someone else's");
        if (name == "BingoQivCard.HuGeFi") {
            ASSERT_TRUE(QFile(path).resize(1024 * 1024)); // larger than any file of ours can be
        }
    }
    const std::string settingsBytes = fileBytes(settings);

    removeLeftoverSaves(settings);
    removeLeftoverSaves(board);

    EXPECT_EQ(namesIn(dir), others);
    EXPECT_EQ(fileBytes(settings), settingsBytes);
}

TEST(LeftoverSaves, AFolderWithoutLeftoversOrWithoutTheFileIsLeftAsItIs)
{
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const QDir dir(temporary.path());
    putFile(dir.filePath("BingoQivCard.qwerty"), "x");
    removeLeftoverSaves(dir.filePath("nothing/BingoQivCard")); // a folder that does not exist
    removeLeftoverSaves(QString());
    EXPECT_EQ(namesIn(dir), std::set<std::string>{"BingoQivCard.qwerty"});
}

} // namespace
} // namespace bingo::test
