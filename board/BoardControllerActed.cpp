/*
 * Sorts the player actions that arrive in a step by their type and passes them on as store
 * actions. ProcessBoardActed picks the handler; chat goes one level deeper, through a list of
 * entries with types of their own. The handlers for emotes, speech and emoji turn user ids into
 * seat indexes and raise the result on this board, a reject only sets a flag, and an activity
 * award goes to the root store.
 */
#include <optional>
#include <string>

#include "board/BoardController.h"
#include "board/BoardJson.h"

namespace dova {

namespace bj = board_json;

namespace {

// Missing text becomes an empty Value instead of "", so an observer can still tell the two apart.
Value Text(const std::optional<std::string>& text) {
    return text ? Value(*text) : Value();
}

}  // namespace

bool BoardController::ProcessBoardActed(const Step& step) {
    JsonObjectPtr action = bj::Object(step.Message, "action");
    // A missing type reads as "" and matches no branch, so the action is passed over like an
    // unknown one and the step still returns true.
    std::string type = JsonUtil::GetString(action, "type").value_or(std::string());
    if (type == "chat") {
        ProcessChatted(action);
    } else if (type == "emoji") {
        ProcessSentEmoji(action);
    } else if (type == "reject") {
        ProcessReject(action);
    } else if (type == "activity") {
        ProcessActivity(action);
    }
    return true;
}

void BoardController::ProcessChatted(const JsonObjectPtr& action) {
    JsonArrayPtr players = bj::Array(action, "players");
    if (!players) return;
    for (const Value& item : *players) {
        JsonObjectPtr entry = item.AsObject();
        if (!entry) continue;
        std::optional<std::string> kind = JsonUtil::GetDicValue<std::string>(entry, "type");
        // An empty optional equals neither literal, so an entry without a type is skipped and the
        // loop goes on.
        if (kind == "emote") {
            ProcessEmoted(entry);
        } else if (kind == "speak") {
            ProcessSpoken(entry);
        }
    }
}

void BoardController::ProcessEmoted(const JsonObjectPtr& entry) {
    JsonObjectPtr data = JsonObject::Create();
    data->Set("index", GetIndexWithUid(bj::Uid(Value(entry))));
    data->Set("key", Text(JsonUtil::GetDicValue<std::string>(entry, "key")));
    Do(EMOTED, data);
}

void BoardController::ProcessSpoken(const JsonObjectPtr& entry) {
    JsonObjectPtr data = JsonObject::Create();
    data->Set("index", GetIndexWithUid(bj::Uid(Value(entry))));
    data->Set("url", Text(JsonUtil::GetDicValue<std::string>(entry, "url")));
    data->Set("fileName", Text(JsonUtil::GetDicValue<std::string>(entry, "fileName")));
    // A duration held as a double keeps its fraction; otherwise it is read as a 32-bit integer.
    if (JsonUtil::DicContainKey<double>(entry, "duration")) {
        data->Set("duration", JsonUtil::GetDicValue<double>(entry, "duration"));
    } else {
        data->Set("duration", JsonUtil::GetDicValue<std::int32_t>(entry, "duration"));
    }
    Do(SPOKEN, data);
}

void BoardController::ProcessSentEmoji(const JsonObjectPtr& action) {
    JsonObjectPtr data = JsonObject::Create();
    data->Set("type", Text(JsonUtil::GetDicValue<std::string>(action, "type")));
    data->Set("source", GetIndexWithUid(JsonUtil::GetDicValue<std::int32_t>(action, "source")));
    data->Set("target", GetIndexWithUid(JsonUtil::GetDicValue<std::int32_t>(action, "target")));
    Do(SEND_EMOJI, data);
}

void BoardController::ProcessReject(const JsonObjectPtr&) {
    // DoInited removes this flag again when the state is below 50.
    Set("board.isReject", true);
}

void BoardController::ProcessActivity(const JsonObjectPtr& action) {
    if (!JsonUtil::DicContainKey<JsonObjectPtr>(action, "awards")) return;
    JsonObjectPtr awards = JsonUtil::GetDicValue<JsonObjectPtr>(action, "awards");
    JsonObjectPtr data = JsonObject::Create();
    data->Set("content", Text(JsonUtil::GetDicValue<std::string>(action, "content")));
    data->Set("awardCount", JsonUtil::GetDicValue<std::int32_t>(awards, "amount"));
    data->Set("awardId", Text(JsonUtil::GetDicValue<std::string>(awards, "id")));
    Store::Root().Do(CARD_TYPE_ACTIVITY, data);
}

}  // namespace dova
