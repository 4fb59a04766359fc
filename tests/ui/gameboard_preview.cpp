// Shows the game board at one moment of a game, for screenshots:
// gameboard_preview start|oneaway|bingo|newgame|edge|dark|centre [milliseconds before it quits].
// Three registered cards follow a game of 1 Line with the 4 Corners jackpot;
// "bingo" ends it with a good BINGO, "newgame" goes on to the host's next
// game, which reaches the card while its cards hold the last game's marks.
// "edge" and "dark" show the card's window too, at the screen's right edge
// with the board opened beside it, or at the left in a dark theme, one call
// away; "centre" shows the card where it opens and the board beside it.

#include <QApplication>
#include <QScreen>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "board/boardpresenter.h"
#include "model/cardmodel.h"
#include "support/fakes.h"
#include "ui/board/boardpreferences.h"
#include "ui/card/form1.h"
#include "ui/board/gameboard.h"
#include "support/cardmodellayout.h"

namespace {

using namespace bingo;

struct Play {
    test::FixedClock clock;
    CardModel model{clock};
    TimeOfDay now = 20 * 3600 + 14 * 60 + 3;
    BoardPresenter presenter{model, [this] { return now; }, [] {}};
    std::string chat;
    std::set<int> called;

    void say(const std::string& text, int seconds = 0)
    {
        now += seconds;
        chat += "Caller:  " + text + "\r\n";
        presenter.chatRead(chat);
    }
    // A line the card's automark pass reads first, as the program does, then the board.
    void callLine(const std::string& text, int seconds, int n)
    {
        now += seconds;
        chat += "Caller:  " + text + "\r\n";
        model.setCalled(n);
        model.MarkCalledNumbers();
        presenter.chatRead(chat);
    }
    int number(int card, int cell) const { return std::stoi(model.cards().number(card, cell)); }
    void call(int n)
    {
        if (!called.insert(n).second)
            return;
        // As automark does: the call marked on every registered card, a completed game claimed.
        callLine(std::string(1, "BINGO"[(n - 1) / 15]) + " - " + std::to_string(n) + " ", 9, n);
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const std::string moment = argc > 1 ? argv[1] : "start";
    const int quitAfter = argc > 2 ? std::atoi(argv[2]) : 0;
    const bool withCard = moment == "edge" || moment == "dark" || moment == "centre";
    if (moment == "dark") {
        // A dark theme as a desktop would set it.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QPalette dark(QColor(0x35, 0x35, 0x35), QColor(0x2A, 0x2A, 0x2A));
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            dark.setColor(role, QColor(0xEE, 0xEE, 0xEE));
        dark.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
        dark.setColor(QPalette::Highlight, QColor(0x3D, 0xAE, 0xE9));
        QApplication::setPalette(dark);
    }

    Play game;
    CardModel& model = game.model;
    model.ResetCardTallies();
    cardsOf(model).dealAll();
    model.status().setHostName("Caller");
    for (int card : {1, 3, 7})
        model.cardRegistered(card);
    model.status().setSelectorText(Selector::BingoGames, "1 Line");
    model.status().setSelectorText(Selector::JackpotGames, "4 Corners");

    game.say("*** Starting New Game ***");
    game.say("This game is 1 Line, jackpot 4 Corners", 2);
    // Card 3 works along row 2, card 1 down column B, card 7 round the corners.
    std::vector<int> calls = {game.number(3, 6), game.number(1, 1), game.number(7, 1)};
    if (moment != "start")
        for (int n : {game.number(3, 7), game.number(1, 16), game.number(3, 8), game.number(7, 5), game.number(3, 9),
                      game.number(7, 21), game.number(1, 6)})
            calls.push_back(n);
    for (int n : calls)
        game.call(n);
    if (moment == "bingo" || moment == "newgame") {
        game.call(game.number(3, 10));
        game.say("BINGO for card 3 is good!", 3);
    }
    if (moment == "newgame") {
        // As automark learns of it, before the board does.
        model.newGameStarted();
        game.say("*** Starting New Game ***", 20);
        game.say("This game is X Game, jackpot Inner Square", 2);
    }

    QTemporaryDir folder;
    BoardPreferences preferences(folder.filePath("board.conf"));
    GameBoardActions actions;
    actions.nextGame = [&model] { model.NextGame(); };
    GameBoard board(game.presenter, preferences, actions);
    test::FakeDialogs dialogs;
    Form1 card(model, dialogs, {});
    if (withCard) {
        card.fillSelectors();
        // All three rows, so that cards 3 and 7 show the cells they wait on.
        card.Command12Click();
        card.Command14Click();
        card.show();
        // "centre" leaves the card where it opens, in the middle of the screen.
        const QRect area = card.screen()->availableGeometry();
        const int left = moment == "edge" ? area.right() + 1 - card.frameGeometry().width() : area.left();
        if (moment != "centre")
            card.move(left, area.top() + 40);
        board.setAnchor(&card);
    } else {
        board.move(40, 40);
    }
    board.setOpen(true);
    board.refresh();
    if (quitAfter > 0)
        QTimer::singleShot(quitAfter, &app, &QApplication::quit);
    return app.exec();
}
