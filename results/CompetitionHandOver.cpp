/*
 * Turns the finish context of a competition hand into store commands, so the result windows never
 * touch the competition panels directly. HandOver chooses between doing nothing, opening the award
 * window and filling the between-round panel. The viewer's data is always taken from the first
 * player entry.
 */
#include "results/CompetitionHandOver.h"

#include "board/BoardInfo.h"
#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/runtime/Log.h"

namespace dova {

namespace {
constexpr const char* kPanelState = "competition.waitingPanel.setState";

// Gives null when the player list is absent or empty; HandOver checks for that before it opens a
// window.
JsonObjectPtr Me(const Value& context) {
    auto players = JsonUtil::GetArray(context, "players");
    return players && !players->Empty() ? players->At(0).AsObject() : nullptr;
}
}  // namespace

void CompetitionHandOver::SetPanelState(bool state) {
    auto args = JsonObject::Create();
    args->Set("state", state);
    Store::Root().Do(kPanelState, Value(args));
}

void CompetitionHandOver::TogglePanel() {
    auto args = JsonObject::Create();
    // Sends "toggle" in place of "state", so the caller need not know whether the panel is
    // showing.
    args->Set("toggle", true);
    Store::Root().Do(kPanelState, Value(args));
}

void CompetitionHandOver::SetTotalScore(int index, int score, const Value& matchInfo, bool isGameOver) {
    auto args = JsonObject::Create();
    args->Set("index", index);
    args->Set("score", score);
    args->Set("matchInfo", matchInfo);
    args->Set("isGameOver", isGameOver);
    Store::Root().Do("competition.totalScore.setData", Value(args));
}

bool CompetitionHandOver::IsRoundEmpty(const Value& context) {
    auto me = Me(context);
    const Value info = JsonUtil::GetObject(JsonUtil::GetObject(Value(me), "result"), "matchInfos");
    // A missing flag defaults to 0 and so does not count as a bye.
    return JsonUtil::GetInt(info, "isRoundEmpty", 0) == 1;
}

bool CompetitionHandOver::HandOver(const Value& context, bool isRoundEmpty) {
    if (!JsonUtil::GetBool(context, "gameOver")) return false;
    auto me = Me(context);
    if (!me) {
        Log::Warning("Competition result without the viewer's seat");
        return false;
    }
    auto config = BoardInfo::Config();
    const Value matchInfos = JsonUtil::GetObject(JsonUtil::GetObject(Value(me), "result"), "matchInfos");
    // Without a configuration or the flag, the table counts as an ordinary one. The final table
    // returns false even though a window opens, because the result reports only the between-round
    // panel.
    if (config && JsonUtil::GetInt(Value(config), "isFinalTable", 0) == 1) {
        auto args = JsonObject::Create();
        args->Set("name", "CompetitionRankAwardWindow");
        args->Set("context", matchInfos);
        Store::Root().Do("window.show", Value(args));
        return false;
    }
    // The timestamp goes into a copy, which keeps the seat inside the caller's context unchanged.
    auto seat = JsonUtil::Copy(me);
    seat->Set("timestamp", context.AsObject()->Get("timestamp"));
    auto data = JsonObject::Create();
    data->Set("data", seat);
    data->Set("isRoundEmpty", isRoundEmpty);
    auto args = JsonObject::Create();
    args->Set("name", "CompetitionWaitingPanel");
    args->Set("context", data);
    Store::Root().Do("window.show", Value(args));
    SetPanelState(true);
    return true;
}

}  // namespace dova
