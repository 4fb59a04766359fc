#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace bingo {

// The program's name and version as the command line and the About box give them.
constexpr const char* kProgramName = "Bingo Qiv Card";

// Answers what the command line asks before anything else runs, without a
// display and without a world: --help and --version print and end (0);
// --probe-world ends with 0 when a world side answers at the socket and 1
// when none does. Nothing to answer: no value, and the program starts.
// Options of the toolkit's own (-platform ...) are left for it.
std::optional<int> answerCommandLine(int argc, char* argv[]);

// The arguments left once the toolkit took its own: an error to print when
// any is not the program's, else empty.
QString unknownArguments(const QStringList& arguments);

} // namespace bingo
