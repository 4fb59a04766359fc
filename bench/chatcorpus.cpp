/*
 * Builds the same chat text in every run for the measurements. Fixed-seed mt19937 generators feed
 * random chatter lines, host call lines and recovery sends, and buildChat weaves them into one
 * chat. The chat starts in the previous game and passes the new-game marker, and only its last
 * kFullChat characters are kept. roomChat spreads host calls evenly through the body after the
 * marker. recoveryChat adds forty calls plus two recovery sends that carry three cards and the
 * numbers called so far. fullRoomChat and fullRecoveryChat build their chat once and hand out the
 * same string afterwards.
 */
#include "chatcorpus.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "chat/recoveryrecords.h"
#include "chat/callfinder.h"
#include "chat/newgame.h"
#include "model/gametexts.h"

namespace bingo::bench {

namespace {

// Fixed starting points of the generators: the same corpus in every run.
constexpr std::uint32_t kChatterStream = 20240611;
// The previous game's calls use kCallStream + 1, so its order differs from the current game's.
constexpr std::uint32_t kCallStream = 7;
// Base seed for cards; sendDigits adds 100 * send + card.
constexpr std::uint32_t kCardStream = 1009;

constexpr std::array<std::string_view, 40> kSpeakers = {
    "Moonbeam",       "Rusty Nail",   "Pixie Dust",  "Greywhisker", "Tangerine",   "Old Salt",      "Juniper",
    "Mad Hatter",     "Lilypad",      "Kestrel",     "Bubbles",     "Sir Reginald", "Mariner",       "Fizz",
    "Queen of Tarts", "Wanderer",     "Cobalt",      "Dandelion",   "Hollyhock",   "Barnacle Bill", "Sprocket",
    "Nightingale",    "Tumbleweed",   "Ember",       "Quasar",      "Marigolden",  "Puddle",        "Ziggy",
    "Velvet",         "Acorn",        "Basil",       "Cricket",     "Dewdrop",     "Fennel",        "Gadget",
    "Huckleberry",    "Ivy League",   "Jellybean",   "Kaleidoscope", "Lanternfish",
};

constexpr std::array<std::string_view, 36> kChatter = {
    "hi all!",
    "good luck everyone",
    "need just one more for a line, come on B - 7",
    "lol",
    "brb, kettle",
    "anyone know when the next tournament starts?",
    "wb Moonbeam",
    "I have had the worst luck tonight, not a single line in three games",
    "ty Marigold",
    "N - 40 please please please",
    "*waves*",
    "that dress is gorgeous, where did you get it?",
    "Vendroid near the fountain, 200 tokens",
    "so close!!",
    "my cat just walked over the keyboard",
    "hehe",
    "who won the last one?",
    "congrats!",
    "I am waiting on O - 70 and G - 55",
    "is it Blackout again? my favourite",
    "gotta run soon, one more game",
    ":)",
    "anyone going to the dance after?",
    "the fish in the pond are new, did you see?",
    "good game everyone, that was a fast one",
    "oops wrong window",
    "hahaha",
    "I need I - 22 for the corners",
    "hello from the far side of the world, 4 am here",
    "still no N numbers on my card",
    "sweet!",
    "yay",
    "can someone ESP me the rules of Twisted T?",
    "back",
    "my head is green today, long story",
    "shh, Marigold is calling",
};

constexpr std::array<std::string_view, 8> kHostChatter = {
    "Good luck everyone!",
    "Next number coming up...",
    "Remember to register your cards before the first call",
    "Please ESP me your BINGO, do not shout it",
    "Two more numbers and then a short break",
    "Checking a card, one moment please",
    "We have a winner in the previous game, congratulations!",
    "Welcome to the newcomers, ask me if anything is unclear",
};

// Gives "speaker:  text" with two spaces and CR LF; chatLine("A", "hi") is "A:  hi\r\n". The 5
// reserved bytes are ":  " and CR LF.
std::string chatLine(std::string_view speaker, std::string_view text)
{
    std::string line;
    line.reserve(speaker.size() + text.size() + 5);
    line.append(speaker).append(":  ").append(text).append("\r\n");
    return line;
}

std::string callText(int number)
{
    static constexpr char kLetters[] = "BINGO";
    // The letter comes from (number - 1) / 15: 40 gives index 2, so "N - 40 " with its trailing
    // space.
    return std::string(1, kLetters[(number - 1) / 15]) + " - " + std::to_string(number) + " ";
}

class ChatterSource {
public:
    // The next line of the room's chatter: mostly players, now and then the
    // host talking or an ESP to the player.
    std::string next()
    {
        // Kind 0..99: 0–3 (4%) an ESP from a player, 4–9 (6%) the host talking, the rest a player
        // speaking.
        const int kind = pick(100);
        if (kind < 4)
            return chatLine(std::string(kEspPrefix) + std::string(kSpeakers[pick(kSpeakers.size())]),
                            kChatter[pick(kChatter.size())]);
        if (kind < 10)
            return chatLine(kHost, kHostChatter[pick(kHostChatter.size())]);
        return chatLine(kSpeakers[pick(kSpeakers.size())], kChatter[pick(kChatter.size())]);
    }

private:
    // A fresh distribution over 0..count-1 each call; count must be at least 1.
    std::size_t pick(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_); }

