/*
 * Fills the leave window from live state: when window data arrives, the prize rows, the win-streak
 * line and the confirmation text are read from the Store, BoardInfo and ItemController, not from
 * the payload. InitView lays the prize rows, then CreateWinStreakAwards adds its own; a later
 * "updateGameRound" event goes to SetData with the prizes it carries. Both paths share infos_, a
 * pool of cloned rows in which surplus rows are hidden, not destroyed. OnDisable undoes what
 * OnEnable subscribes, so the two must stay paired.
 */
#include "results/UIQuitGameWindow.h"

#include "board/BoardInfo.h"
#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "market/ItemController.h"
#include "market/ItemWidgets.h"
#include "results/ResultFrame.h"
#include "ui/GameHelper.h"

namespace dova {

namespace {
void SetChildText(Node& row, const char* name, const std::string& value) {
    if (Node* child = row.Find(name))
        if (auto* text = child->GetComponent<Text>()) text->SetText(value);
}
}  // namespace

void UIQuitGameWindow::Awake() {
    ItemWidgets::OnClick(*this, QuitButton, [this] { OnClickQuit(); });
    ItemWidgets::OnClick(*this, NextButton, [this] { OnClickNext(); });
    ItemWidgets::OnClick(*this, CloseButton, [this] { ItemWidgets::HideWindow(*this); });
}

void UIQuitGameWindow::OnEnable() {
    dataId_ = ItemWidgets::SubscribeData(*this, [this](const Value& v) { SetWindowData(v); });
    Store::Root().Register(this, "updateGameRound",
                           [this](Store*, ObserverCallbackEventArgs& e) { UpdateGameRound(e.Context); });
    for (const char* key : {"board.inited", "board.dealt"})
        Store::Root().Register(this, key, [this](Store*, ObserverCallbackEventArgs&) {
            ItemWidgets::HideWindow(*this);
        });
}

void UIQuitGameWindow::OnDisable() {
    ItemWidgets::UnsubscribeData(*this, dataId_);
    dataId_ = 0;
    Store::Root().Unregister(this);
}

// The payload serves only as a trigger. InitView has to run before CreateWinStreakAwards: SetData
// fills infos_ from position 0 and hides what is left over, so award rows added first would be
// overwritten or hidden.
void UIQuitGameWindow::SetWindowData(const Value&) {
    InitView();
    const Value seat = Store::Root().GetObject("board.players[0]");
    const int streak = JsonUtil::GetInt(seat, "winStreakCount", 0);
    CreateWinStreakAwards(streak);
    if (Text* w = WinStreak.Get()) {
        w->SetText(std::to_string(streak) + "连胜");
        // The label's parent is toggled, so the frame goes with the text. A streak of 1 is written
        // but stays hidden; 2 is the first one shown.
        if (Node* frame = w->GetNode().Parent()) frame->SetActive(streak > 1);
    }
    ItemWidgets::SetText(Info, "是否确认返回大厅，回兑" +
                                   DataUtil::FormatNumber(JsonUtil::GetLong(seat, "score", 0)) + "金币？");
}

// Without a prize list or a seat object the rows stay as they are; a missing "gamePrizesCount"
// does not stop them from being built.
void UIQuitGameWindow::InitView() {
    auto config = BoardInfo::Config();
    auto prizes = config ? JsonUtil::GetArray(Value(config), "gamePrizes") : nullptr;
    auto seat = Store::Root().GetJsonObject("board.players[0]");
    if (!prizes || !seat) return;
    SetData(prizes, JsonUtil::GetJsonObject(Value(seat), "gamePrizesCount"));
}

void UIQuitGameWindow::UpdateGameRound(const Value& context) {
    auto prizes = JsonUtil::GetArray(context, "gamePrizes");
    SetData(prizes ? prizes : JsonArray::Create(), JsonUtil::GetJsonObject(context, "gamePrizesCount"));
}

// Appends the clone's handle to infos_, so callers get a row that is already pooled. Returns null,
// with nothing pooled, when a handle is empty or cloning fails; both callers test for it.
Node* UIQuitGameWindow::CreateRow() {
    Node* source = Template.Get();
    Node* parent = Container.Get();
    if (!source || !parent) return nullptr;
    Node* row = GameHelper::CreateChild(*parent, *source);
    if (!row) return nullptr;
    row->SetActive(true);
    infos_.emplace_back(row);
    return row;
}

// Reuses rows by position and clones only when the pool runs out. With 5 prizes and 3 pooled rows,
// rows 0 to 2 are refilled and 2 more cloned; with 2 prizes after that, rows 2 to 4 are hidden. A
// null list counts as 0 prizes.
void UIQuitGameWindow::SetData(const JsonArrayPtr& gamePrizes, const JsonObjectPtr& gamePrizesCount) {
    const std::size_t count = gamePrizes ? gamePrizes->Count() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        Node* row = i < infos_.size() ? infos_[i].Get() : CreateRow();
        if (!row) continue;
        UpdateInfo(*row, gamePrizes->At(i), gamePrizesCount);
        row->SetSiblingIndex(static_cast<int>(i));
    }
    for (std::size_t i = count; i < infos_.size(); ++i)
        if (Node* row = infos_[i].Get()) row->SetActive(false);
}

