/*
 * Turns one typed command line into an action on the room and a CommandResult that holds success
 * and a reply text. run strips line ends and leading blanks, splits off the first word, and
 * dispatches on it. say and esp parse "<speaker>: <text>" and answer with the line as the chat
 * shows it. call and newgame pass the room's Outcome through, and the remaining commands report
 * the status, the chat, the game lists or the help text. quit is the only command whose result
 * sets a third field.
 */
#include "world/commandinterpreter.h"

#include <optional>

#include "model/gametable.h"

namespace bingo::world {

namespace {

struct SpeakerAndText {
    QString speaker;
    QString text;
};

// "<speaker>: <text>": the speaker up to the first colon, trimmed; the text after
// the colon and one blank, kept as it stands (a call's closing blank matters).
std::optional<SpeakerAndText> speakerAndText(const QString& rest)
{
    const qsizetype colon = rest.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return std::nullopt;
    // Only the speaker is trimmed; the text loses just the one blank after the colon, so "Ann:  B
    // 7 " keeps " B 7 " with both blanks.
    SpeakerAndText st{rest.left(colon).trimmed(), rest.mid(colon + 1)};
    if (st.text.startsWith(QLatin1Char(' ')))
        st.text.remove(0, 1);
    // A speaker refused by isAvatarName fails the parse, and run then answers with the usage.
    if (!isAvatarName(st.speaker))
        return std::nullopt;
    return st;
}

QString gameList()
{
    QString out = QStringLiteral("Bingo games:\n");
    for (const Game& g : bingoGameTable())
        out += QStringLiteral("  ") + QString::fromLatin1(g.name.data(), static_cast<qsizetype>(g.name.size())) +
               QLatin1Char('\n');
    out += QStringLiteral("Jackpot games:\n");
    for (const Game& g : jackpotGameTable())
        out += QStringLiteral("  ") + QString::fromLatin1(g.name.data(), static_cast<qsizetype>(g.name.size())) +
               QLatin1Char('\n');
    // This drops the line feed written after the last jackpot game.
    out.chop(1);
    return out;
}

CommandResult from(const Outcome& outcome)
{
    return {outcome.ok, outcome.text};
}

} // namespace

QString CommandInterpreter::help()
{
    return QStringLiteral(
        "Commands:\n"
        "  say <speaker>: <text>   someone says <text> in the room\n"
        "  esp <sender>: <text>    the player receives <text> as an ESP from <sender>\n"
        "  call [n]                the caller calls n (1..75), or a random uncalled number\n"
        "  newgame [game]          the caller starts a new game, of the given or a random bingo game,\n"
        "                          and calls on their own from then on\n"
        "  recover                 the caller sends the player the recovery ESPs\n"
        "  status, show            game, calls, registered cards, claims and ESPs received\n"
        "  chat                    the chat text\n"
        "  clear                   empty the chat\n"
        "  games                   the bingo and jackpot games\n"
        "  help                    this list\n"
        "  quit                    stop the world");
}

CommandResult CommandInterpreter::run(const QString& line)
{
    QString input = line;
    // Trailing CR and LF characters go in any order and any number, but trailing blanks stay, so a
    // said text keeps its closing blank.
    while (input.endsWith(QLatin1Char('\n')) || input.endsWith(QLatin1Char('\r')))
        input.chop(1);
    qsizetype start = 0;
    while (start < input.size() && input.at(start).isSpace())
        ++start;
    input.remove(0, start);
    // A blank line yields a default CommandResult.
    if (input.isEmpty())
        return {};

    // Only the first blank splits the line; rest keeps everything after it, including any further
    // blanks.
    const qsizetype space = input.indexOf(QLatin1Char(' '));
    const QString word = space < 0 ? input : input.left(space);
    const QString rest = space < 0 ? QString() : input.mid(space + 1);

    if (word == u"say" || word == u"esp") {
        const auto st = speakerAndText(rest);
        if (!st)
            return {false, QStringLiteral("usage: %1 <name>: <text>  (a name without colon)").arg(word)};
        if (word == u"say") {
            room_.say(st->speaker, st->text);
            return {true, ChatLog::lineOf(st->speaker, st->text)};
        }
        room_.espToPlayer(st->speaker, st->text);
        // The echo is built the way ChatLog::esp builds its line, with kEspPrefix before the
        // sender.
        return {true, ChatLog::lineOf(ChatLog::kEspPrefix.toString() + st->speaker, st->text)};
    }
    if (word == u"call") {
        const QString argument = rest.trimmed();
        // With no argument the room picks the number; otherwise the argument must parse as an
        // integer from 1 to 75, so "call 0" or "call x" gets the usage.
        if (argument.isEmpty())
            return from(room_.callNumber());
        bool isNumber = false;
        const int n = argument.toInt(&isNumber);
        if (!isNumber || n < 1 || n > 75)
            return {false, QStringLiteral("usage: call [n], n in 1..75")};
        return from(room_.callNumber(n));
    }
    if (word == u"newgame") {
        // startCalls follows only a successful newgame, so an unknown game name leaves calling as
        // it was.
        const Outcome outcome = room_.newGame(rest.trimmed());
        // A person who starts a game is ready for the calls.
        if (outcome.ok)
            room_.startCalls();
        return from(outcome);
    }
    if (word == u"recover")
        return {true, room_.sendRecovery().join(QLatin1Char('\n'))};
    if (word == u"status" || word == u"show")
        return {true, room_.status()};
    if (word == u"chat")
        return {true, room_.chat().text()};
    if (word == u"clear") {
        room_.chat().clear();
        return {true, QStringLiteral("The chat is empty.")};
    }
    if (word == u"games")
        return {true, gameList()};
    if (word == u"help")
        return {true, help()};
    // The third field set to true marks this as the quit command's result.
    if (word == u"quit")
        return {true, QStringLiteral("Bye."), true};
    return {false, QStringLiteral("unknown command \"%1\" (try help)").arg(word)};
}

} // namespace bingo::world
