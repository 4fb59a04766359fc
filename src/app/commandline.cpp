/*
 * Answers the command line twice, before and after the toolkit exists. answerCommandLine builds a
 * short-lived core application and a parser set up by describe, then answers help, version or the
 * world probe, or returns no value so the program starts. unknownArguments builds a fresh parser
 * the same way over the arguments the toolkit left, and reports the first parse error or stray
 * positional argument. Both passes share Options, so they accept the same names.
 */
#include "app/commandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

#include "app/platformchoice.h"
#include "link/endpoint.h"
#include "link/worldprobe.h"

namespace bingo {

namespace {

// How long --probe-world waits for a world to answer, in milliseconds, before it ends with 1.
constexpr int kProbeWaitMs = 2000;

struct Options {
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows this help and ends.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Shows the version and ends.")};
    QCommandLineOption probeWorld{
        QStringLiteral("probe-world"),
        QStringLiteral("Shows no window; ends with 0 when a world answers at the socket, 1 when none does.")};
};

// onTopUnavailable: the windows would run where they cannot stay on top, which --help then says.
void describe(QCommandLineParser& parser, const Options& options, bool onTopUnavailable = false)
{
    parser.setApplicationDescription(QStringLiteral(
        "Ten bingo cards for the games a host avatar holds in WorldsAway: register a\n"
        "card with the host, pick the game, and automark marks the host's calls and\n"
        "tells the host BINGO or JACKPOT once.\n"
        "\n"
        "The card talks to the world client, or to the practice world bingoqiv-world,\n"
        "through a local socket: $BINGOQIV_WORLDSAPI, else\n"
        "$XDG_RUNTIME_DIR/worldsapi.sock, else /tmp/worldsapi-<uid>.sock. Without a\n"
        "world client, bingoqivcard-practice starts the practice world and the card.\n"
        "\n"
        "Under a Wayland session the card runs through XWayland when an X server is at\n"
        "hand (DISPLAY), so that it can stay on top; QT_QPA_PLATFORM or -platform\n"
        "choose otherwise."));
    // Only answerCommandLine passes the platform choice; unknownArguments takes the default false,
    // so the notice only ever shows in the --help text.
    if (onTopUnavailable)
        parser.setApplicationDescription(parser.applicationDescription() + QStringLiteral("\n\n") +
                                         QString::fromUtf8(kNoOnTopNotice));
    parser.addOptions({options.help, options.version, options.probeWorld});
}

void print(FILE* to, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    // fwrite writes exactly the encoded bytes, with no format string to read a '%' in the text;
    // the flush gets them out before the program returns its code.
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), to);
    std::fflush(to);
}

} // namespace

std::optional<int> answerCommandLine(int argc, char* argv[])
{
    // Nothing asked: the usual start pays for no application object of its own.
    if (argc < 2)
        return std::nullopt;
    // A core application only: no display is needed to answer.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QString::fromLatin1(kProgramName));
    QCoreApplication::setApplicationVersion(QStringLiteral(BINGO_VERSION));
    QCommandLineParser parser;
    const Options options;
    // The session is judged from the environment and argv just as main judges it later, so --help
    // tells of the same on-top limit the windows would run under.
    describe(parser, options, choosePlatform(currentSession(argc, argv)).onTopUnavailable);
    // Unknown options may be the toolkit's own; those are judged once it has taken them.
    parser.parse(QCoreApplication::arguments());
    if (parser.isSet(options.help)) {
        print(stdout, parser.helpText());
        return 0;
    }
    if (parser.isSet(options.version)) {
        print(stdout, QStringLiteral("%1 %2\n").arg(QString::fromLatin1(kProgramName), QStringLiteral(BINGO_VERSION)));
        return 0;
    }
    // The probe's answer is the process's exit code: 0 when a world answered within kProbeWaitMs,
    // else 1.
    if (parser.isSet(options.probeWorld))
        return worldAnswers(worldsApiEndpoint(), kProbeWaitMs) ? 0 : 1;
    // Anything else, -platform or an unknown option included, leaves the start to main, which
    // checks with unknownArguments once QApplication has taken its own options.
    return std::nullopt;
}

QString unknownArguments(const QStringList& arguments)
{
    QCommandLineParser parser;
    const Options options;
    describe(parser, options);
    // parse fails on an option the parser does not know, and errorText names it.
    if (!parser.parse(arguments))
        return parser.errorText();
    // Only the first stray argument is named: "foo bar" reports 'foo'.
    if (!parser.positionalArguments().isEmpty())
        return QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst());
    return {};
}

} // namespace bingo
