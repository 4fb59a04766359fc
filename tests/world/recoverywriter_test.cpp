/*
 * Checks that recoveryMessages turns a list of cards and a call board into Latin-1 records
 * matching fixed bytes: a header, one record per card numbered from 1, then a record of the called
 * numbers. With no cards only the header and the numbers record come out.
 */
#include <gtest/gtest.h>

#include "qtprinting.h"

#include "world/recoverywriter.h"

namespace bingo::world::test {
namespace {

// The records as the card program reads them: Latin-1 bytes, 0xA6 the broken bar, 0xA4 the currency sign.
const QByteArray kHeader = "\xA6\xA6\xA6\xA6 \xA4 Tusvik \xA4 \xA6\xA6\xA6\xA6 Recovery v1.1";
const QByteArray kCard1 = "\xA6\xA6\xA6\xA6 \xA4 Tusvik \xA4 \xA6\xA6\xA6\xA6 card 1\xA4"
                          "05120109141722301928344199384550475852606370617566";
const QByteArray kCard10 = "\xA6\xA6\xA6\xA6 \xA4 Tusvik \xA4 \xA6\xA6\xA6\xA6 card 10\xA4"
                           "11030204071630182921419936404659515649577461726875";
const QByteArray kNumbers = "\xA6\xA6\xA6\xA6  \xA4 Tusvik \xA4  \xA6\xA6\xA6\xA6 nums \xA4"
                            "100000000000000100000000000000000000000000000000000000000000000000000000001";

TEST(RecoveryWriter, WritesTheHostToolsRecordsByteForByte)
{
    QStringList cards{"05120109141722301928344199384550475852606370617566"};
    // Cards 2 to 9 are fifty copies of one digit, so each card's record is easy to tell apart.
    for (int filler = 2; filler <= 9; ++filler)
        cards += QString(50, QChar('0' + filler));
    cards += "11030204071630182921419936404659515649577461726875";
    CallBoard called;
    // The numbers record holds one digit per number 1 to 75, so these calls give a 1 at places 1,
    // 16 and 75.
    for (int n : {1, 16, 75})
        called.setCalled(n);

    const QStringList messages = recoveryMessages(cards, called);
    // One header, ten cards and one numbers record: 1 + 10 + 1 = 12.
    ASSERT_EQ(messages.size(), 12);
    EXPECT_EQ(messages.at(0).toLatin1(), kHeader);
    EXPECT_EQ(messages.at(1).toLatin1(), kCard1);
    // The last 52 bytes are the card number "2", the separator byte and the card's 50 digits.
    EXPECT_EQ(messages.at(2).toLatin1().right(52), "2\xA4" + QByteArray(50, '2'));
    EXPECT_EQ(messages.at(10).toLatin1(), kCard10);
    EXPECT_EQ(messages.at(11).toLatin1(), kNumbers);
}

TEST(RecoveryWriter, WithoutCardsSendsHeaderAndNumbers)
{
    const QStringList messages = recoveryMessages({}, CallBoard{});
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages.at(0).toLatin1(), kHeader);
    // The first 29 bytes of kNumbers run up to and including the separator; an empty board gives
    // 75 zeros.
    EXPECT_EQ(messages.at(1).toLatin1(), kNumbers.left(29) + QByteArray(75, '0'));
}

} // namespace
} // namespace bingo::world::test
