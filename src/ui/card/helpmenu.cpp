/*
 * Builds the Help menu and the two texts it shows. addHelpMenu appends a menu with two actions to
 * the given menu bar, and each action, when triggered, hands a fixed text and title to the
 * dialogs' message box with the information icon. The How to Play text is a constant, while the
 * About text is put together anew on each call.
 */
#include "ui/card/helpmenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QtGlobal>

#include "model/dialogs.h"

namespace bingo {

// The paragraphs are split by blank lines ("\n\n") so the message box shows each step apart.
const char* const kHowToPlayText =
    "1. Register your cards. Click a card's \"Register Card\" (or Tab to it and press Space). "
    "The card takes the avatar who announced the game as the host, sends the host the card's "
    "numbers and then reads \"Card Registered\". Only registered cards take marks.\n\n"
    "2. Pick the game. Choose the game the host announced in \"Bingo Game:\", and the jackpot "
    "game in \"Jackpot Game:\".\n\n"
    "3. Switch automark on. Click \"Activate Automark\": the card reads the chat, marks the "
    "numbers the host calls on your registered cards and tells the host \" *** BINGO *** \" or "
    "\" *** JACKPOT *** \" once when a card completes the game. You can mark cells yourself as "
    "well: click a cell, or move to it with the arrow keys and press Space.\n\n"
    "4. Between games. When the host starts a new game, press F2 (Card > Next Game). It clears "
    "the marks, the numbers called and the claims (your numbers stay), registers your cards "
    "again, picks the game the host announced and switches automark on. Until then the card "
    "claims nothing, so the last game's marks never send a false BINGO. On the Game Board, "
    "\"Start each new game for me\" does this by itself. Card > Clear Cards Only clears "
    "without registering again.\n\n"
    "New numbers on a registered card (Ctrl+N, a card's own menu, a typed number, a loaded "
    "cardset) mean registering that card again; the card asks before it deals or loads over one.";

std::string aboutText()
{
    // The leading std::string lets the + chain take plain C strings. QT_VERSION_STR joins its
    // neighbouring literals at compile time, while qVersion() reports the Qt loaded at run time,
    // so the two can differ.
    return std::string("Bingo Qiv Card ") + BINGO_VERSION +
           "\n\nA bingo card for the games a host avatar holds in WorldsAway: ten cards, "
           "automark and the calls BINGO and JACKPOT.\n\n"
           "Copyright \u00A9 2026 Bingo Qiv Card developers\n"
           "Licence: MIT. You may use, copy, change and pass on this program freely; it comes "
           "without any warranty. The full text comes with it: LICENSE in its sources, "
           "/usr/share/doc/bingoqivcard/copyright once installed.\n\n"
           "Built with Qt " QT_VERSION_STR ", running on Qt " +
           qVersion() + ".";
}

void addHelpMenu(QMenuBar* menuBar, Dialogs& dialogs, QObject* owner)
{
    QMenu* help = menuBar->addMenu(QStringLiteral("&Help"));
    // Object names let findChild locate the menu and its items by these strings.
    help->setObjectName(QStringLiteral("help"));
    QAction* howToPlay = help->addAction(QStringLiteral("How to Play"));
    howToPlay->setObjectName(QStringLiteral("HowToPlay"));
    // The lambda holds dialogs by reference, and owner is the connection's context, so the
    // connection ends when owner is destroyed. The dialogs must therefore live at least that long.
    QObject::connect(howToPlay, &QAction::triggered, owner,
                     [&dialogs] { dialogs.message(kHowToPlayText, "How to Play", MessageIcon::Information); });
    QAction* about = help->addAction(QStringLiteral("About"));
    about->setObjectName(QStringLiteral("About"));
    QObject::connect(about, &QAction::triggered, owner,
                     [&dialogs] { dialogs.message(aboutText(), "About Bingo Qiv Card", MessageIcon::Information); });
}

} // namespace bingo
