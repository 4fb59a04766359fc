#pragma once

// Chat texts that look like a busy bingo room, for the measurements: many
// speakers, the host's calls and chatter, ESPs, a new-game marker early on.
// Deterministic, so that every run measures the same bytes.

#include <cstddef>
#include <string>
#include <string_view>

namespace bingo::bench {

// The host avatar who calls the numbers in every corpus.
constexpr std::string_view kHost = "Marigold";
// How much chat the client keeps, and so how much a pass reads.
constexpr std::size_t kFullChat = 64000;

// A full chat (exactly kFullChat characters, Latin-1, "speaker:  text" CR LF):
// a game started near the front and `calls` numbers called since, among the
// other speakers' lines. Only the host's lines call numbers.
std::string roomChat(int calls = 40);

// A full chat holding two recovery sends from the host, each with records
// for cards 1 to 3 and a numbers record; the second send is the later one.
std::string recoveryChat();

// roomChat() and recoveryChat() made once, for measurements that read them over and over.
const std::string& fullRoomChat();
const std::string& fullRecoveryChat();

// The 50 digits of the card record of `card` in the second recovery send.
std::string recoveredDigits(int card);

// One chat line of the host saying `text`, ending CR LF.
std::string hostLine(std::string_view text);
// One chat line of the host calling `number` (1..75): "B - 12 ", "N - 40 ".
std::string hostCallLine(int number);

// Lines of the chat (line feeds), counted the cheapest way: memchr for each
// line end in turn. The floor of any search anchored at line starts.
std::size_t countLines(std::string_view chat);

} // namespace bingo::bench
