/*
 * Checks how melds are compared, how the base recogniser builds one and how numeric meld codes map
 * to families. Two melds are the same when type, key tile and the ordered tile faces agree. The
 * base recogniser accepts the tiles it is given, sorts them and stamps them with the type passed
 * to its constructor.
 */
#include "rules/Meld.h"

#include <gtest/gtest.h>

#include "rules/MeldCode.h"
#include "tests/rules/RulesTestUtil.h"

namespace dova {
namespace {

using test::Hand;

TEST(MeldTest, SameComparesFacesInOrder) {
    Meld a(Hand("123p"), MeldType::Straight, MeldOrigin::Stolen, Card::Create(211));
    Meld b(Hand("123p"), MeldType::Straight, MeldOrigin::Hand, Card::Create(214));
    EXPECT_TRUE(a.Same(&b));  // other tile objects, same faces; the origin is not compared
    Meld reordered(Hand("213p"), MeldType::Straight, MeldOrigin::Stolen, Card::Create(211));
    EXPECT_FALSE(a.Same(&reordered));
    Meld otherType(Hand("123p"), MeldType::Unknown, MeldOrigin::Stolen, Card::Create(211));
    EXPECT_FALSE(a.Same(&otherType));
    Meld noKey(Hand("123p"), MeldType::Straight, MeldOrigin::Stolen, nullptr);
    EXPECT_FALSE(a.Same(&noKey));
    Meld shorter(Hand("12p"), MeldType::Straight, MeldOrigin::Stolen, Card::Create(211));
    EXPECT_FALSE(a.Same(&shorter));
    EXPECT_FALSE(a.Same(nullptr));
}

// Supplies only a type, so the test below exercises MeldRule's own ParseCards and GetMeldValue.
class AnyTiles : public MeldRule {
public:
    AnyTiles() : MeldRule(MeldType::Pair) {}
};

TEST(MeldTest, BaseRecogniserOrdersById) {
    AnyTiles rule;
    auto meld = rule.ParseCards(Hand("3p 1m 2s"), MeldOrigin::Selfdrawn, nullptr);
    ASSERT_TRUE(meld.has_value());
    EXPECT_EQ(meld->Type, MeldType::Pair);
    EXPECT_EQ(meld->Origin, MeldOrigin::Selfdrawn);
    // Hand gives these tiles the ids 231, 111 and 321, so 111 must come first and 321 last.
    ASSERT_EQ(meld->Cards.size(), 3u);
    EXPECT_EQ(meld->Cards[0]->Id(), 111);
    EXPECT_EQ(meld->Cards[2]->Id(), 321);
    EXPECT_EQ(rule.GetMeldValue(meld->Cards, MeldOrigin::Hand), 0);
}

TEST(MeldCodeTest, FamiliesByHundreds) {
    // The hundreds digit decides: 101 is a run and 299 still a triplet, while 0, 99 and 500 fall
    // outside 1 to 4.
    EXPECT_EQ(MeldCode::Family(101), MeldFamily::Run);
    EXPECT_EQ(MeldCode::Family(299), MeldFamily::Triplet);
    EXPECT_EQ(MeldCode::Family(301), MeldFamily::Kong);
    EXPECT_EQ(MeldCode::Family(401), MeldFamily::WinEntry);
    EXPECT_EQ(MeldCode::Family(0), MeldFamily::Other);
    EXPECT_EQ(MeldCode::Family(500), MeldFamily::Other);
    EXPECT_EQ(MeldCode::Family(99), MeldFamily::Other);
}

}  // namespace
}  // namespace dova
