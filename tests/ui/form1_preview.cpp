// Shows the main window with freshly dealt cards and a game under way, for
// screenshots: form1_preview <client height> [milliseconds before it quits].

#include <QApplication>
#include <QTimer>

#include <chrono>
#include <cstdlib>

#include "model/cardmodel.h"
#include "support/wiredcard.h"
#include "support/fakes.h"
#include "ui/card/form1.h"
#include "support/cardmodellayout.h"

namespace {

class WallClock : public bingo::Clock {
public:
    std::uint64_t ticks() override
    {
        return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int height = argc > 1 ? std::atoi(argv[1]) : bingo::Form1::kOneRowHeight;
    const int quitAfter = argc > 2 ? std::atoi(argv[2]) : 0;

    bingo::test::FakeLibrary library;
    bingo::test::FakeDialogs dialogs;
    WallClock clock;
    bingo::test::WiredCard wired{library, clock};
    bingo::CardModel& model = wired.model;
    bingo::Form1 form(model, dialogs, {});

    model.ResetCardTallies();
    form.fillSelectors();
    cardsOf(model).dealAll();

    model.status().setHostName("Caller");
    model.status().setSelectorText(bingo::Selector::BingoGames, "1 Line");
    model.status().setSelectorText(bingo::Selector::JackpotGames, "4 Corners");
    for (int card : {1, 3, 7})
        cardsOf(model).setRegistration(card, card == 7 ? bingo::kRecoveredCaption : bingo::kRegisteredCaption);
    // Card 1: a few numbers and the middle row complete (a BINGO); cards 3 and 7 part-way.
    for (int cell : {1, 11, 12, 14, 15, 19})
        model.ToggleCell(1, cell);
    for (int cell : {2, 9, 20, 24})
        model.ToggleCell(3, cell);
    for (int cell : {5, 6, 17, 23})
        model.ToggleCell(7, cell);

    // The heights the buttons give are reached through them, so their captions follow.
    if (height >= bingo::Form1::kTwoRowsHeight)
        form.Command12Click();
    if (height == bingo::Form1::kThreeRowsHeight)
        form.Command14Click();
    else if (height != bingo::Form1::kOneRowHeight && height != bingo::Form1::kTwoRowsHeight)
        form.setClientHeight(height);
    form.show();
    if (quitAfter > 0)
        QTimer::singleShot(quitAfter, &app, &QApplication::quit);
    return app.exec();
}
