// The settings reader as start-up runs it; the input is the whole settings
// file. Whatever the bytes, start-up gives a period in 100..2500 (500 when
// the file cannot be used), shows no message and leaves the file as it is.
// The period texts alone also go through both readings of a period, and the
// line writer must read back what it wrote.

#include <string>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include "fuzzcheck.h"
#include "scratchfolder.h"
#include "storage/delimitedline.h"
#include "app/startupperiod.h"
#include "storage/settingsfile.h"
#include "storage/textfile.h"
#include "support/fakes.h"

namespace {

using namespace bingo;
using bingo::fuzz::require;

// A configuration folder of the run's own, so that the player's file is
// never touched.
struct Bench {
    QTemporaryDir dir{bingo::fuzz::scratchFolderTemplate()};
    test::FakeDialogs dialogs;
    QString path;

    Bench()
    {
        require(dir.isValid(), "a temporary configuration folder");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
        path = settingsFilePath();
        require(path.startsWith(dir.path()), "the settings file lies in the temporary folder");
    }
};

bool inRange(int period) { return period >= kMinSetupPeriod && period <= kMaxSetupPeriod; }

void checkPeriodReadings(std::string_view text)
{
    const auto stored = storedPeriod(text);
    require(!stored || inRange(*stored), "a stored period lies in 100..2500");
    const auto accepted = acceptedPeriod(text);
    require(!accepted || inRange(*accepted), "an accepted period lies in 100..2500");
    // What the setup dialog accepts, start-up must apply the same way.
    require(!accepted || stored == accepted, "an accepted text is stored as the same period");
    // The line carries its text without escaping, so only a text without a
    // double quote can come back whole.
    if (text.find('"') == std::string_view::npos)
        require(readSecondItem(writeDelimitedLine(text)) == std::string(text), "a written line reads back");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Bench bench;
    const std::string_view bytes = bingo::fuzz::bytesOf(data, size);

    checkPeriodReadings(bytes);
    const auto item = readSecondItem(bytes);
    if (item)
        checkPeriodReadings(*item);

    {
        QFile file(bench.path);
        require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "the settings file opens for writing");
        require(file.write(bytes.data(), static_cast<qint64>(size)) == static_cast<qint64>(size), "the settings file is written");
    }
    bench.dialogs.messages.clear();

    const int period = startupPeriod(bench.dialogs);

    require(inRange(period), "start-up applies a period in 100..2500");
    const bool readable = size <= static_cast<std::size_t>(kMaxTextFileBytes);
    const int expected = readable && item ? storedPeriod(*item).value_or(kDefaultSetupPeriod) : kDefaultSetupPeriod;
    require(period == expected, "start-up applies the stored period or 500");
    require(bench.dialogs.messages.empty(), "an existing settings file brings no message");
    QFile file(bench.path);
    require(file.open(QIODevice::ReadOnly), "the settings file is still there");
    require(file.readAll() == QByteArray(bytes.data(), static_cast<qsizetype>(size)), "start-up leaves the settings file alone");
    return 0;
}
