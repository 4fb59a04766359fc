// The cardset reader as File > Load Cardset runs it; the input is the whole
// file. Whatever the bytes, the load either takes all 250 captions from the
// line's second item (500 digits, in a file of at most kMaxTextFileBytes) or
// refuses it with the one "File Error" and leaves every caption and mark as
// it was. The line reader alone also gets the input, at any length.

#include <algorithm>
#include <string>

#include <QFile>
#include <QTemporaryDir>

#include "fuzzcheck.h"
#include "scratchfolder.h"
#include "model/cardmodel.h"
#include "app/cardsetmenu.h"
#include "storage/cardsetfile.h"
#include "storage/delimitedline.h"
#include "storage/textfile.h"
#include "support/fakes.h"

namespace {

using namespace bingo;
using bingo::fuzz::require;

// One model and one file for the whole run: each input is compared with the
// state the previous one left.
struct Bench {
    test::FakeDialogs dialogs;
    test::FixedClock clock;
    CardModel model{clock};
    QTemporaryDir dir{bingo::fuzz::scratchFolderTemplate()};
    QString path;

    Bench()
    {
        require(dir.isValid(), "a temporary folder for the cardset file");
        path = dir.filePath(QStringLiteral("fuzz.Qiv"));
        model.ResetCardTallies();
        model.allnew();
    }
};

std::string marks(const CardModel& model)
{
    std::string s;
    for (int card = 1; card <= kCardCount; ++card)
        for (int cell = 1; cell <= kCellCount; ++cell)
            s += static_cast<char>('0' + static_cast<int>(model.cards().mark(card, cell)));
    return s;
}

bool isFiveHundredDigits(const std::string& text)
{
    return text.size() == 500 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Bench bench;
    const std::string_view bytes = bingo::fuzz::bytesOf(data, size);

    const auto item = readSecondItem(bytes);
    require(!item || item->size() <= bytes.size(), "the second item is cut from the bytes");

    {
        QFile file(bench.path);
        require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "the cardset file opens for writing");
        require(file.write(bytes.data(), static_cast<qint64>(size)) == static_cast<qint64>(size), "the cardset file is written");
    }
    const std::string numbersBefore = CardsetText(bench.model.cards());
    const std::string marksBefore = marks(bench.model);
    // Nothing may pile up from one input to the next: the fuzzer takes memory
    // that outlives an input for a leak.
    bench.dialogs.messages.clear();
    bench.dialogs.fileDialogs.clear();
    bench.dialogs.fileAnswers.push_back(QFile::encodeName(bench.path).toStdString());

    LoadCardsetFile(bench.model, bench.dialogs);

    const bool loadable = size <= static_cast<std::size_t>(kMaxTextFileBytes) && item && isFiveHundredDigits(*item);
    if (loadable) {
        require(bench.dialogs.messages.empty(), "a good cardset loads without a message");
        require(CardsetText(bench.model.cards()) == *item, "a good cardset gives every cell its two digits");
    } else {
        require(bench.dialogs.messages.size() == 1, "a refused cardset shows one message");
        require(bench.dialogs.messages[0].text == kInvalidCardsetText, "a refused cardset says the file is not one");
        require(bench.dialogs.messages[0].title == kFileErrorTitle, "a refused cardset shows a File Error");
        require(CardsetText(bench.model.cards()) == numbersBefore, "a refused cardset changes no caption");
    }
    require(marks(bench.model) == marksBefore, "loading changes no mark");
    return 0;
}
