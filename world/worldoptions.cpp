/*
 * Turns the world program's command line into WorldOptions. parseWorldOptions declares each option
 * on a QCommandLineParser, then checks positional arguments, empty paths and the call interval in
 * turn. It stops at the first problem, with its text in ParsedOptions::error, and at the end
 * Room::problemWith judges the room settings. worldUsage gives the help text for these options.
 */
#include "world/worldoptions.h"

#include <QCommandLineParser>

namespace bingo::world {

namespace {

// One day in milliseconds, the largest --interval accepted; 86400000 still fits in an int.
constexpr int kMaxIntervalMs = 24 * 60 * 60 * 1000;

} // namespace

QString worldUsage()
{
    return QStringLiteral(
        "Usage: bingoqiv-world [options]\n"
        "A practice world for Bingo Qiv Card: a room with a caller avatar who calls\n"
        "numbers, keeps the cards the player registers, checks BINGO and JACKPOT\n"
        "claims and sends recovery ESPs. The caller starts calling once the first\n"
        "card registers (or at the command newgame). The room's chat, the ESPs the\n"
        "player sends and what the caller makes of them show on standard output.\n"
        "\n"
        "Options:\n"
        "  --caller NAME    the caller's avatar name (default Caller)\n"
        "  --player NAME    the player's avatar name in the chat (default Player)\n"
        "  --game NAME      the bingo game of every game (default: one at random per game)\n"
        "  --jackpot NAME   the jackpot game, \"Inner Square\" or \"4 Corners\" (default: at random)\n"
        "  --interval MS    milliseconds between calls (default 4000; 0 = only on command)\n"
        "  --start-now      call from the start, without waiting for a registered card\n"
        "  --endpoint PATH  the socket path (default: $BINGOQIV_WORLDSAPI, else\n"
        "                   $XDG_RUNTIME_DIR/worldsapi.sock, else /tmp/worldsapi-<uid>.sock)\n"
        "  --log FILE       also append what the world shows of its room to FILE\n"
        "  -h, --help       this text\n"
        "\n"
        "Commands are read from standard input; type help for the list. Without a\n"
        "terminal on standard input the world runs until a quit request or a signal.\n");
}

ParsedOptions parseWorldOptions(const QStringList& arguments)
{
    QCommandLineParser parser;
    // Makes a single-dash word such as -caller read as a long option rather than a bundle of
    // letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption caller(QStringLiteral("caller"), {}, QStringLiteral("NAME"));
    const QCommandLineOption player(QStringLiteral("player"), {}, QStringLiteral("NAME"));
    const QCommandLineOption game(QStringLiteral("game"), {}, QStringLiteral("NAME"));
    const QCommandLineOption jackpot(QStringLiteral("jackpot"), {}, QStringLiteral("NAME"));
    const QCommandLineOption interval(QStringLiteral("interval"), {}, QStringLiteral("MS"));
    const QCommandLineOption startNow(QStringLiteral("start-now"));
    const QCommandLineOption endpoint(QStringLiteral("endpoint"), {}, QStringLiteral("PATH"));
    const QCommandLineOption log(QStringLiteral("log"), {}, QStringLiteral("FILE"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOptions({caller, player, game, jackpot, interval, startNow, endpoint, log, help});

    ParsedOptions parsed;
    WorldOptions& o = parsed.options;
    // Unknown options and options missing their value end here with the parser's own message.
    if (!parser.parse(arguments)) {
        parsed.error = parser.errorText();
        return parsed;
    }
    // Only the first stray argument is named in the error.
    if (!parser.positionalArguments().isEmpty()) {
        parsed.error = QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().constFirst());
        return parsed;
    }
    // help is only recorded here; the checks below still run, so a bad argument next to it is
    // still reported.
    o.help = parser.isSet(help);
    o.startNow = parser.isSet(startNow);
    // caller and player keep the RoomOptions defaults when absent, while game and jackpot take an
    // empty value then.
    if (parser.isSet(caller))
        o.room.caller = parser.value(caller);
    if (parser.isSet(player))
        o.room.player = parser.value(player);
    o.room.game = parser.value(game);
    o.room.jackpot = parser.value(jackpot);
    o.endpoint = parser.value(endpoint);
    // An explicit empty path, as in --endpoint "", is refused, while leaving the option out keeps
    // the empty default.
    if (parser.isSet(endpoint) && o.endpoint.isEmpty()) {
        parsed.error = QStringLiteral("--endpoint needs a path");
        return parsed;
    }
    o.log = parser.value(log);
    if (parser.isSet(log) && o.log.isEmpty()) {
        parsed.error = QStringLiteral("--log needs a file");
        return parsed;
    }
    if (parser.isSet(interval)) {
        bool isNumber = false;
        // toInt fails on text like "4s" and on values past the int range, so a false isNumber
        // covers both; 90000000 parses but is above the one-day limit and is refused.
        o.room.intervalMs = parser.value(interval).toInt(&isNumber);
        if (!isNumber || o.room.intervalMs < 0 || o.room.intervalMs > kMaxIntervalMs) {
            parsed.error = QStringLiteral("--interval needs milliseconds from 0 to %1").arg(kMaxIntervalMs);
            return parsed;
        }
    }
    // Whatever Room::problemWith reports becomes the error; an empty one means the arguments were
    // understood.
    parsed.error = Room::problemWith(o.room);
    return parsed;
}

} // namespace bingo::world