// Shows only the first gain of a prize. Its key is looked up twice in the progress object: for key
// "a", a needed count of 5 and progress with "a" at 3 and "a_count" at 200, the row reads 3/5 and,
// in "amount2", x with the formatted 200. Prizes that share a key show the same progress.
void UIQuitGameWindow::UpdateInfo(Node& row, const Value& prize, const JsonObjectPtr& progress) {
    auto gains = JsonUtil::GetArray(prize, "gains");
    const Value gain = gains && !gains->Empty() ? gains->At(0) : Value();
    const std::string key = JsonUtil::GetString(gain, "key").value_or("");
    std::string name = JsonUtil::GetString(gain, "name").value_or("");
    // The gain's own name wins, then the configured item name, then the bare key; with no item
    // configuration the name stays empty.
    if (name.empty())
        if (auto config = ItemController::GetItemConfig(key))
            name = JsonUtil::GetString(Value(config), "name").value_or(key);
    const auto amount = JsonUtil::GetLong(gain, "amount", 0);
    const int needed = JsonUtil::GetInt(prize, "count", 0);
    const Value counts = progress ? Value(progress) : Value();
    const auto done = JsonUtil::GetLong(counts, key, 0);
    const auto gained = JsonUtil::GetLong(counts, key + "_count", 0);
    SetChildText(row, "name1", name + "(x" + DataUtil::FormatNumber(amount) + ")");
    SetChildText(row, "gameRound",
                 "<color=#E7AC44>" + std::to_string(done) + "</color>/" + std::to_string(needed));
    SetChildText(row, "name2", name);
    SetChildText(row, "amount2", "<color=#E7AC44>x" + DataUtil::FormatNumber(gained) + "</color>");
    row.SetActive(true);
}

// Adds one row for each "masterScore" entry in the "box" list of seat 0 and skips other keys. A
// null row ends the loop.
void UIQuitGameWindow::CreateWinStreakAwards(int) {
    auto seat = Store::Root().GetJsonObject("board.players[0]");
    auto gains = seat ? JsonUtil::GetJsonObject(Value(seat), "gainsItems") : nullptr;
    auto box = gains ? JsonUtil::GetArray(Value(gains), "box") : nullptr;
    if (!box || box->Empty()) return;
    std::string name = "masterScore";
    if (auto config = ItemController::GetItemConfig("masterScore"))
        name = JsonUtil::GetString(Value(config), "name").value_or(name);
    for (const Value& entry : *box) {
        if (JsonUtil::GetString(entry, "key").value_or("") != "masterScore") continue;
        Node* row = CreateRow();
        if (!row) return;
        SetChildText(*row, "name1", "");
        SetChildText(*row, "gameRound", "");
        SetChildText(*row, "name2", name);
        SetChildText(*row, "amount2",
                     "<color=#E7AC44>x" + DataUtil::FormatNumber(JsonUtil::GetLong(entry, "amount", 0)) +
                         "</color>");
    }
}

// The 2 and "xzdd" are the same pair that OnClickNext sends as type and game, so they have to
// change together.
void UIQuitGameWindow::OnClickQuit() {
    ResultFrame(2, "xzdd", "lobby.game.quitGoldRoom").Quit();
}

void UIQuitGameWindow::OnClickNext() {
    auto args = JsonObject::Create();
    args->Set("type", 2);
    args->Set("game", "xzdd");
    Store::Root().Do("board.join.room", Value(args));
}

void UIQuitGameWindow::VisitFields(FieldVisitor& v) {
    v.Field("Template", Template);
    v.Field("Container", Container);
    v.Field("WinStreak", WinStreak);
    v.Field("Info", Info);
    v.Field("QuitButton", QuitButton);
    v.Field("NextButton", NextButton);
    v.Field("CloseButton", CloseButton);
}

}  // namespace dova
