/*
 * Brings the numbers of a roll call message into 32-bit integer form, passes the message to the
 * board and, on the first roll call, opens the game table. The conversion works in place, so it
 * must run before OnBoardUpdated reads the message.
 */
#include <stdexcept>
#include <string_view>

#include "board/BoardController.h"
#include "core/JsonUtil.h"
#include "core/SceneRequest.h"
#include "json/JsonLite.h"
#include "engine/runtime/Log.h"

namespace dova {

namespace {

// Builds a list of the same length, with 0 as the fallback for an element, so positions keep their
// meaning.
JsonArrayPtr ToInt32Array(const JsonArray& source) {
    auto result = JsonArray::Create();
    result->Reserve(source.Count());
    for (const Value& item : source) result->Add(JsonUtil::ConvertTo<std::int32_t>(item, 0));
    return result;
}

void ConvertMember(JsonObject& object, std::string_view key) {
    // A missing key stays missing; adding a 0 would make code that tests for the key's presence
    // see a tile.
    if (Value* member = object.Find(key))
        *member = Value(JsonUtil::ConvertTo<std::int32_t>(*member, 0));
}

void ConvertArrayMember(JsonObject& object, std::string_view key) {
    if (Value* member = object.Find(key); member && member->IsArray())
        *member = Value(ToInt32Array(*member->ArrayPtr()));
}

}  // namespace

void BoardController::OnRollCall(const JsonObjectPtr& message) {
    ProcessData(message);
    OnBoardUpdated(message);
    // Later roll calls update the board but don't open the scene again.
    if (JsonUtil::GetInt(message, "init") != 1) return;
    auto config = JsonUtil::GetString(message, "config");
    JsonObjectPtr roomConfig;
    if (config) {
        Value value = JsonLite::DeserializeObject(*config);
        // A config that is null or absent is accepted and leaves roomConfig empty; other
        // non-object JSON throws, at which point the board has already been updated.
        if (!value.IsNull() && !value.IsObject())
            throw std::runtime_error("JSON text must hold an object.");
        roomConfig = value.AsObject();
    }
    const auto roomType = static_cast<BoardType>(JsonUtil::GetInt(roomConfig, "roomType"));
    auto sceneContext = JsonObject::Create();
    sceneContext->Set("sceneId", "dova");
    // Rooms of type Match use their own scene; all others share "GameTable".
    SceneRequest::Navigate(roomType == BoardType::Match ? "GameTableCompetition" : "GameTable",
                           false, sceneContext);
}

void BoardController::ProcessData(const JsonObjectPtr& data) {
    if (!data) return;
    if (auto commons = JsonUtil::GetJsonObject(data, "commons"))
        ConvertArrayMember(*commons, "dices");
    auto players = JsonUtil::GetArray(data, "players");
    if (!players) return;
    for (Value& entry : *players) {
        auto player = entry.AsObject();
        if (!player) {
            Log::Warning("player is null!!!  players:" + JsonLite::SerializeObject(Value(players)));
            return;
        }
        ConvertArrayMember(*player, "cards");
        // An empty win list is removed altogether, so it looks the same as one that was never
        // sent.
        if (Value* huCards = player->Find("huCards"); huCards && huCards->IsArray()) {
            if (huCards->ArrayPtr()->Empty()) {
                player->Remove("huCards");
            } else {
                for (Value& item : *huCards->ArrayPtr()) {
                    if (auto card = item.AsObject()) {
                        Log::Warning("huCard!!!");
                        ConvertMember(*card, "card");
                    }
                }
            }
        }
        ConvertArrayMember(*player, "playedCards");
        // Both "card" and "cards" are converted, since the meld handling compares them with the
        // tiles in hands and discards.
        if (auto groups = JsonUtil::GetArray(player, "fixedCardGroups")) {
            for (Value& item : *groups) {
                if (auto group = item.AsObject()) {
                    ConvertMember(*group, "card");
                    ConvertArrayMember(*group, "cards");
                }
            }
        }
    }
}

}  // namespace dova