    // Each ChatterSource starts the same sequence, so every buildChat draws the same chatter.
    std::mt19937 random_{kChatterStream};
};

// `count` distinct numbers 1..75 in the order a caller would call them.
std::vector<int> callOrder(int count, std::uint32_t stream)
{
    std::vector<int> numbers(75);
    for (int n = 1; n <= 75; ++n)
        numbers[static_cast<std::size_t>(n - 1)] = n;
    std::mt19937 random(stream);
    // The whole 1..75 is shuffled before cutting, so for one stream the first n numbers are the
    // same whatever count is asked.
    std::shuffle(numbers.begin(), numbers.end(), random);
    // Clamp keeps the size within 0..75: 100 gives all 75, a negative count none.
    numbers.resize(static_cast<std::size_t>(std::clamp(count, 0, 75)));
    return numbers;
}

// Lines that must appear in the body of the chat, each at its place as a
// fraction of the body (0 = just after the new-game marker, 1 = the end).
struct Placed {
    double at;
    std::vector<std::string> lines;
};

// The previous game's tail, the marker, then chatter with `placed` spread
// through it; cut to its last kFullChat characters as the client keeps it.
std::string buildChat(std::vector<Placed> placed)
{
    ChatterSource chatter;
    std::string head;
    // The end of the previous game: its calls must not count.
    for (int n : callOrder(12, kCallStream + 1)) {
        head += chatter.next();
        head += chatter.next();
        head += chatLine(kHost, callText(n));
    }
    // Pads the previous game to at least 6000 characters.
    while (head.size() < 6000)
        head += chatter.next();
    head += chatLine(kHost, kNewGameMarker);
    head += chatLine(kHost, "This game is Blackout, jackpot 4 Corners");

    std::size_t placedSize = 0;
    for (const auto& p : placed)
        for (const auto& line : p.lines)
            placedSize += line.size();
    // A little more than fits, so that the cut falls in the previous game.
    const std::size_t bodyTarget = kFullChat + 200 - head.size() - placedSize;
    std::vector<std::string> body;
    std::size_t bodySize = 0;
    // Stops once the target is reached, so the last line can overshoot it.
    while (bodySize < bodyTarget) {
        body.push_back(chatter.next());
        bodySize += body.back().size();
    }

    // Stable, so entries with the same fraction keep the order they were given.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.at < b.at; });
    std::string chat = head;
    std::size_t next = 0;
    // i runs up to body.size() so here reaches 1.0. With 4 body lines, an entry at 0.5 goes in
    // before body[2]; one at 0 goes just after the head; one at 1 goes after the last line.
    for (std::size_t i = 0; i <= body.size(); ++i) {
        const double here = static_cast<double>(i) / static_cast<double>(body.size());
        for (; next < placed.size() && placed[next].at <= here; ++next)
            for (const auto& line : placed[next].lines)
                chat += line;
        if (i < body.size())
            chat += body[i];
    }
    if (chat.size() < kFullChat)
        throw std::logic_error("chat corpus shorter than a full chat");
    // Keeps the last kFullChat characters; the first line can start cut.
    chat.erase(0, chat.size() - kFullChat);
    if (chat.find(kNewGameMarker) == std::string::npos)
        throw std::logic_error("chat corpus lost its new-game marker");
    return chat;
}

// A card as its 50 digits, column by column, with the free centre "99".
std::string cardDigits(std::uint32_t stream)
{
    std::mt19937 random(stream);
    std::string digits;
    for (int column = 0; column < 5; ++column) {
        std::vector<int> numbers(15);
        // Column c draws from 15c+1..15c+15, so column 0 holds 1..15 and column 4 holds 61..75.
        for (int i = 0; i < 15; ++i)
            numbers[static_cast<std::size_t>(i)] = 15 * column + i + 1;
        std::shuffle(numbers.begin(), numbers.end(), random);
        for (int row = 0; row < 5; ++row) {
            // The first five shuffled numbers fill the rows; the centre cell is 99.
            const int n = column == 2 && row == 2 ? 99 : numbers[static_cast<std::size_t>(row)];
            // Two digits per cell, 7 as "07": 25 cells give 50 characters.
            if (n < 10)
                digits += '0';
            digits += std::to_string(n);
        }
    }
    return digits;
}

std::string sendDigits(int send, int card)
{
    // Send 1, card 3 seeds kCardStream + 103, so each send and card of a send gets its own card.
    return cardDigits(kCardStream + static_cast<std::uint32_t>(100 * send + card));
}

std::vector<std::string> recoverySend(int send, const std::vector<int>& called)
{
    // Recovery lines arrive as ESPs from the host.
    const std::string sender = std::string(kEspPrefix) + std::string(kHost);
    std::vector<std::string> lines{chatLine(sender, RecoveryHeader)};
    for (int card = 1; card <= 3; ++card)
        lines.push_back(chatLine(sender, CardMarker + std::to_string(card) + kCurrencySign + sendDigits(send, card)));
    // Flag n - 1 is '1' for each called number; with called {3}, only the third character is '1'.
    std::string flags(75, '0');
    for (int n : called)
        flags[static_cast<std::size_t>(n - 1)] = '1';
    lines.push_back(chatLine(sender, NumbersMarker + flags));
    return lines;
}

} // namespace

