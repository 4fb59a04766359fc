/*
 * Gives the model tests a fixture built on CardRig. Each test starts with cleared tallies, every
 * card dealt and the host named "Caller". Short helpers then drive the model by card number and by
 * laid-out board.
 */
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "model/cardmodel.h"
#include "support/wiredcard.h"
#include "support/boards.h"
#include "support/fakes.h"
#include "support/cardmodellayout.h"

namespace bingo::test {

class ModelTest : public ::testing::Test, protected CardRig {
protected:

    ModelTest()
    {
        model.ResetCardTallies();
        cardsOf(model).dealAll();
        model.status().setHostName("Caller");
    }

    void registerCard(int card) { model.cardRegistered(card); }
    // Clicks each cell the board shows as 'x'. A cell already marked is unmarked by its click.
    void toggle(int card, std::string_view board)
    {
        for (int cell : cellsOf(board))
            model.ToggleCell(card, cell);
    }
    std::string marks(int card) const { return marksOf(model, card); }
    std::vector<std::string> espTexts() const
    {
        std::vector<std::string> v;
        for (const auto& e : library.esps)
            v.push_back(e.message);
        return v;
    }
};

} // namespace bingo::test
