#include "model/cardmodel.h"

#include <algorithm>
#include <cmath>

#include "model/cellnumber.h"
#include "model/clock.h"
#include "model/companionlibrary.h"
#include "model/dialogs.h"

namespace bingo {

namespace {

struct ColumnRule {
    int low;
    int high;
    const char* refusal;
};

// Accepted numbers and refusal text of each column, B to O.
constexpr ColumnRule kColumnRules[5] = {
    {1, 15,
     "Number isn't valid for column B. Either the number is not between 1 and 15 or that number already exists."},
    {16, 30,
     "Number isn't valid for column I. Either the number is not between 16 and 30 or that number already exists."},
    {31, 45,
     "Number isn't valid for column N. Either the number is not between 31 and 45 or that number already exists."},
    {46, 60,
     "Number isn't valid for column G. Either the number is not between 46 and 60 or that number already exists."},
    {61, 75,
     "Number isn't valid for column O. Either the number is not between 61 and 75 or that number already exists."},
};

std::string twoDigits(int n)
{
    return n <= 9 ? "0" + std::to_string(n) : std::to_string(n);
}

bool blankOrEmpty(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// The twelve lines in the order they are highlighted: rows, columns, diagonals.
struct Line {
    std::array<int, 5> cells;
};
constexpr std::array<Line, 12> kLines = {{
    {{1, 2, 3, 4, 5}},
    {{6, 7, 8, 9, 10}},
    {{11, 12, 13, 14, 15}},
    {{16, 17, 18, 19, 20}},
    {{21, 22, 23, 24, 25}},
    {{1, 6, 11, 16, 21}},
    {{2, 7, 12, 17, 22}},
    {{3, 8, 13, 18, 23}},
    {{4, 9, 14, 19, 24}},
    {{5, 10, 15, 20, 25}},
    {{1, 7, 13, 19, 25}},
    {{5, 9, 13, 17, 21}},
}};

bool lineComplete(const LineStatus& s, int line)
{
    if (line < 5)
        return s.row[line + 1];
    if (line < 10)
        return s.column[line - 4];
    return s.diagonal[line - 9];
}

} // namespace

CardModel::CardModel(CompanionLibrary& library, Dialogs& dialogs, Clock& clock)
    : library_(library), dialogs_(dialogs), clock_(clock)
{
}

void CardModel::addObserver(CardModelObserver* observer) { observers_.push_back(observer); }

void CardModel::removeObserver(CardModelObserver* observer)
{
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void CardModel::setNumber(int card, int cell, const std::string& text)
{
    auto& n = cards_[card].cells[cell].number;
    if (n == text)
        return;
    n = text;
    notify([&](CardModelObserver& o) { o.cellChanged(card, cell); });
}

void CardModel::setMark(int card, int cell, MarkState mark)
{
    auto& m = cards_[card].cells[cell].mark;
    if (m == mark)
        return;
    m = mark;
    notify([&](CardModelObserver& o) { o.cellChanged(card, cell); });
}

void CardModel::setCentreTextColour(int card, int colour)
{
    auto& c = cards_[card].centreTextColour;
    if (c == colour)
        return;
    c = colour;
    notify([&](CardModelObserver& o) { o.cellChanged(card, kCentreCell); });
}

void CardModel::setRegistration(int card, const std::string& caption)
{
    auto& r = cards_[card].registration;
    if (r == caption)
        return;
    r = caption;
    notify([&](CardModelObserver& o) { o.registrationChanged(card); });
}

void CardModel::setCalled(int n)
{
    if (n < 1 || n > 99 || callBoard_.isCalled(n))
        return;
    callBoard_.setCalled(n);
    notify([](CardModelObserver& o) { o.callBoardChanged(); });
}

void CardModel::setTitle(const std::string& title)
{
    if (title_ == title)
        return;
    title_ = title;
    notify([](CardModelObserver& o) { o.titleChanged(); });
}

void CardModel::setSelectorText(Selector selector, const std::string& text)
{
    auto& t = selector == Selector::BingoGames ? bingoGamesText_ : jackpotGamesText_;
    if (t == text)
        return;
    t = text;
    notify([&](CardModelObserver& o) { o.selectorTextChanged(selector); });
}

void CardModel::editSelectorText(Selector selector, const std::string& text)
{
    const bool emptied = selector == Selector::BingoGames ? blankOrEmpty(text) : text.empty();
    setSelectorText(selector, emptied ? std::string(kSelectGame) : text);
}

void CardModel::setHostName(const std::string& name)
{
    if (hostName_ == name)
        return;
    hostName_ = name;
    notify([](CardModelObserver& o) { o.hostNameChanged(); });
}

void CardModel::setAutomarkCaption(const std::string& caption)
{
    if (automarkCaption_ == caption)
        return;
    automarkCaption_ = caption;
    notify([](CardModelObserver& o) { o.automarkCaptionChanged(); });
}

void CardModel::mixInClock() { random_.mixIn(clock_.ticks()); }

void CardModel::GenerateNumbers(int card)
{
    ResetCardTally(card);
    setCentreTextColour(card, colourOf(MarkState::Marked));
    mixInClock();
    std::array<bool, 76> placed{};
    for (int column = 0; column < 5; ++column) {
        const int base = 1 + 15 * column;
        for (int cell = column + 1; cell <= kCellCount; cell += 5) {
            int n = 0;
            do {
                n = base + static_cast<int>(std::floor(15 * random_.next()));
            } while (placed[n]);
            setNumber(card, cell, twoDigits(n));
            setMark(card, cell, MarkState::Unmarked);
            placed[n] = true; // the centre's draw is used up here, then overwritten
        }
    }
    setNumber(card, kCentreCell, kFreeCentreNumber);
    setMark(card, kCentreCell, MarkState::Marked);
}

void CardModel::ClearMarks(int card)
{
    ResetCardTally(card);
    setCentreTextColour(card, colourOf(MarkState::Marked));
    for (int cell = 1; cell <= kCellCount; ++cell)
        setMark(card, cell, MarkState::Unmarked);
    setNumber(card, kCentreCell, kFreeCentreNumber);
    setMark(card, kCentreCell, MarkState::Marked);
}

void CardModel::allnew()
{
    for (int card = 1; card <= kCardCount; ++card)
        GenerateNumbers(card);
}

void CardModel::ClearAllCards(bool newNumbers)
{
    if (automarkOn()) {
        if (command3_)
            command3_();
        else
            setAutomarkCaption(kAutomarkOffCaption);
    }
    setTitle(kClearedTitle);
    ResetCardTallies();
    if (callBoard_.count() != 0) {
        callBoard_.clear();
        notify([](CardModelObserver& o) { o.callBoardChanged(); });
    }
    ResetWinCalls();
    for (int card = 1; card <= kCardCount; ++card)
        setRegistration(card, kUnregisteredCaption);
    if (newNumbers) {
        allnew();
    } else {
        for (int card = 1; card <= kCardCount; ++card)
            ClearMarks(card);
    }
    setSelectorText(Selector::BingoGames, std::string(kSelectGame));
    setSelectorText(Selector::JackpotGames, std::string(kSelectGame));
}

void CardModel::ResetCardTally(int card) { cards_[card].tally.reset(); }

void CardModel::ResetCardTallies()
{
    for (int card = 1; card <= kCardCount; ++card)
        ResetCardTally(card);
}

void CardModel::ToggleCell(int card, int cell)
{
    if (cell == kCentreCell)
        return;
    currentCard_ = card; // read by callbingo; set even for an unregistered card
    if (!isRegistered(card))
        return;
    const bool wasMarked = isMarked(mark(card, cell));
    cards_[card].tally.step(cell, wasMarked ? -1 : +1);
    setMark(card, cell, wasMarked ? MarkState::Unmarked : MarkState::Marked);
    EvaluateCard(card);
}

void CardModel::EvaluateCard(int card)
{
    const LineStatus status = LineStatus::of(cards_[card].tally);

    // Every marked cell goes back to red unless it lies on a complete line;
    // computed first so that a cell that stays blue is not repainted.
    std::array<bool, kCellCount + 1> onLine{};
    for (int line = 0; line < static_cast<int>(kLines.size()); ++line)
        if (lineComplete(status, line))
            for (int cell : kLines[line].cells)
                onLine[cell] = true;
    for (int cell = 1; cell <= kCellCount; ++cell) {
        const MarkState m = mark(card, cell);
        if (onLine[cell])
            setMark(card, cell, MarkState::Highlighted);
        else if (m == MarkState::Highlighted)
            setMark(card, cell, MarkState::Marked);
    }
    setCentreTextColour(card, colourOf(mark(card, kCentreCell)));

    for (const Game& game : jackpotGameTable())
        if (jackpotGamesText_ == game.name && game.complete(status) && !jackpotCalled_)
            calljackpot();

    if (const Game* game = findGame(bingoGameTable(), bingoGamesText_); game && game->complete(status))
        callbingo();
}

void CardModel::MarkCalledNumbers(int lastCard)
{
    for (int column = 1; column <= 5; ++column)
        for (int cell = column; cell <= kCellCount; cell += 5)
            for (int card = 1; card <= lastCard; ++card) {
                const auto v = callBoardIndex(number(card, cell));
                if (v && callBoard_.isCalled(*v) && mark(card, cell) == MarkState::Unmarked)
                    ToggleCell(card, cell);
            }
}

void CardModel::sendToHost(const std::string& message) { library_.WAESP(linkName_, message, hostName_); }

void CardModel::callbingo()
{
    if (currentCard_ < 1 || BingoCalledFlags_[currentCard_] == -1)
        return;
    BingoCalledFlags_[currentCard_] = -1; // recorded before the send, so a failed send is not repeated
    sendToHost(kBingoEsp);
    setSelectorText(Selector::JackpotGames, std::string(kNoGame));
    setTitle(kBingoTitle);
}

void CardModel::calljackpot()
{
    if (jackpotCalled_)
        return;
    jackpotCalled_ = true;
    sendToHost(kJackpotEsp);
    setSelectorText(Selector::JackpotGames, std::string(kNoGame));
    setTitle(kJackpotTitle);
}

void CardModel::Command1Click()
{
    sendToHost(kBingoEsp);
    setTitle(kBingoTitle);
}

void CardModel::Command2Click()
{
    sendToHost(kJackpotEsp);
    setTitle(kJackpotTitle);
}

void CardModel::ResetWinCalls()
{
    BingoCalledFlags_.fill(0);
    currentCard_ = 0;
    jackpotCalled_ = false;
}

void CardModel::CustomizeCell(int card, int cell)
{
    if (cell == kCentreCell)
        return;
    const std::string answer = dialogs_.inputBox(
        "Please enter the bingo number you would like to represent in this cell", "Customize Number", 0, 0);
    if (blankOrEmpty(answer))
        return;
    const ColumnRule& rule = kColumnRules[columnOf(cell)];
    // The answer is normalised to two digits before it is tested, so that
    // "015" cannot stand beside "15" and every caption keeps two characters.
    const auto value = wholeNumber(answer);
    bool accepted = value && *value >= rule.low && *value <= rule.high;
    const std::string text = value ? twoDigits(*value) : std::string();
    for (int c = columnOf(cell) + 1; accepted && c <= kCellCount; c += 5)
        accepted = number(card, c) != text;
    if (accepted)
        setNumber(card, cell, text);
    else
        dialogs_.message(rule.refusal, "Number Error", MessageIcon::Information);
}

} // namespace bingo
