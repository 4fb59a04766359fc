/*
 * Answers the card's questions about names with Qt. A character is unseen by its general category,
 * and composing converts to a QString, normalizes to NFC and converts back to UTF-8.
 */
#include "link/qtunicodefacts.h"

#include <QChar>
#include <QString>

#include "link/worldtext.h"

namespace bingo {

bool QtUnicodeFacts::unseen(char32_t c) const
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

std::string QtUnicodeFacts::composed(std::string_view text) const
{
    return cardText(worldText(text).normalized(QString::NormalizationForm_C));
}

} // namespace bingo
