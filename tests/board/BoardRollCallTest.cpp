/*
 * Checks how BoardController::ProcessData prepares a raw table message, changing the parsed object
 * in place. The JSON reader yields 64-bit integers, and dices and cards have to become Int32
 * before the rest of the board reads them. The cases cover the nested card lists, an empty list, a
 * null player and a number that is too large.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string_view>

#include "board/BoardController.h"
#include "core/JsonUtil.h"
#include "json/JsonLite.h"
#include "tests/support/MainLoopFixture.h"

namespace dova {
namespace {

JsonObjectPtr Parse(std::string_view text) { return JsonLite::DeserializeObject(text).AsObject(); }

class BoardRollCallTest : public test::MainLoopFixture {
protected:
    void SetUp() override {
        MainLoopFixture::SetUp();
        CaptureLog();
    }
};

TEST_F(BoardRollCallTest, ProcessDataConvertsCardsToInt32) {
    auto data = Parse(R"({"commons":{"dices":[3,4.5]},"players":[
        {"cards":[111,112],"huCards":[{"card":121}],"playedCards":[131],
         "fixedCardGroups":[{"card":141,"cards":[141,142]}]},
        {"cards":[1],"huCards":[]}]})");
    BoardController::ProcessData(data);
    auto dices = JsonUtil::GetArray(data, "commons.dices");
    EXPECT_EQ(dices->At(0).Kind(), ValueKind::Int32);
    // The fractional 4.5 ends up as 4, a value that truncation and rounding half to even would
    // both give.
    EXPECT_EQ(dices->At(1).TryGet<std::int32_t>() ? *dices->At(1).TryGet<std::int32_t>() : -1, 4);
    EXPECT_EQ(JsonUtil::GetObject(data, "players[0].cards[1]").Kind(), ValueKind::Int32);
    EXPECT_EQ(JsonUtil::GetObject(data, "players[0].huCards[0].card").Kind(), ValueKind::Int32);
    EXPECT_EQ(JsonUtil::GetObject(data, "players[0].playedCards[0]").Kind(), ValueKind::Int32);
    EXPECT_EQ(JsonUtil::GetObject(data, "players[0].fixedCardGroups[0].card").Kind(),
              ValueKind::Int32);
    EXPECT_EQ(JsonUtil::GetObject(data, "players[0].fixedCardGroups[0].cards[1]").Kind(),
              ValueKind::Int32);
    // An empty huCards list is removed, so the key's presence means there are cards in it.
    EXPECT_FALSE(JsonUtil::Exists(data, "players[1].huCards"));

    auto withNull = Parse(R"({"players":[null,{"cards":[5]}]})");
    BoardController::ProcessData(withNull);
    // The player after the null entry keeps Int64 cards: conversion does not go on past a null
    // player, and a warning is logged.
    EXPECT_EQ(JsonUtil::GetObject(withNull, "players[1].cards[0]").Kind(), ValueKind::Int64);
    bool warned = false;
    for (const auto& line : logLines)
        warned |= line.Text.starts_with("player is null!!!  players:");
    EXPECT_TRUE(warned);

    // 3000000000 is above the Int32 maximum of 2147483647 and must throw instead of wrapping to
    // another card.
    EXPECT_THROW(BoardController::ProcessData(Parse(R"({"players":[{"cards":[3000000000]}]})")),
                 std::overflow_error);
}

}  // namespace
}  // namespace dova
