/*
 * Keeps the practice game: its chat, the games in play, the numbers called, the registered cards
 * and capped logs of claims and ESPs. receiveEsp is where the player's ESPs come in. A
 * registration is stored once, up to kMaxCards, and the first one starts the caller's timer. A
 * claim is checked against the current game with firstCardCompleting, and a good bingo starts a
 * new game. Actions a person triggers return an Outcome that repeats the chat lines they added,
 * while things the chat does not show go out through happened().
 */
#include "world/room.h"

#include <QRandomGenerator>

#include "model/gametable.h"
#include "world/claimchecker.h"
#include "world/recoverywriter.h"

namespace bingo::world {

namespace {

// Claims are compared with the whole ESP text, so the blanks before and after the asterisks must
// match.
constexpr QStringView kNewGameMarker = u"*** Starting New Game ***";
constexpr QStringView kBingoClaim = u" *** BINGO *** ";
constexpr QStringView kJackpotClaim = u" *** JACKPOT *** ";
constexpr qsizetype kLoggedTextLength = 200;

const Game* gameNamed(std::span<const Game> table, const QString& name)
{
    // In this file a null result means no game of that name exists.
    return findGame(table, name.toStdString());
}

QString randomGameName(std::span<const Game> table)
{
    // bounded(n) gives 0..n-1, so the table must hold at least one game.
    const auto pick = QRandomGenerator::global()->bounded(static_cast<quint32>(table.size()));
    const auto name = table[pick].name;
    // Table names are read as Latin-1 from their char data.
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

QString shortened(const QString& text)
{
    if (text.size() <= kLoggedTextLength)
        return text;
    // For example, a text of 250 characters gives its first 200 followed by "... (250
    // characters)".
    return text.left(kLoggedTextLength) + QStringLiteral("... (%1 characters)").arg(text.size());
}

// The 50 digits grouped by column, as a person compares them with a card.
QString columns(const QString& digits)
{
    // Each column is 10 digits: characters 0–9, 10–19, … 40–49. Shorter input gives shorter or
    // empty groups.
    QStringList parts;
    for (int c = 0; c < 5; ++c)
        parts += digits.mid(10 * c, 10);
    return parts.join(QLatin1Char(' '));
}

QString intervalText(int ms)
{
    // Examples: 1000 gives "second" (so "every second"), 3000 gives "3 seconds", and 1500 gives
    // "1500 ms".
    if (ms % 1000 == 0)
        return ms == 1000 ? QStringLiteral("second") : QStringLiteral("%1 seconds").arg(ms / 1000);
    return QStringLiteral("%1 ms").arg(ms);
}

void appendList(QString& out, const QString& title, const QStringList& entries)
{
    // Gives a heading such as "Claims (2):" and then each entry on its own line, indented two
    // spaces. Each line ends in '\n', and status() chops the last one.
    out += QStringLiteral("%1 (%2):\n").arg(title).arg(entries.size());
    for (const QString& e : entries)
        out += QStringLiteral("  ") + e + QLatin1Char('\n');
}

} // namespace

bool isAvatarName(const QString& name)
{
    // The name is trimmed first, so a name of only blanks is refused as empty.
    return !name.trimmed().isEmpty() && !name.contains(QLatin1Char(':')) && !name.contains(QLatin1Char('\r')) &&
           !name.contains(QLatin1Char('\n')) && !name.startsWith(ChatLog::kEspPrefix);
}

QString callText(int number)
{
    // The letter index is (number - 1) / 15: 1..15 gives B, 16..30 gives I, and 61..75 gives O.
    // For example, 12 gives "B - 12 ". Only 1..75 index the letters.
    static constexpr char kLetters[] = "BINGO";
    return QStringLiteral("%1 - %2 ").arg(QLatin1Char(kLetters[(number - 1) / 15])).arg(number);
}

Room::Room(RoomOptions options)
    : options_(std::move(options))
{
    // Each timeout calls callNumber(0), a random uncalled number. Its Outcome is dropped, so once
    // all 75 are called the timer keeps firing without effect.
    connect(&caller_, &QTimer::timeout, this, [this] { callNumber(); });
}

void Room::startCalls()
{
    // This runs only once, so later registrations do not restart the timer. With an interval of 0,
    // callsStarted_ still becomes true, but no timer starts.
    if (callsStarted_)
        return;
    callsStarted_ = true;
    if (options_.intervalMs <= 0)
        return;
    emit happened(QStringLiteral("The caller starts calling: a number every %1.").arg(intervalText(options_.intervalMs)));
    caller_.start(options_.intervalMs);
}

QString Room::problemWith(const RoomOptions& options)
{
    if (!isAvatarName(options.caller))
        return QStringLiteral("the caller's name must not be empty, hold a colon or a line break, nor begin \"ESP from \"");
    if (!isAvatarName(options.player))
        return QStringLiteral("the player's name must not be empty, hold a colon or a line break, nor begin \"ESP from \"");
    // An empty game or jackpot name is allowed; it means one at random for each game.
    if (!options.game.isEmpty() && !gameNamed(bingoGameTable(), options.game))
        return QStringLiteral("no bingo game is called \"%1\" (try the command games)").arg(options.game);
    if (!options.jackpot.isEmpty() && !gameNamed(jackpotGameTable(), options.jackpot))
        return QStringLiteral("no jackpot game is called \"%1\" (try the command games)").arg(options.jackpot);
    return {};
}

Outcome Room::newGame(const QString& game)
{
    // The game is chosen in this order: the argument, then the room's option, then one at random.
    // An unknown name fails before any state changes, so the current game stays as it was.
    QString name = game.isEmpty() ? options_.game : game;
    if (name.isEmpty())
        name = randomGameName(bingoGameTable());
    else if (!gameNamed(bingoGameTable(), name))
        return {false, QStringLiteral("no bingo game is called \"%1\" (try the command games)").arg(name)};
    game_ = name;
    // When no jackpot is fixed, a new one is drawn at random for every game.
    jackpot_ = options_.jackpot.isEmpty() ? randomGameName(jackpotGameTable()) : options_.jackpot;
    called_.clear();
    callOrder_.clear();
    jackpotWon_ = false;

    const QString gameLine = QStringLiteral("This game is %1, jackpot %2").arg(game_, jackpot_);
    chat_.say(options_.caller, kNewGameMarker.toString());
    chat_.say(options_.caller, gameLine);
    // The returned text is the two lines just said, each built with lineOf, joined by a line feed.
    return {true, ChatLog::lineOf(options_.caller, kNewGameMarker.toString()) + QLatin1Char('\n') +
                      ChatLog::lineOf(options_.caller, gameLine)};
}

Outcome Room::callNumber(int number)
{
    // With 0, the number is drawn from those not yet called. For example, after 74 calls only one
    // is open, and that one is picked.
    if (number == 0) {
        QList<int> open;
        for (int n = 1; n <= 75; ++n)
            if (!called_.isCalled(n))
                open += n;
        if (open.isEmpty())
            return {false, QStringLiteral("all 75 numbers are called; start a new game")};
        number = open.at(QRandomGenerator::global()->bounded(static_cast<int>(open.size())));
    } else if (number < 1 || number > 75) {
        return {false, QStringLiteral("a number to call lies in 1..75")};
    } else if (called_.isCalled(number)) {
        return {false, QStringLiteral("%1 is called already").arg(number)};
    }
    called_.setCalled(number);
    // called_ answers "is it called" for the claim checks, and callOrder_ keeps the sequence for
    // status().
    callOrder_ += number;
    chat_.say(options_.caller, callText(number));
    return {true, ChatLog::lineOf(options_.caller, callText(number))};
}

void Room::say(const QString& speaker, const QString& text)
{
    chat_.say(speaker, text);
}

void Room::espToPlayer(const QString& sender, const QString& text)
{
    chat_.esp(sender, text);
}

void Room::playerSays(const QString& text)
{
    chat_.say(options_.player, text);
}

void Room::receiveEsp(const QString& message, const QString& avatar)
{
    // Every ESP is logged and reported before the recipient is checked, so ESPs to other avatars
    // are still seen.
    log(esps_, QStringLiteral("to %1: \"%2\"").arg(avatar, shortened(message)));
    emit happened(ChatLog::lineOf(QStringLiteral("ESP to ") + avatar, message));
    if (avatar != options_.caller)
        return;
    if (const auto digits = registrationDigits(message)) {
        // A repeated registration only reports its existing card number. In this file cards_ is
        // only appended to, so card N stays at index N - 1.
        if (const qsizetype known = cards_.indexOf(*digits); known >= 0) {
            emit happened(QStringLiteral("  card %1 was registered already").arg(known + 1));
            return;
        }
        if (cards_.size() >= kMaxCards) {
            const QString refusal = QStringLiteral("  not kept: %1 cards are registered already").arg(kMaxCards);
            log(esps_, refusal);
            emit happened(refusal);
            return;
        }
        cards_ += *digits;
        emit happened(QStringLiteral("  card %1 is registered: %2").arg(cards_.size()).arg(columns(*digits)));
        // Only the first registration starts the calls; startCalls() ignores later ones.
        startCalls();
    } else if (message == kBingoClaim) {
        checkBingo();
    } else if (message == kJackpotClaim) {
        checkJackpot();
    }
}

void Room::checkBingo()
{
    const Game* game = gameNamed(bingoGameTable(), game_);
    // With no matching game, for example before the first newGame(), card is 0, and 0 counts as no
    // winning card.
    const int card = game ? firstCardCompleting(*game, cards_, called_) : 0;
    if (card == 0) {
        noteClaim(QStringLiteral("BINGO: no card completes %1").arg(game_));
        chat_.say(options_.caller, QStringLiteral("Sorry, no BINGO"));
        return;
    }
    noteClaim(QStringLiteral("BINGO: good, card %1 completes %2").arg(card).arg(game_));
    chat_.say(options_.caller, QStringLiteral("BINGO for card %1 is good!").arg(card));
    // A good bingo starts a new game at once: the calls are cleared, the jackpot is drawn again
    // and jackpotWon_ is reset.
    newGame();
}

void Room::checkJackpot()
{
    const Game* game = gameNamed(jackpotGameTable(), jackpot_);
    // A jackpot can be won once per game. After that, every claim is refused until newGame()
    // resets jackpotWon_, and a won jackpot does not end the game.
    const int card = game && !jackpotWon_ ? firstCardCompleting(*game, cards_, called_) : 0;
    if (card == 0) {
        noteClaim(jackpotWon_ ? QStringLiteral("JACKPOT: won already in this game")
                              : QStringLiteral("JACKPOT: no card completes %1").arg(jackpot_));
        chat_.say(options_.caller, QStringLiteral("Sorry, no JACKPOT"));
        return;
    }
    jackpotWon_ = true;
    noteClaim(QStringLiteral("JACKPOT: good, card %1 completes %2").arg(card).arg(jackpot_));
    chat_.say(options_.caller, QStringLiteral("JACKPOT for card %1 is good!").arg(card));
}

QStringList Room::sendRecovery()
{
    QStringList lines;
    // Each recovery message is sent to the player as an ESP from the caller. The returned lines
    // use kEspPrefix plus the caller as the speaker.
    for (const QString& message : recoveryMessages(cards_, called_)) {
        chat_.esp(options_.caller, message);
        lines += ChatLog::lineOf(ChatLog::kEspPrefix.toString() + options_.caller, message);
    }
    return lines;
}

void Room::clientPoked(const QString& topic, const QString& data)
{
    // Only the exact register topic reads "registered as"; any other topic reads "unregistered,
    // was".
    client_ = QStringLiteral("%1 \"%2\"")
                  .arg(topic == u"WorldsApi_Register" ? QStringLiteral("registered as")
                                                      : QStringLiteral("unregistered, was"),
                       shortened(data));
    emit happened(QStringLiteral("The card program %1.").arg(client_));
}

void Room::noteClaim(const QString& outcome)
{
    log(claims_, outcome);
    emit happened(QStringLiteral("  ") + outcome);
}

void Room::log(QStringList& list, const QString& entry)
{
    // At kMaxLogged (500) entries the oldest is dropped, so the newest 500 remain.
    if (list.size() >= kMaxLogged)
        list.removeFirst();
    list += entry;
}

QString Room::status() const
{
    QString out = QStringLiteral("Caller: %1, player: %2\n").arg(options_.caller, options_.player);
    out += QStringLiteral("Game: %1, jackpot %2%3\n").arg(game_, jackpot_, jackpotWon_ ? QStringLiteral(" (won)") : QString());
    out += QStringLiteral("Card program: %1\n").arg(client_);
    // An interval of 0 is checked first, so "only on command" is shown even after startCalls() has
    // run.
    if (options_.intervalMs <= 0)
        out += QStringLiteral("Calls: only on command\n");
    else if (callsStarted_)
        out += QStringLiteral("Calls: every %1\n").arg(intervalText(options_.intervalMs));
    else
        out += QStringLiteral("Calls: waiting for the first card to register or newgame, then every %1\n")
                   .arg(intervalText(options_.intervalMs));
    QStringList calls;
    for (int n : callOrder_)
        calls += callText(n).trimmed();
    out += QStringLiteral("Called (%1): %2\n").arg(callOrder_.size()).arg(calls.join(QStringLiteral(", ")));
    QStringList cards;
    for (qsizetype i = 0; i < cards_.size(); ++i)
        cards += QStringLiteral("card %1: %2").arg(i + 1).arg(columns(cards_.at(i)));
    appendList(out, QStringLiteral("Registered cards"), cards);
    appendList(out, QStringLiteral("Claims"), claims_);
    appendList(out, QStringLiteral("ESPs received"), esps_);
    // Removes the line feed left by the last appendList().
    out.chop(1);
    return out;
}

} // namespace bingo::world
