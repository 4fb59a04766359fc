#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "model/cardmodel.h"
#include "support/boards.h"
#include "support/fakes.h"

namespace bingo::test {

class ModelTest : public ::testing::Test {
protected:
    FakeLibrary library;
    FakeDialogs dialogs;
    FixedClock clock;
    CardModel model{library, dialogs, clock};

    ModelTest()
    {
        model.setLinkName(kLinkName);
        model.ResetCardTallies();
        model.allnew();
        model.setHostName("Caller");
    }

    void registerCard(int card) { model.setRegistration(card, kRegisteredCaption); }
    void toggle(int card, std::string_view board)
    {
        for (int cell : cellsOf(board))
            model.ToggleCell(card, cell);
    }
    // The card's marks as a board string: '.' unmarked, 'r' red, 'b' blue.
    std::string marks(int card) const
    {
        std::string s;
        for (int cell = 1; cell <= kCellCount; ++cell) {
            const auto m = model.mark(card, cell);
            s += m == MarkState::Unmarked ? '.' : m == MarkState::Marked ? 'r' : 'b';
            if (cell % 5 == 0 && cell != kCellCount)
                s += '/';
        }
        return s;
    }
    std::vector<std::string> espTexts() const
    {
        std::vector<std::string> v;
        for (const auto& e : library.esps)
            v.push_back(e.message);
        return v;
    }
};

} // namespace bingo::test
