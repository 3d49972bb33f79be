/*
 * Keeps one seat's panel in step with the store: name, score, flowers, rank, and the ready,
 * playing and take-over marks. OnEnable subscribes to the seat's own fields, and those callbacks
 * redraw the part that changed. "board.inited" and "board.dealt" rebuild several parts at once
 * through OnInited. Score changes appear in a separate label that hides itself after DeltaSeconds.
 * A press on the panel asks the store to open the player window.
 */
#include "overlay/UIPlayerInfo.h"

#include "board/BoardInfo.h"
#include "board/BoardType.h"
#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "core/Loom.h"
#include "core/Store.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/runtime/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "json/JsonLite.h"
#include "overlay/UIFlower.h"

namespace dova {

namespace {
// Null counts as empty, and so does a value whose text form is empty. Callers use this to tell a
// cleared field from a real value before converting it.
bool Empty(const Value& v) {
    if (v.IsNull()) return true;
    auto text = JsonUtil::ConvertTo<std::string>(v, "");
    return text.empty();
}

void Show(NodeHandle& handle, bool shown) {
    if (Node* n = handle.Get()) n->SetActive(shown);
}
}  // namespace

// With DataPath "board.players" and Index 2, the field "score" becomes "board.players[2].score".
std::string UIPlayerInfo::Path(const char* field) const {
    return DataPath + "[" + std::to_string(Index) + "]." + field;
}

int UIPlayerInfo::UID() const { return Store::Root().GetInt(Path("uid")); }

void UIPlayerInfo::SetState(bool state) {
    state_ = state;
    if (Node* c = Container.Get()) c->SetActive(state);
}

// Three cases: a seat with uid 0 shows nothing, a score of 0 in a Gold room shows the red notice,
// and everything else shows the formatted number. A 0 outside Gold rooms is therefore an ordinary
// score.
void UIPlayerInfo::UpdateScore() {
    Text* label = Score.Get();
    if (!label) return;
    const int uid = UID();
    const auto score = Store::Root().GetInt(Path("score"));
    if (uid == 0)
        label->SetText("");
    else if (score != 0 || BoardInfo::RoomType() != BoardType::Gold)
        label->SetText(DataUtil::FormatNumber(score));
    else
        label->SetText("<color=#FF0000>被清空</color>");
}

// Shows 30 as "+30" and -20 as "-20". Zero has no sign of its own, so isWinner chooses between
// "+0" and "-0", and the colour follows the same choice.
void UIPlayerInfo::ShowDeltaScore(int score, bool isWinner) {
    Text* label = WinScore.Get();
    if (!label) return;
    std::string text;
    if (score > 0) text = "+" + std::to_string(score);
    else if (score < 0) text = std::to_string(score);
    else text = isWinner ? "+0" : "-0";
    label->SetText(text);
    label->color = score > 0 || (score == 0 && isWinner) ? Color(1, 0.84f, 0.1f, 1)
                                                         : Color(0.55f, 0.75f, 1, 1);
    label->GetNode().SetActive(true);
    // Each call takes a new number, and the timer remembers its own. If a second change arrives
    // before the first timer ends, that timer holds 1 while deltaSerial_ is 2, so it leaves the
    // newer text on the screen.
    const int serial = ++deltaSerial_;
    auto alive = AliveToken();
    Loom::Instance().InvokeOnMainThread(
        [this, alive, serial] {
            // The token must be tested first, because reading deltaSerial_ already needs this
            // object to exist.
            if (!*alive || serial != deltaSerial_) return;
            if (Text* l = WinScore.Get()) l->GetNode().SetActive(false);
        },
        DeltaSeconds);
}

// Codes ending in 1 have two pictures, chosen by seat: code 21 gives "que21_1" for seats 1 and 2
// and "que21_2" for the others. A code such as 12 gives "que12" for every seat.
std::string UIPlayerInfo::TypeCodeSprite(int index, int typeCode) {
    if (typeCode % 10 == 1)
        return "que" + std::to_string(typeCode) + "_" + (index == 1 || index == 2 ? "1" : "2");
    return "que" + std::to_string(typeCode);
}

void UIPlayerInfo::SetTypeCode(int index, int typeCode) {
    UIImage* icon = ExcludeType.Get();
    if (!icon) return;
    // A code of 0 or less means no choice to show, so the icon is hidden and no sprite is looked
    // up.
    icon->GetNode().SetActive(typeCode > 0);
    if (typeCode > 0) icon->SetSprite(SpriteAtlas::Find("TableAtlas/" + TypeCodeSprite(index, typeCode)));
}

void UIPlayerInfo::SetExcludeTypeIcon(bool hide) {
    // Hiding is done by passing 0; otherwise the code is read afresh from the store.
    SetTypeCode(Index, hide ? 0 : Store::Root().GetInt(Path("typeCode")));
}

// The length of the stored list is the count, and a missing list counts as 0. Each call also
// writes the list to the log.
int UIPlayerInfo::FlowerCount() const {
    JsonArrayPtr flowers = Store::Root().GetArray(Path("gotHuaCards"));
    Log::Information("【gotHuaCards】" + (flowers ? JsonLite::SerializeObject(Value(flowers)) : std::string("null")));
    return flowers ? static_cast<int>(flowers->Count()) : 0;
}

void UIPlayerInfo::SetHua(int count, bool playAni) {
    // Lights the first count slots and animates the last of them at most. With count 3, slots 0 to
    // 2 are on and slot 2 alone may animate. A count above the number of slots lights them all and
    // animates none.
    for (int i = 0; i < static_cast<int>(HuaCount.size()); ++i)
        if (UIFlower* flower = HuaCount[static_cast<std::size_t>(i)].Get())
            flower->SetState(i < count, playAni && i == count - 1);
}

// The icon belongs to Match rooms; elsewhere, or while the rank is still 0, it is hidden.
void UIPlayerInfo::SetTableRank() {
    UIImage* icon = TableRankIcon.Get();
    if (!icon) return;
    const int rank = Store::Root().GetInt(Path("tableRank"));
    if (BoardInfo::RoomType() != BoardType::Match || rank == 0) {
        icon->GetNode().SetActive(false);
        return;
    }
    icon->GetNode().SetActive(true);
    JsonObjectPtr config = BoardInfo::Config();
    const int outCount = config ? JsonUtil::GetInt(Value(config), "tableOutCount") : 0;
    const bool final = config && JsonUtil::GetInt(Value(config), "isFinalTable") == 1;
    // Chooses between the picture for staying in and the one for dropping out. With tableOutCount
    // 1, ranks 1 to 3 satisfy 4 - 1 >= rank and use "tableRank", while rank 4 uses "rankLose4". At
    // a final table every rank uses "tableRank".
    const std::string name = (4 - outCount >= rank || final ? "tableRank" : "rankLose") + std::to_string(rank);
    // If the atlas or the picture is not found, the icon stays visible with the sprite it had.
    if (auto atlas = SpriteAtlas::Get(Atlas))
        if (auto sprite = atlas->GetSprite(name)) icon->SetSprite(sprite);
}

void UIPlayerInfo::SetLocation(const std::string& location) {
    if (Text* label = Location.Get()) label->SetText(DataUtil::SetOmissionString(location, 12, 12));
}

void UIPlayerInfo::OnInited() {
    // The flowers here are ones already held, so they are set without animation; "board.buhua"
    // animates the new one.
    SetHua(FlowerCount(), false);
    UpdateScore();
    JsonArrayPtr discards = Store::Root().GetArray(Path("discards"));
    // The type icon stays hidden while the seat has neither won nor discarded. When a hand is
    // loaded with discards already on the table, the icon shows at once.
    const bool hide = Store::Root().GetInt(Path("huOrder")) <= 0 && (!discards || discards->Count() == 0);
    SetExcludeTypeIcon(hide);
    SetTableRank();
}

// The paths are built here, so Index and DataPath must be set before the panel is enabled; a later
// change would leave the subscriptions on the old seat.
void UIPlayerInfo::OnEnable() {
    Store& root = Store::Root();
    root.Updated(this, Path("uid"), [this](Store*, ObserverCallbackEventArgs& e) {
        // The uid decides whether the seat is taken: null or 0 hides the whole container, and the
        // score is redrawn because it depends on the uid too.
        SetState(!e.Context.IsNull() && JsonUtil::ConvertTo<int>(e.Context, 0) != 0);
        UpdateScore();
    });
    root.Updated(this, Path("nickname"), [this](Store*, ObserverCallbackEventArgs& e) {
        if (Text* t = Nickname.Get())
            t->SetText(Empty(e.Context) ? "" : DataUtil::SetOmissionString(
                                                    JsonUtil::ConvertTo<std::string>(e.Context, ""), 8, 6));
    });
    root.Updated(this, Path("score"), [this](Store*, ObserverCallbackEventArgs&) { UpdateScore(); });
    root.Updated(this, Path("ready"), [this](Store*, ObserverCallbackEventArgs& e) {
        Show(ReadyIcon, !Empty(e.Context) && JsonUtil::ConvertTo<bool>(e.Context, false));
    });
    root.Updated(this, Path("playing"), [this](Store*, ObserverCallbackEventArgs& e) {
        // A cleared value turns the icon off without raising a signal; a real true or false also
        // goes on to "OnSetPlayingSignal".
        if (Empty(e.Context)) {
            Show(PlayingIcon, false);
            return;
        }
        const bool playing = JsonUtil::ConvertTo<bool>(e.Context, false);
        Show(PlayingIcon, playing);
        const int uid = UID();
        // A seat without a player has no one to report, so the icon changes but no signal is sent.
        if (uid == 0) return;
        auto args = JsonObject::Create();
        args->Set("playing", playing);
        args->Set("orientation", Store::Root().GetInt(Path("orientation")));
        args->Set("uid", uid);
        Store::Root().Do("OnSetPlayingSignal", Value(args));
    });
    // One mark for two states: it shows while either is on, so a seat's "winAndLeave" of 0
    // arriving after its take-over does not hide the take-over.
    auto takeOver = [this](Store*, ObserverCallbackEventArgs&) {
        Node* mark = TakeOverIcon.Get();
        if (!mark) return;
        const bool left = Store::Root().GetInt(Path("winAndLeave")) == 1;
        const bool auto_ = Store::Root().GetInt(Path("status.takenOver")) == 1;
        mark->SetActive(left || auto_);
        // If both states are on, having left takes precedence in the text.
        if (left || auto_)
            if (auto* text = mark->GetComponentInChildren<Text>(true)) text->SetText(left ? "离开" : "托管中");
    };
    root.Updated(this, Path("status.takenOver"), takeOver);
    root.Updated(this, Path("winAndLeave"), takeOver);
    for (const char* key : {"board.inited", "board.dealt"})
        root.Register(this, key, [this](Store*, ObserverCallbackEventArgs&) { OnInited(); },
                      std::string_view(key) == "board.dealt" ? 2 : 0);
    root.Register(this, "board.show.excluding", [this](Store*, ObserverCallbackEventArgs& e) {
        if (JsonUtil::GetInt(e.Context, "index", -1) != Index) return;
        SetTypeCode(Index, JsonUtil::GetInt(e.Context, "typeCode", 0));
    });
    root.Register(this, "board.selected.excluding", [this](Store*, ObserverCallbackEventArgs& e) {
        const int index = JsonUtil::GetInt(e.Context, "index", -1);
        // Unlike "board.show.excluding", which applies to any seat it names, this event changes
        // the icon only on the user's own seat.
        if (index != Index || index != BoardInfo::MySeatIndex()) return;
        const int typeCode = JsonUtil::GetInt(e.Context, "typeCode", 0);
        Log::Information(std::to_string(index) + "=======" + std::to_string(typeCode));
        SetTypeCode(Index, typeCode);
    });
    root.Updated(this, Path("location"), [this](Store*, ObserverCallbackEventArgs& e) {
        SetLocation(e.Context.IsObject() ? DataUtil::FormatLocation(e.Context.AsObject()) : "");
    });
    root.Updated(this, Path("tableRank"), [this](Store*, ObserverCallbackEventArgs&) { SetTableRank(); });
    root.Register(this, "board.buhua", [this](Store*, ObserverCallbackEventArgs& e) {
        if (JsonUtil::GetInt(e.Context, "index", -1) == Index) SetHua(FlowerCount(), true);
    });
    root.Register(this, "UpdateCashChip", [this](Store*, ObserverCallbackEventArgs&) { UpdateScore(); });
    if (Node* card = Container.Get())
        if (auto* button = card->GetComponent<Button>()) click_ = button->onClick.Subscribe([this] { OnClick(); });
}

void UIPlayerInfo::OnDisable() {
    // The callbacks registered in OnEnable capture this panel, so they are removed together by
    // owner before it can go away.
    Store::Root().Unregister(this);
    if (Node* card = Container.Get())
        if (auto* button = card->GetComponent<Button>()) button->onClick.Unsubscribe(click_);
    click_ = 0;
}

void UIPlayerInfo::OnClick() {
    // The window does not open once the playing state is above 30, nor while an earlier press
    // still holds IsOpened.
    if (BoardInfo::PlayingState() > 30 || IsOpened) return;
    // An empty seat is turned away before IsOpened is set, so pressing one does not block the next
    // press.
    if (Store::Root().GetInt("board.players[" + std::to_string(Index) + "].uid", 0) == 0) return;
    IsOpened = true;
    const Vec3 at = GetNode().LocalPosition();
    auto context = JsonObject::Create();
    context->Set("index", Index);
    context->Set("localPosition", JsonArray::Create({Value(at.x), Value(at.y), Value(at.z)}));
    auto args = JsonObject::Create();
    args->Set("name", "PlayerInfoWindow");
    args->Set("context", context);
    Store::Root().Do("window.show", Value(args));
    (void)StartTask([]() -> Task {
        // Ends the block on presses after two seconds. The task captures nothing, so it can finish
        // even if this panel is gone by then.
        co_await WaitForSeconds(2);
        ResetOpenFlag();
    }());
}

void UIPlayerInfo::VisitFields(FieldVisitor& v) {
    v.Field("Index", Index);
    v.Field("DataPath", DataPath);
    v.Field("Container", Container);
    v.Field("Nickname", Nickname);
    v.Field("Score", Score);
    v.Field("Location", Location);
    v.Field("ReadyIcon", ReadyIcon);
    v.Field("PlayingIcon", PlayingIcon);
    v.Field("WinScore", WinScore);
    v.Field("ExcludeType", ExcludeType);
    v.Field("TakeOverIcon", TakeOverIcon);
    // The slots are visited one by one under numbered names, "HuaCount0", "HuaCount1" and so on,
    // so the order of the array decides which flower each name refers to.
    for (std::size_t i = 0; i < HuaCount.size(); ++i) v.Field("HuaCount" + std::to_string(i), HuaCount[i]);
    v.Field("TableRankIcon", TableRankIcon);
    v.Field("Atlas", Atlas);
    v.Field("DeltaSeconds", DeltaSeconds);
}

}  // namespace dova
