/*
 * Checks tile ids, faces and identity. An id reads as a face code followed by one copy digit, so
 * 113 and 114 are two tiles of code 11. The table of cases sends each id through the id
 * constructor, the static type lookup and back through the face constructor, so the three must
 * agree on one encoding. Other tests separate sharing a face from being the same tile object, and
 * the last one covers the text of ShowCardInfo.
 */
#include "rules/Card.h"

#include <gtest/gtest.h>

#include <unordered_map>

#include "rules/ShowCardInfo.h"

namespace dova {
namespace {

// `code` is the id without its copy digit: 392 gives 39 and 51 gives 5.
struct IdCase {
    int id;
    CardType type;
    CardNumber number;
    int code;
    const char* name;
};

TEST(CardTest, ParsesEveryKindOfId) {
    const IdCase cases[] = {
        {0, CardType::Unknown, CardNumber::Unknown, 0, "背面"},
        {113, CardType::Characters, CardNumber::One, 11, "一万"},
        {199, CardType::Characters, CardNumber::Nine, 19, "九万"},
        {211, CardType::Dots, CardNumber::One, 21, "一筒"},
        {311, CardType::Bamboo, CardNumber::One, 31, "幺鸡"},
        {392, CardType::Bamboo, CardNumber::Nine, 39, "九索"},
        {410, CardType::Winds, CardNumber::East, 41, "东"},
        {443, CardType::Winds, CardNumber::North, 44, "北"},
        {451, CardType::Dragons, CardNumber::Red, 45, "中"},
        {461, CardType::Dragons, CardNumber::Green, 46, "發"},
        {471, CardType::Dragons, CardNumber::White, 47, "白"},
        {11, CardType::Seasons, CardNumber::Spring, 1, "春"},
        {41, CardType::Seasons, CardNumber::Winter, 4, "冬"},
        {51, CardType::Flowers, CardNumber::Plum, 5, "梅"},
        {61, CardType::Flowers, CardNumber::Orchid, 6, "兰"},
        {71, CardType::Flowers, CardNumber::Bamboo, 7, "竹"},
        {81, CardType::Flowers, CardNumber::Chrysanthemum, 8, "菊"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        Card card(c.id);
        EXPECT_EQ(card.Id(), c.id);
        EXPECT_EQ(card.Type(), c.type);
        EXPECT_EQ(card.Number(), c.number);
        EXPECT_EQ(card.Code(), c.code);
        EXPECT_EQ(card.ToString(), c.name);
        EXPECT_EQ(card.IsBack(), c.id == 0);
        EXPECT_EQ(Card::TypeOfId(c.id), c.type);
        // The face constructor gives copy digit 0 of the same face.
        Card face(c.type, c.number);
        EXPECT_EQ(face.Id(), c.code * 10);
        // Same ignores the copy digit, so the face tile 110 matches 113.
        EXPECT_TRUE(face.Same(&card));
    }
}

TEST(CardTest, RejectsIdsThatNameNoFace) {
    // 1215 would otherwise read as the one of dots with the out-of-range code 121.
    for (int id : {5, 100, 481, 491, 401, 91, 1, -1, -211, 1000, 1215, 4710, 2147483647}) {
        SCOPED_TRACE(id);
        try {
            Card card(id);
            // Reached only if the constructor did not throw; the failure is recorded and the loop
            // goes on to the next id.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), "Undefine card id: " + std::to_string(id));
        }
        EXPECT_THROW(Card::TypeOfId(id), std::invalid_argument);
    }
}

TEST(CardTest, FaceConstructorChecksTheFace) {
    EXPECT_EQ(Card(CardType::Flowers, CardNumber::Chrysanthemum).Id(), 80);
    EXPECT_EQ(Card(CardType::Unknown, CardNumber::Unknown).Id(), 0);
    try {
        Card(CardType::Dots, static_cast<CardNumber>(25));
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "undefine.");
    }
    // A number that does not belong to the type would silently make another face.
    EXPECT_THROW(Card(CardType::Dots, CardNumber::East), std::invalid_argument);
    EXPECT_THROW(Card(CardType::Seasons, CardNumber::Plum), std::invalid_argument);
    // The unknown type goes only with the unknown number; mixing either with a real value throws.
    EXPECT_THROW(Card(CardType::Unknown, CardNumber::One), std::invalid_argument);
    EXPECT_THROW(Card(CardType::Honors, CardNumber::East), std::invalid_argument);
    EXPECT_THROW(Card(CardType::Characters, CardNumber::Unknown), std::invalid_argument);
}

TEST(CardTest, CopiesAreDistinctTilesOfOneFace) {
    CardPtr a = Card::Create(113), b = Card::Create(114);
    EXPECT_TRUE(a->Same(b));
    EXPECT_FALSE(a->Same(nullptr));
    EXPECT_TRUE(Card::CreateBackCard()->Same(Card::CreateBackCard()));
    EXPECT_FALSE(a->Same(Card::Create(123)));
    // Keys are told apart by tile object, so the second tile with id 113 gets an entry of its own.
    std::unordered_map<CardPtr, int> byTile{{a, 1}, {b, 2}, {Card::Create(113), 3}};
    EXPECT_EQ(byTile.size(), 3u);
    EXPECT_NE(a->GetHashCode(), Card(113).GetHashCode());
    EXPECT_EQ(a->GetHashCode(), a->GetHashCode());
}

TEST(CardTest, TypeOfCodeIsBoundsChecked) {
    EXPECT_EQ(Card::TypeOfCode(45), CardType::Dragons);
    // 9, 10, 20, 30 and 40 are gaps between the groups. The code lookup reports them as
    // out_of_range, unlike the id lookup, which throws invalid_argument.
    for (int code : {-1, 9, 10, 20, 30, 40, 48, 121}) {
        EXPECT_THROW(Card::TypeOfCode(code), std::out_of_range) << code;
    }
}

TEST(ShowCardInfoTest, TextLeavesAbsentValuesEmpty) {
    ShowCardInfo info;
    EXPECT_TRUE(info.Cards.empty());
    EXPECT_EQ(info.ToString(), "Index: , OriginIndex:");
    info.Index = 2;
    // Zero is a real index and must be printed, so absence cannot be represented by 0.
    info.OriginIndex = 0;
    EXPECT_EQ(info.ToString(), "Index:2 , OriginIndex:0");
}

}  // namespace
}  // namespace dova
