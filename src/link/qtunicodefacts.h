#pragma once

#include "chat/shownnames.h"

namespace bingo {

// The card's questions about names, answered by Qt's own Unicode tables.
class QtUnicodeFacts : public UnicodeFacts {
public:
    // Whether Qt files `c` under Cc, Cf, Zl or Zp.
    bool unseen(char32_t c) const override;
    // `text` through QString::normalized(NormalizationForm_C), back in the card's UTF-8.
    std::string composed(std::string_view text) const override;
};

} // namespace bingo
