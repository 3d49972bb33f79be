#pragma once

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "json/JsonLite.h"
#include "core/JsonUtil.h"
#include "devserver/table/DevTable.h"
#include "rules/RuleFactory.h"
#include "rules/RuleUtil.h"

// The table's private parts, shared by its sources (DevTable.cpp, DevTableHand.cpp,
// DevTableMessages.cpp).

namespace dova {

/// Small helpers of the table's sources: route names, action codes, tile-list conversions.
namespace dev_table {

constexpr const char* kUpdated = "onGameRoomUpdated";
constexpr const char* kActed = "onGameRoomAction";
constexpr int kPung = 201, kConcealedKong = 301, kKong = 302, kAddedKong = 303;
constexpr int kWinOnDiscard = 401, kSelfDrawn = 402;

inline JsonObjectPtr Reply(int code, const char* message = nullptr) {
    auto reply = JsonObject::Create();
    reply->Set("code", code);
    if (message) reply->Set("msg", message);
    return reply;
}

inline JsonArrayPtr Ints(const std::vector<int>& values) {
    auto array = JsonArray::Create();
    for (int v : values) array->Add(v);
    return array;
}

inline std::vector<int> IntsOf(const Value& value) {
    std::vector<int> out;
    if (auto* array = value.ArrayPtr())
        for (const auto& item : *array)
            if (item.IsNumber()) out.push_back(static_cast<int>(item.NumberAsDouble()));
    return out;
}

inline std::set<int> IntSetOf(const JsonObjectPtr& json, const char* key) {
    auto values = IntsOf(json->Get(key));
    return {values.begin(), values.end()};
}

inline bool RemoveOne(std::vector<int>& tiles, int id) {
    auto found = std::find(tiles.begin(), tiles.end(), id);
    if (found == tiles.end()) return false;
    tiles.erase(found);
    return true;
}

inline int CountCode(const std::vector<int>& tiles, int code) {
    return static_cast<int>(
        std::count_if(tiles.begin(), tiles.end(), [code](int id) { return id / 10 == code; }));
}

inline CardType SuitOfTypeCode(int typeCode) {
    switch (typeCode / 10) {
        case 1:
            return CardType::Characters;
        case 2:
            return CardType::Dots;
        case 3:
            return CardType::Bamboo;
        default:
            return CardType::Unknown;
    }
}

inline CardList CardsOf(const std::vector<int>& ids) {
    CardList cards;
    cards.reserve(ids.size());
    for (int id : ids) cards.push_back(Card::Create(id));
    return cards;
}

}  // namespace dev_table

/// One seat's state through a hand: hand, melds, wins, scores and the open decisions.
struct DevTable::SeatState {
    int Uid = 0;
    bool Robot = false;
    bool TakenOver = false;
    JsonObjectPtr Profile;
    /// Hands the table had finished when this seat sat down (prize progress counts from it).
    int HandsAtSeat = 0;
    std::vector<int> Hand, Played, Flowers, Give;
    std::vector<Meld> Melds, Wins;
    int Que = 0;
    bool Won = false;     // XueZhan: left the hand
    bool Locked = false;  // XueLiu: won once, plays on with a fixed hand
    bool Ready = false;
    int Score = 0, HandDelta = 0, Streak = 0, HuOrder = 0;
    // What the hand's result tells about this seat: scoring events, hand type, how it was won
    // or lost and against whom, 根, the winning hand's points.
    JsonArrayPtr Details = JsonArray::Create();
    std::vector<std::string> HuTypes, HuMethods;
    std::vector<int> With;
    int Gen = 0, HuScore = 0;
    std::vector<Decision> Open;
    bool Answered = false;
    int AnswerId = 0;
    std::unique_ptr<Rule> Rules;
    JsonObjectPtr Board = JsonObject::Create();
};

}  // namespace dova
