/*
 * Drives the startup period kept in a one-line settings file under a private XDG_CONFIG_HOME. On a
 * first run, startupPeriod greets once and writes a default; otherwise it applies a stored value
 * and leaves the existing file untouched. readStoredPeriodText and writeStoredPeriodText carry the
 * text exactly as typed, and acceptedPeriod decides which typed texts count as a period. Each
 * fixture gets its own configuration folder, which only store or the code under test creates.
 */
#include <gtest/gtest.h>

#include <QDir>

#include <optional>
#include <string>

#include "app/startupperiod.h"
#include "storage/settingsfile.h"
#include "support/fakes.h"
#include "support/qtfiles.h"

namespace bingo::test {
namespace {

const char* const kWelcome =
    "Thank You for choosing Bingo Qiv Card.\n\n"
    "The card is setup ready to use immediately.\n\n"
    "Important Card Configuration Note:\n"
    " You can configure the speed the card communicates with WorldsAway.  To access this press Options | Setup.\n"
    "***If you experience any problems when using the card try changing this figure***\n\n"
    "Again, thanks for using this card, you won't see this message again when loading the card.  If you have "
    "any problems, contact Keeper Zol in-world, or email bingoqivcard@users.noreply.github.com.\n"
    "Press OK to continue.";

class SettingsFileTest : public ::testing::Test {
protected:
    ScopedConfigHome home;
    FakeDialogs dialogs;

    QString configHome() const { return home.folder(); }
    QString settingsPath() const { return home.settingsFile(); }
    // ScopedConfigHome only names the folder, so it is made here first; without it putFile could
    // not open the path and would write nothing.
    void store(const std::string& bytes)
    {
        QDir().mkpath(configHome());
        putFile(settingsPath(), bytes);
    }
};

TEST_F(SettingsFileTest, TheFileLivesInTheUsersConfigurationFolder)
{
    EXPECT_EQ(settingsFilePath(), settingsPath());
}

TEST_F(SettingsFileTest, AFirstRunGreetsOnceAndWritesTheDefaultLine)
{
    // With no file present, the default 500 is returned and exactly one information message is
    // shown.
    EXPECT_EQ(startupPeriod(dialogs), 500);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, kWelcome);
    EXPECT_EQ(dialogs.messages[0].title, "Welcome to Bingo Qiv Card!");
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Information);
    // The default must be written as exactly these bytes.
    EXPECT_EQ(fileBytes(settingsPath()), std::string("\x31\x2C\x22\x35\x30\x30\x22\x0D\x0A"));

