#pragma once

namespace bingo {

// Lets assistive tools (screen readers) see a card drawn as one widget as a
// group named with its size ("Card 1, 5 by 5") of 25 cells, each named
// ("Card 1, row 3, B 12, marked"), with its marked state, focus and a
// "toggle" action that clicks it. Safe to call often.
void installCardAccessibility();

} // namespace bingo
