#pragma once

namespace bingo {

// The windows were laid out in twips; one logical pixel is 15 of them.
constexpr int kTwipsPerPixel = 15;

// A length in twips as whole logical pixels, rounded down.
constexpr int px(int twips) { return twips / kTwipsPerPixel; }

} // namespace bingo
