/*
 * Two components that share no members and meet only through store events. The first folds the
 * prize panel out and in: a deal opens it and schedules a close, and a click flips it. Its one
 * pending close is tracked by id, and a new deal, a click and disabling each cancel it. The second
 * fills the rows, either from the board configuration with the counts of seat 0 or from the
 * payload of a round update. Both register on enable and unregister on disable.
 */
#include "overlay/UIGameAward.h"

#include "board/BoardInfo.h"
#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "core/Loom.h"
#include "core/Store.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "market/ItemController.h"

namespace dova {

namespace {
// Reads one number from the counts; a null object, a missing key and a value that does not convert
// all give 0, so a prize without progress still gets a row.
int Progress(const JsonObjectPtr& counts, const std::string& key) {
    if (!counts) return 0;
    const Value* v = counts->Find(key);
    return v ? JsonUtil::ConvertTo<int>(*v, 0) : 0;
}
// Only the first gain identifies a prize; further gains are not looked at. A missing or empty list
// gives an empty key.
std::string FirstGainKey(const Value& prize) {
    JsonArrayPtr gains = JsonUtil::GetArray(prize, "gains");
    if (!gains || gains->Count() == 0) return "";
    return JsonUtil::GetString((*gains)[0], "key").value_or("");
}
}  // namespace

// ---- Toggle --------------------------------------------------------------------------------

void UIGameAwardViewControl::Awake() {
    if (UIImage* icon = StateIcon.Get()) {
        Vec3 p = icon->GetNode().LocalPosition();
        p.y = BoardInfo::GameType().value_or("") == "xzdd" ? -22.0f : -73.0f;
        icon->GetNode().SetLocalPosition(p);
    }
}

// Changes the visuals only and leaves state_ alone. The callers in this class set state_ first, so
// that IsOpen agrees with what is drawn.
void UIGameAwardViewControl::SetState(bool isOpen) {
    if (Node* c = Container.Get()) c->SetActive(isOpen);
    if (UIImage* bg = InfoBG.Get())
        if (RectTransform* rect = bg->GetNode().Rect()) rect->sizeDelta.y = isOpen ? 226.0f : 110.0f;
    if (UIImage* icon = StateIcon.Get())
        if (auto atlas = SpriteAtlas::Get(Atals))
            if (auto sprite = atlas->GetSprite(isOpen ? "infoClose" : "infoOpen")) icon->SetSprite(sprite);
    if (Node* clock = DateTimeInfo.Get()) clock->SetActive(!isOpen);
}

void UIGameAwardViewControl::InitView() {
    state_ = true;
    SetState(true);
}

// An id of 0 means that no close is pending.
void UIGameAwardViewControl::CancelClose() {
    Loom::Instance().CancelInvoke(invokeId_);
    invokeId_ = 0;
}

void UIGameAwardViewControl::OnShowRound() {
    // The earlier close must go before a new one is scheduled. With CloseSeconds at 2 and deals at
    // 0 s and 1 s, the panel closes at 3 s; otherwise the first timer would close it at 2 s.
    CancelClose();
    InitView();
    auto alive = AliveToken();
    invokeId_ = Loom::Instance().InvokeOnMainThread(
        [this, alive] {
            // The token is captured by value and tested before any member is touched, because the
            // delayed call may run after the component is gone.
            if (!*alive) return;
            invokeId_ = 0;
            state_ = false;
            SetState(false);
        },
        CloseSeconds);
}

void UIGameAwardViewControl::OnInited() {
    // A re-initialisation in the middle of play leaves the panel as it is.
    if (BoardInfo::PlayingState() != 30) OnShowRound();
}

void UIGameAwardViewControl::OnClick() {
    CancelClose();
    state_ = !state_;
    SetState(state_);
}

void UIGameAwardViewControl::OnEnable() {
    Store& root = Store::Root();
    root.Register(this, "OnClickGameAwardView", [this](Store*, ObserverCallbackEventArgs&) { OnClick(); });
    root.Register(this, "board.dealt", [this](Store*, ObserverCallbackEventArgs&) { OnShowRound(); });
    root.Register(this, "board.inited", [this](Store*, ObserverCallbackEventArgs&) { OnInited(); });
}

void UIGameAwardViewControl::OnDisable() {
    Store::Root().Unregister(this);
    CancelClose();
}

void UIGameAwardViewControl::VisitFields(FieldVisitor& v) {
    v.Field("Container", Container);
    v.Field("InfoBG", InfoBG);
    v.Field("StateIcon", StateIcon);
    v.Field("Atals", Atals);
    v.Field("DateTimeInfo", DateTimeInfo);
    v.Field("CloseSeconds", CloseSeconds);
}

// ---- Rows ----------------------------------------------------------------------------------

void UIPlayGameAward::InitView() {
    JsonObjectPtr config = BoardInfo::Config();
    if (!config) return;
    JsonArrayPtr prizes = JsonUtil::GetArray(Value(config), "gamePrizes");
    Value seat = Store::Root().GetObject("board.players[0]");
    // Without prizes or a seat object the rows stay as they were; nothing is cleared.
    if (!prizes || !seat.IsObject()) return;
    SetData(prizes, JsonUtil::GetObject(seat, "gamePrizesCount").AsObject());
}

void UIPlayGameAward::UpdateInfo(Node& row, int current, int max, const std::string& key, int count) {
    row.SetActive(true);
    if (Node* icon = row.Find("icon"))
        if (auto* image = icon->GetComponent<UIImage>()) {
            JsonObjectPtr item = ItemController::GetItemConfig(key);
            const std::string name = item ? JsonUtil::GetString(Value(item), "icon").value_or("") : "";
            auto atlas = SpriteAtlas::Get(Atlas);
            // When the item, its icon name, the atlas or the sprite is missing, the image keeps
            // its earlier sprite. On a reused row that is the sprite of the prize shown before.
            if (auto sprite = atlas && !name.empty() ? atlas->GetSprite("m_" + name) : nullptr)
                image->SetSprite(sprite);
        }
    if (Node* amount = row.Find("amount"))
        if (auto* text = amount->GetComponent<Text>())
            text->SetText("<color=#E5B961>x" + DataUtil::FormatNumber(count) + "</color>");
    // The light needs equality: 5 of 5 lights it, 4 of 5 does not.
    if (Node* light = row.Find("light")) light->SetActive(current == max);
    if (Node* info = row.Find("info"))
        if (auto* text = info->GetComponent<Text>())
            text->SetText("<color=#E5B961>" + std::to_string(current) + "</color>/" + std::to_string(max));
}

Node* UIPlayGameAward::Create(const Value& data, const JsonObjectPtr& gamePrizesCount) {
    Node* source = Template.Get();
    Node* parent = Container.Get();
    if (!source || !parent) return nullptr;
    Node* row = Node::Instantiate(*source, parent);
    row->SetActive(true);
    // Rows are remembered in creation order, which makes the position in infos_ the prize index
    // that SetData relies on.
    infos_.push_back(row);
    const std::string key = FirstGainKey(data);
    // The counts hold two entries per prize, one under the gain key and one with "_count"
    // appended. For key "k", a prize count of 5 and counts of k = 3 and k_count = 20, the row
    // reads 3/5 with an amount of 20 and is unlit.
    UpdateInfo(*row, Progress(gamePrizesCount, key), JsonUtil::GetInt(data, "count"), key,
               Progress(gamePrizesCount, key + "_count"));
    return row;
}

void UIPlayGameAward::SetData(const JsonArrayPtr& gamePrizes, const JsonObjectPtr& gamePrizesCount) {
    // A null list is ignored and keeps the rows, while an empty list hides them all.
    if (!gamePrizes) return;
    const std::size_t count = gamePrizes->Count();
    for (std::size_t i = 0; i < count; ++i) {
        const Value& prize = (*gamePrizes)[i];
        Node* row = nullptr;
        if (i < infos_.size()) {
            row = infos_[i];
            const std::string key = FirstGainKey(prize);
            UpdateInfo(*row, Progress(gamePrizesCount, key), JsonUtil::GetInt(prize, "count"), key,
                       Progress(gamePrizesCount, key + "_count"));
        } else {
            row = Create(prize, gamePrizesCount);
        }
        if (row) row->SetSiblingIndex(static_cast<int>(i));
    }
    // Surplus rows are hidden, not destroyed, so that a longer list can reuse them: with 4 rows
    // and 2 prizes, rows 2 and 3 go dark, and UpdateInfo activates them again when needed.
    for (std::size_t i = count; i < infos_.size(); ++i) infos_[i]->SetActive(false);
}

void UIPlayGameAward::Start() { InitView(); }

void UIPlayGameAward::OnEnable() {
    Store& root = Store::Root();
    for (const char* key : {"board.inited", "board.dealt"})
        root.Register(this, key, [this](Store*, ObserverCallbackEventArgs&) { InitView(); });
    root.Register(this, "updateGameRound", [this](Store*, ObserverCallbackEventArgs& e) {
        // The payload brings its own prizes and counts, so this path does not read the
        // configuration.
        SetData(JsonUtil::GetArray(e.Context, "gamePrizes"),
                JsonUtil::GetObject(e.Context, "gamePrizesCount").AsObject());
    });
}

void UIPlayGameAward::OnDisable() { Store::Root().Unregister(this); }

void UIPlayGameAward::VisitFields(FieldVisitor& v) {
    v.Field("Template", Template);
    v.Field("Container", Container);
    v.Field("Atlas", Atlas);
}

}  // namespace dova