    // The second start finds the file the first one wrote, so no further greeting is added.
    EXPECT_EQ(startupPeriod(dialogs), 500);
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(SettingsFileTest, AStoredPeriodIsAppliedAtStartAndTheFileIsLeftAlone)
{
    struct Row {
        const char* name;
        std::string bytes;
        int period;
    };
    // Each row stores its bytes and expects a period, falling back to 500 for anything out of
    // range, non-numeric, short or oversized. Halves round to even: 100.5 gives 100, 101.5 gives
    // 102. After rounding, 99.6 becomes 100 and 2500.5 becomes 2500, both inside the range and
    // kept.
    const Row rows[] = {
        {"a typed period", "1,\"750\"\r\n", 750},
        {"the lowest period", "1,\"100\"\r\n", 100},
        {"the highest period", "1,\"2500\"\r\n", 2500},
        {"blanks around the number", "1,\"  600 \"\r\n", 600},
        {"a fraction rounds", "1,\"100.4\"\r\n", 100},
        {"a half rounds down to even", "1,\"100.5\"\r\n", 100},
        {"a half rounds up to even", "1,\"101.5\"\r\n", 102},
        {"just below the range rounds into it", "1,\"99.6\"\r\n", 100},
        {"below the range", "1,\"99\"\r\n", 500},
        {"above the range", "1,\"2501\"\r\n", 500},
        {"a half above the range rounds to even inside", "1,\"2500.5\"\r\n", 2500},
        {"letters", "1,\"fast\"\r\n", 500},
        {"an empty text", "1,\"\"\r\n", 500},
        {"a number and letters", "1,\"600ms\"\r\n", 500},
        {"not a number", "1,\"nan\"\r\n", 500},
        {"one item", "garbage", 500},
        {"an empty file", "", 500},
        {"a huge file", "1,\"750\"\r\n" + std::string(10000, 'x'), 500},
    };
    for (const auto& r : rows) {
        store(r.bytes);
        EXPECT_EQ(startupPeriod(dialogs), r.period) << r.name;
        // Reading must leave the file byte for byte as stored, including in the rows that fell
        // back to 500.
        EXPECT_EQ(fileBytes(settingsPath()), r.bytes) << r.name;
    }
    // No row greets, since each one starts with a file already present.
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(SettingsFileTest, AFolderInPlaceOfTheFileKeepsTheDefaultWithoutAGreeting)
{
    // A folder made at the settings file's own path can be neither read as the file nor replaced
    // by it.
    ASSERT_TRUE(QDir().mkpath(settingsPath()));
    EXPECT_EQ(startupPeriod(dialogs), 500);
    EXPECT_TRUE(dialogs.messages.empty());
    // Reading yields no text, and writing reports failure instead of replacing the folder.
    EXPECT_EQ(readStoredPeriodText(), std::nullopt);
    EXPECT_FALSE(writeStoredPeriodText("750"));
}

TEST_F(SettingsFileTest, TheStoredTextIsWrittenAndReadAsTyped)
{
    EXPECT_EQ(readStoredPeriodText(), std::nullopt);
    // Blanks are kept inside the quotes as typed; only the reading of the number trims them.
    ASSERT_TRUE(writeStoredPeriodText("  600 "));
    EXPECT_EQ(fileBytes(settingsPath()), "1,\"  600 \"\r\n");
    EXPECT_EQ(readStoredPeriodText(), std::optional<std::string>("  600 "));
    ASSERT_TRUE(writeStoredPeriodText("750"));
    EXPECT_EQ(fileBytes(settingsPath()), "1,\"750\"\r\n");
    // The second write replaced the first, so startup now applies 750.
    EXPECT_EQ(startupPeriod(dialogs), 750);
}

TEST(AcceptedPeriodTest, TakesRealNumbersFrom100To2500AndRoundsHalvesToEven)
{
    struct Row {
        const char* typed;
        std::optional<int> period;
    };
    // Unlike startupPeriod, which keeps 99.6 and 2500.5 because their rounded values fall in
    // range, here the typed number itself must lie within 100 to 2500. So 99.6 and 2500.1 are
    // refused, while 2500.0, 1e3 and +700 are taken.
    const Row rows[] = {
        {"100", 100},       {"2500", 2500},    {"750", 750},          {"  600 ", 600},
        {"100.4", 100},     {"100.5", 100},    {"101.5", 102},        {"2500.0", 2500},
        {"1e3", 1000},      {"+700", 700},     {"99", std::nullopt},  {"99.6", std::nullopt},
        {"2501", std::nullopt}, {"2500.1", std::nullopt}, {"", std::nullopt}, {"   ", std::nullopt},
        {"abc", std::nullopt},  {"6 00", std::nullopt},   {"600x", std::nullopt}, {"-700", std::nullopt},
        {"nan", std::nullopt},  {"inf", std::nullopt},    {"1,000", std::nullopt}, {"+-700", std::nullopt},
    };
    // The typed text is shown between quotes so that failures of the empty and blank rows can be
    // told apart.
    for (const auto& r : rows)
        EXPECT_EQ(acceptedPeriod(r.typed), r.period) << "'" << r.typed << "'";
}

} // namespace
} // namespace bingo::test