std::string roomChat(int calls)
{
    const std::vector<int> order = callOrder(calls, kCallStream);
    std::vector<Placed> placed;
    // Calls sit at (i + 1) / (n + 1): with 3 calls at 0.25, 0.5 and 0.75, never at 0 or 1.
    for (std::size_t i = 0; i < order.size(); ++i)
        placed.push_back({static_cast<double>(i + 1) / static_cast<double>(order.size() + 1),
                          {chatLine(kHost, callText(order[i]))}});
    return buildChat(std::move(placed));
}

std::string recoveryChat()
{
    const std::vector<int> order = callOrder(40, kCallStream);
    std::vector<Placed> placed;
    for (std::size_t i = 0; i < order.size(); ++i)
        placed.push_back({static_cast<double>(i + 1) / static_cast<double>(order.size() + 1),
                          {chatLine(kHost, callText(order[i]))}});
    // With 40 calls, call k sits at k/41. Call 14 is at 0.341 and call 15 at 0.366, so this send
    // lands between them and lists exactly the 14 numbers already called.
    placed.push_back({0.35, recoverySend(1, std::vector<int>(order.begin(), order.begin() + 14))});
    // In the same way, 0.70 falls between call 28 (0.683) and call 29 (0.707).
    placed.push_back({0.70, recoverySend(2, std::vector<int>(order.begin(), order.begin() + 28))});
    return buildChat(std::move(placed));
}

// The cards of the second send, the later of the two in recoveryChat.
std::string recoveredDigits(int card) { return sendDigits(2, card); }

std::string hostLine(std::string_view text) { return chatLine(kHost, text); }

std::string hostCallLine(int number) { return chatLine(kHost, callText(number)); }

// Counts line feeds, so a last line without one is not counted.
std::size_t countLines(std::string_view chat)
{
    std::size_t lines = 0;
    const char* at = chat.data();
    const char* const end = at + chat.size();
    while (const void* lineFeed = std::memchr(at, '\n', static_cast<std::size_t>(end - at))) {
        ++lines;
        at = static_cast<const char*>(lineFeed) + 1;
    }
    return lines;
}

const std::string& fullRoomChat()
{
    // Built on the first call only; later calls return the same string.
    static const std::string chat = roomChat();
    return chat;
}

const std::string& fullRecoveryChat()
{
    static const std::string chat = recoveryChat();
    return chat;
}

} // namespace bingo::bench
