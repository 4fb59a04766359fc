// The card's size: which one a desktop font calls for, and the card's own
// preferences file that keeps it, an INI file as QSettings reads and writes it.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <optional>
#include <string>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "support/qtfiles.h"
#include "ui/card/cardsize.h"

namespace bingo::test {
namespace {

TEST(CardSize, TheSizeNearestTheDesktopsFont)
{
    const struct {
        const char* name;
        double points;
        int percent;
    } rows[] = {
        {"a usual desktop", 9, 100},     {"a usual desktop's larger font", 10, 100},
        {"just short of large", 12.9, 100}, {"large", 13, 150},
        {"16 pt", 16, 150},              {"just short of very large", 17.9, 150},
        {"very large", 18, 200},         {"larger still", 28, 200},
        {"a font sized in pixels only", -1, 100}, {"no font known", 0, 100},
    };
    for (const auto& row : rows)
        EXPECT_EQ(cardSizeForFont(row.points), row.percent) << row.name;
}

class CardPreferencesTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath("config/BingoQivCard-card.conf");
};

// What the card keeps, QSettings reads; what QSettings keeps, the card reads.
TEST_F(CardPreferencesTest, AChosenSizeIsKeptInAFileQSettingsReadsAndWrites)
{
    // A file for each: QSettings keeps what it read of a file for as long as the file looks unchanged.
    for (const int percent : kCardSizes) {
        SCOPED_TRACE(percent);
        const QString file = dir.filePath(QStringLiteral("%1/BingoQivCard-card.conf").arg(percent));
        CardPreferences(file).setSize(percent);
        EXPECT_EQ(CardPreferences(file).size(), percent);
        EXPECT_EQ(QSettings(file, QSettings::IniFormat).value("card/size").toInt(), percent);
    }
    {
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue("card/size", 150);
        settings.setValue("other/key", "kept");
    }
    CardPreferences preferences(path);
    EXPECT_EQ(preferences.size(), 150);
    preferences.setSize(200);
    EXPECT_FALSE(preferences.writeFailed());
    EXPECT_EQ(QSettings(path, QSettings::IniFormat).value("other/key").toString(), "kept");
}

TEST_F(CardPreferencesTest, OnlyTheThreeSizesCount)
{
    const struct {
        const char* name;
        std::string bytes;
        std::optional<int> size;
    } rows[] = {
        {"no file", "", std::nullopt},
        {"a size kept", "[card]\nsize=150\n", 150},
        {"a size between", "[card]\nsize=175\n", std::nullopt},
        {"a size with its unit", "[card]\nsize=150 %\n", std::nullopt},
        {"a word", "[card]\nsize=large\n", std::nullopt},
        {"the key outside its section", "size=200\n", std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QFile::remove(path);
        if (!row.bytes.empty()) {
            ASSERT_TRUE(QDir().mkpath(dir.filePath("config")));
            putFile(path, row.bytes);
        }
        EXPECT_EQ(CardPreferences(path).size(), row.size);
    }
    CardPreferences preferences(path);
    preferences.setSize(125);
    EXPECT_EQ(CardPreferences(path).size(), std::nullopt) << "a size the card does not come in is not kept";
}

// It is read before the toolkit starts: nothing may hold the card up there,
// and nothing that is not a file of the card's is written over.
TEST_F(CardPreferencesTest, AFifoOrAFolderIsNeitherWaitedOnNorWrittenOver)
{
    const struct {
        const char* name;
        std::function<bool(const QString&)> make;
    } rows[] = {
        {"a fifo", [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; }},
        {"a folder", [](const QString& p) { return QDir().mkpath(p); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir here;
        const QString file = here.filePath("BingoQivCard-card.conf");
        ASSERT_TRUE(row.make(file));
        CardPreferences preferences(file);
        EXPECT_EQ(preferences.size(), std::nullopt);
        preferences.setSize(150);
        EXPECT_TRUE(preferences.writeFailed());
        EXPECT_EQ(CardPreferences(file).size(), std::nullopt);
    }
}

} // namespace
} // namespace bingo::test
