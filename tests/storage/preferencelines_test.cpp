/*
 * Checks the round trip between a map of slash-joined keys and INI-style text.
 * writePreferenceLines puts keys without a slash before any section and groups the rest under
 * bracketed sections. readPreferenceLines must read back both its own output and a file QSettings
 * wrote, passing over lines it cannot use.
 */
#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "storage/preferencelines.h"
#include "support/qtfiles.h"

namespace bingo {
namespace {

TEST(PreferenceLines, WritesSectionsAndReadsBackWhatItWrote)
{
    const PreferenceValues values{
        {"alerts/notifications", "false"}, {"alerts/sound", "true"}, {"board/geometry", "AdnQywAD/w=="}, {"top", "1"}};
    const std::string bytes = writePreferenceLines(values);
    // The key without a slash comes first, then each section after a blank line, with alerts
    // before board.
    EXPECT_EQ(bytes, "top=1\n\n[alerts]\nnotifications=false\nsound=true\n\n[board]\ngeometry=AdnQywAD/w==\n");
    EXPECT_EQ(readPreferenceLines(bytes), values);
}

TEST(PreferenceLines, ReadsAFileAsQSettingsWroteItAndPassesOverOtherLines)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("board.conf");
    {
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue("board/open", true);
        settings.setValue("alerts/sound", false);
    }
    const std::string written = test::fileBytes(path);
    EXPECT_EQ(readPreferenceLines(written),
              (PreferenceValues{{"alerts/sound", "false"}, {"board/open", "true"}}))
        << written;

    // Comments, lines without an equals sign and a blank name are passed over. Names and section
    // headers are trimmed, and the later open=false overrides the earlier open = true.
    EXPECT_EQ(readPreferenceLines("; a note\r\n[board]\r\nno equals sign\r\n =nameless\r\n open = true \r\n"
                                  "open=false\r\n[ alerts ]\r\nsound=\r\n"),
              (PreferenceValues{{"alerts/sound", ""}, {"board/open", "false"}}));
}

TEST(PreferenceLines, AValueThatWouldBreakItsLineIsNotWritten)
{
    // A value holding line breaks is dropped whole, while the other key of its section is still
    // written under the header.
    EXPECT_EQ(writePreferenceLines({{"board/open", "true\n[other]\nkey=1"}, {"board/sound", "on"}}),
              "[board]\nsound=on\n");
}

} // namespace
} // namespace bingo
