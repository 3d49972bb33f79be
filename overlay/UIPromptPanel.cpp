/*
 * Shows which tiles a hand waits on, as a list and as markers over the tiles whose discard leaves
 * a ready hand. OnWinPrompt builds the markers; a marker whose tile is selected sends
 * "board.OnShowPrompt" through the Store, and the panel's handler finds that marker again by tile
 * id and lists its result. The hold button takes another path: Update turns press and release into
 * state_, and UpdateByState recomputes the hand of seat 0. Markers and list icons are pooled,
 * hidden rather than destroyed and refilled later.
 */
#include "overlay/UIPromptPanel.h"

#include <algorithm>
#include <set>

#include "board/BoardInfo.h"
#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene3d/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "net/CommandController.h"
#include "net/NetworkController.h"
#include "rules/Rule.h"
#include "overlay/UIMahjong.h"
#include "table/GameTableController.h"
#include "table/SelectCard.h"
#include "table/TableCards.h"
#include "table/UITouchListener.h"

namespace dova {

namespace {
void Show(NodeHandle& handle, bool shown) {
    if (Node* n = handle.Get()) n->SetActive(shown);
}
std::string Game() { return BoardInfo::GameType().value_or(""); }
}  // namespace

// ---- Marker --------------------------------------------------------------------------------

void UIPromptHu::SetData(Prompt data, int max, bool hasMore) {
    data_ = std::move(data);
    isSelect_ = false;
    UIImage* arrow = Arrow.Get();
    if (!arrow) return;
    // Only the markers with the highest total get the "more" sprite, and only when totals differ:
    // for 4, 8 and 8 the two with 8 show it at full size, the 4 gets "arrow" at 0.6.
    const bool more = hasMore && data_.Info && data_.Info->Total == max;
    if (auto sprite = SpriteAtlas::Find(std::string("TableAtlas/") + (more ? "more" : "arrow"))) {
        arrow->SetSprite(sprite);
        arrow->SetNativeSize();
    }
    const float scale = more ? 1.0f : 0.6f;
    arrow->GetNode().SetLocalScale({scale, scale, 1});
}

// The shift is relative, so the early return matters: a repeated select would otherwise lift the
// marker by 30 again.
void UIPromptHu::SetIsSelect(bool select) {
    if (select == isSelect_) return;
    isSelect_ = select;
    Vec3 p = GetNode().LocalPosition();
    p.y += select ? 30.0f : -30.0f;
    GetNode().SetLocalPosition(p);
}

void UIPromptHu::ShowPrompt() {
    ShowCode = CardId();
    if (!data_.Info) return;
    // The list reads the result from the marker that opened it.
    Store::Root().Do("board.OnShowPrompt", Value(static_cast<std::int32_t>(CardId())));
}

void UIPromptHu::HidePrompt() {
    ShowCode.reset();
    Store::Root().Do("board.OnHidePrompt");
}

void UIPromptHu::OnSelectCard(std::optional<int> id) {
    if (id && *id == CardId()) {
        ShowPrompt();
        SetIsSelect(true);
        return;
    }
    // Closes the list only while ShowCode still names this tile; a marker that is merely
    // deselected leaves a list opened for another tile alone.
    if (ShowCode && *ShowCode == CardId()) HidePrompt();
    SetIsSelect(false);
}

void UIPromptHu::OnEnable() {
    SelectCard::OnSelectedCard.Subscribe(this, [this](std::optional<int> id) { OnSelectCard(id); });
    UIImage* arrow = Arrow.Get();
    if (!arrow) return;
    // The bobbing runs between the start height and 7, so the arrow goes back to 0 and the
    // previous tween is killed first; a marker taken from the pool would otherwise start from
    // wherever the arrow had stopped.
    arrow->GetNode().SetLocalPosition({0, 0, 0});
    if (tp_) tp_->Kill();
    tp_ = Tweens::LocalMoveY(arrow->GetNode(), 7, 0.3f);
    tp_->SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);
}

void UIPromptHu::OnDisable() {
    // A hidden marker must not answer selections. CreatePrompt gives it an absolute position on
    // reuse, so a left-over lift of 30 is overwritten then.
    SelectCard::OnSelectedCard.Unsubscribe(this);
    isSelect_ = false;  // without moving the marker
}

void UIPromptHu::VisitFields(FieldVisitor& v) { v.Field("Arrow", Arrow); }

// ---- Panel ---------------------------------------------------------------------------------

std::vector<ReadHand> UIPromptPanel::Sort(const std::vector<ReadHand>& mahjongs) {
    // A LaiziCode of 0 means no wild tile, so none is filtered out then; entries without a tile
    // are dropped because the sort reads the tile.
    const int wild = GameTableController::MahjongRule().LaiziCode;
    std::vector<ReadHand> list;
    for (const ReadHand& hand : mahjongs)
        if (hand.Mahjong && !(wild != 0 && hand.Mahjong->Code() == wild)) list.push_back(hand);
    auto weight = [](const ReadHand& hand) {
        return Store::Root().GetInt("__sortWeights." + std::to_string(static_cast<int>(hand.Mahjong->Type())), 0);
    };
    // Higher suit weight comes first. On equal weights, which includes no weights stored at all
    // (each reads 0), Dots go last and the remaining ties follow the tile id.
    std::stable_sort(list.begin(), list.end(), [&](const ReadHand& a, const ReadHand& b) {
        const int wa = weight(a), wb = weight(b);
        if (wa != wb) return wa > wb;
        const bool da = a.Mahjong->Type() == CardType::Dots, db = b.Mahjong->Type() == CardType::Dots;
        if (da != db) return !da;
        return a.Mahjong->Id() < b.Mahjong->Id();
    });
    return list;
}

void UIPromptPanel::Hide() {
    state_ = false;
    for (UIPromptHu* marker : list_) marker->GetNode().SetActive(false);
    Show(ContainerBG, false);
}

// Takes down the markers alone; state_ and an open list stay as they are.
void UIPromptPanel::HideArror() {
    for (UIPromptHu* marker : list_) marker->GetNode().SetActive(false);
}

void UIPromptPanel::SetButton(bool shown) {
    if (dova::Button* b = Button.Get()) b->GetNode().SetActive(shown);
}

void UIPromptPanel::OnButtonDown() {
    state_ = true;
    UpdateByState();
}

void UIPromptPanel::OnButtonUp() {
    state_ = false;
    UpdateByState();
}

void UIPromptPanel::OnClickStream() {
    auto message = JsonObject::Create();
    message->Set("sceneId", "dova");
    message->Set("id", Store::Root().GetString("board.id").value_or(""));
    message->Set("roomType", static_cast<int>(BoardInfo::RoomType()));
    // The callback captures nothing, so it does not depend on the panel still existing when the
    // reply comes. A reply that is not null goes on to ProcessMessage, with code 200 opening the
    // window first.
    NetworkController::Instance().Request(
        "game.handler.getSettlementDetails", message,
        [](const NetworkRequestPtr&, const JsonObjectPtr& reply) {
            if (!reply) return;
            if (JsonUtil::GetInt(Value(reply), "code", 0) == 200) {
                auto args = JsonObject::Create();
                args->Set("name", "StreamWindow");
                args->Set("context", Value(reply));
                Store::Root().Do("window.show", Value(args));
            }
            CommandController::ProcessMessage(reply);
        },
        true, true, true);
}

// Runs the rule set on seat 0's hand as it is now; the result is not kept, so events that change
// the hand call this again.
void UIPromptPanel::UpdateByState() {
    CardList hand = TableCards::FromArray(Store::Root().GetArray("board.players[0].cards"));
    UpdateBoard(GameTableController::MahjongRule().GetWinCards(hand, Store::Root().GetArray("board.players[0].melds")));
}

void UIPromptPanel::UpdateBoard(const std::optional<ReadHandInfo>& datas) {
    if (!datas || datas->ReadHandList.empty()) {
        SetButton(false);
        Show(AllTips, false);
        return;
    }
    if (state_) {
        OnShowPrompt(*datas);
    } else {
        // Counted after Sort, so a wild tile or an entry without a tile does not count towards 27.
        Show(AllTips, Sort(datas->ReadHandList).size() == 27);
        Store::Root().Do("board.OnHidePrompt");
    }
    const int state = BoardInfo::PlayingState();
    SetButton((state == 30 || state == 20) && BoardInfo::MyHuOrder() == 0);
}

void UIPromptPanel::ShowMahjong(UIMahjong& icon, const ReadHand& hand) {
    icon.SetData(hand.Mahjong);
    std::vector<Text*> labels;
    icon.GetNode().GetComponentsInChildren(labels, true);
    // Labels are taken by position: the first text under the icon shows the points, the second the
    // tiles remaining, so the template's order of texts matters.
    if (labels.size() > 0) {
        labels[0]->SetText(std::to_string(hand.BasePoints) + "番");
        labels[0]->GetNode().SetActive(Game() != "dztdh");
    }
    if (labels.size() > 1) labels[1]->SetText(std::to_string(hand.Remain));
    icon.GetNode().SetActive(true);
    // No copies left gives a half-grey tile without its corner; pooled icons keep their last tint,
    // so white has to be set back as well.
    const Color tint = hand.Remain != 0 ? Color(1, 1, 1, 1) : Color(0.5f, 0.5f, 0.5f, 1);
    if (UIImage* view = icon.View.Get()) view->color = tint;
    if (UIImage* bg = icon.BG.Get()) bg->color = tint;
    if (UIImage* corner = icon.Corner.Get()) corner->GetNode().SetActive(hand.Remain > 0);
}

UIMahjong* UIPromptPanel::CreateMahjong(const ReadHand& hand) {
    Node* source = MahjongTemplate.Get();
    Node* parent = PromptContainer.Get();
    if (!source || !parent) return nullptr;
    Node* node = Node::Instantiate(*source, parent);
    auto* icon = node->GetComponent<UIMahjong>();
    if (!icon) return nullptr;
    mahjongs_.push_back(icon);
    ShowMahjong(*icon, hand);
    return icon;
}

void UIPromptPanel::OnShowPrompt(const ReadHandInfo& info) {
    const std::vector<ReadHand> list = Sort(info.ReadHandList);
    const bool all = list.size() == 27;
    Show(Container, !all);
    Show(AllIcon, all);
    Show(AllTips, false);
    if (Text* count = Count.Get()) {
        count->SetText(std::to_string(info.Total) + "张");
        count->fontStyle = info.Total > 0 ? NormalFont : DeadFont;
    }
    // Refills pooled icons first and creates the shortfall. With three entries and five icons, 0
    // to 2 are refilled and 3 and 4 hidden; entries from kMaxListed on are not shown.
    for (std::size_t i = 0; i < kMaxListed; ++i) {
        if (i < list.size()) {
            if (i < mahjongs_.size())
                ShowMahjong(*mahjongs_[i], list[i]);
            else
                CreateMahjong(list[i]);
        } else if (i < mahjongs_.size()) {
            mahjongs_[i]->GetNode().SetActive(false);
        }
    }
    Show(ContainerBG, true);
}

void UIPromptPanel::CreatePrompt(Vec3 position, UIPromptHu::Prompt data, int max, bool hasMore) {
    const Vec3 local = GetNode().WorldToLocal().MultiplyPoint(position);
    UIPromptHu* marker = nullptr;
    const int id = data.Card ? data.Card->Id() : -1;
    // Picks a marker in three steps: one already carrying this tile, then a hidden one, then a new
    // instance. Two payload entries for one tile therefore share a marker, and the later position
    // wins.
    for (UIPromptHu* m : list_)
        if (m->CardId() == id) marker = m;
    if (!marker)
        for (UIPromptHu* m : list_)
            if (!m->GetNode().ActiveSelf()) {
                marker = m;
                break;
            }
    if (!marker) {
        Node* source = Template.Get();
        if (!source) return;
        Node* node = Node::Instantiate(*source, &GetNode());
        marker = node->GetComponent<UIPromptHu>();
        if (!marker) return;
        list_.push_back(marker);
    }
    // Activation runs OnEnable, which subscribes and restarts the arrow. The position comes last
    // and is absolute: 100 above the point, whatever lift a previous selection left.
    marker->GetNode().SetActive(true);
    marker->SetData(std::move(data), max, hasMore);
    marker->GetNode().SetLocalPosition({local.x, local.y + 100, 0});
}

void UIPromptPanel::OnWinPrompt(const Value& payload) {
    Hide();
    JsonArrayPtr entries = payload.AsArray();
    if (!entries || entries->Count() == 0) return;
    JsonArrayPtr won = Store::Root().GetArray("board.players[" + std::to_string(BoardInfo::MySeatIndex()) + "].huCards");
    if (won && won->Count() > 0) return;
    // Collected from metadata entries of type 1. Dividing an id by 10 drops its last digit, so 253
    // becomes 25 and all tiles with code 25 are matched, not just the one listed.
    std::set<int> flagged;  // tile codes that get no marker
    if (JsonArrayPtr meta = Store::Root().GetArray("board.cardMetaData"))
        for (const Value& entry : *meta)
            if (JsonUtil::GetInt(entry, "type", 0) == 1)
                if (JsonArrayPtr cards = JsonUtil::GetArray(entry, "cards"))
                    for (const Value& id : *cards) flagged.insert(JsonUtil::ConvertTo<int>(id, 0) / 10);
    // What each discard leaves, from the rule set of the table (the payload names the tiles).
    const ReadyCards ready = GameTableController::MahjongRule().GetReadyCards(
        TableCards::FromArray(Store::Root().GetArray("board.players[0].cards")),
        Store::Root().GetArray("board.players[0].melds"));
    auto infoOf = [&ready](int id) -> std::shared_ptr<const ReadHandInfo> {
        for (const ReadyCard& r : ready)
            if (r.Tile && r.Tile->Id() == id) return r.Info;
        return nullptr;
    };
    struct Entry {
        Vec3 position;
        UIPromptHu::Prompt prompt;
    };
    std::vector<Entry> list;
    for (const Value& entry : *entries) {
        const int id = JsonUtil::GetInt(entry, "card", -1);
        CardPtr card = TableCards::FromId(id);
        auto info = infoOf(id);
        // Entries past this check have both a tile and a result, which is why the code below
        // dereferences Card and Info without testing them.
        if (!card || !info) {
            Log::Warning("ready-hand prompt: no ready hand after discarding tile " + std::to_string(id));
            continue;
        }
        Vec3 position;
        if (JsonArrayPtr p = JsonUtil::GetArray(entry, "worldPosition"); p && p->Count() >= 3)
            position = {JsonUtil::ConvertTo<float>((*p)[0], 0), JsonUtil::ConvertTo<float>((*p)[1], 0),
                        JsonUtil::ConvertTo<float>((*p)[2], 0)};
        // A point of the 3D table is drawn where its screen point lies on the canvas.
        if (UITouchListener* touch = UITouchListener::Current())
            if (Camera* camera = touch->PickCamera()) {
                const Vec3 screen = camera->WorldToScreenPoint(position);
                position = {screen.x, screen.y, 0};
            }
        list.push_back({position, {card, info}});
    }
    if (list.empty()) return;
    // The best total and the distinct ones: 4, 8, 8 gives max 8 and two distinct values, so
    // hasMore is true; 8, 8 gives one value and false. Flagged tiles still take part here and lose
    // only their marker.
    int max = 0;
    std::set<int> totals;
    for (const Entry& e : list) {
        max = std::max(max, e.prompt.Info->Total);
        totals.insert(e.prompt.Info->Total);
    }
    const bool hasMore = totals.size() > 1;
    for (Entry& e : list) {
        if (flagged.count(e.prompt.Card->Code())) continue;
        CreatePrompt(e.position, std::move(e.prompt), max, hasMore);
    }
}

void UIPromptPanel::Start() {
    Store& root = Store::Root();
    root.Register(this, "board.discarded.successfully", [this](Store*, ObserverCallbackEventArgs& e) {
        // A message without an index reads as -1 and is ignored; only seat 0's discard changes the
        // hand shown.
        if (JsonUtil::GetInt(e.Context, "index", -1) == 0) UpdateByState();
    });
    root.Register(this, "OnWinPrompt", [this](Store*, ObserverCallbackEventArgs& e) { OnWinPrompt(e.Context); });
    root.Register(this, "board.OnShowPrompt", [this](Store*, ObserverCallbackEventArgs& e) {
        // A marker names its tile and the list shows what discarding it leaves; without a
        // tile the list shows what the hand waits on now.
        if (e.Context.IsNull()) {
            CardList hand = TableCards::FromArray(Store::Root().GetArray("board.players[0].cards"));
            const ReadHandInfo info = GameTableController::MahjongRule().GetWinCards(
                hand, Store::Root().GetArray("board.players[0].melds"));
            if (!info.ReadHandList.empty()) OnShowPrompt(info);
            return;
        }
        const int id = JsonUtil::ConvertTo<int>(e.Context, -1);
        // Searches hidden markers too; an id without a marker or result changes nothing.
        for (UIPromptHu* marker : list_)
            if (marker->CardId() == id && marker->Data().Info) {
                OnShowPrompt(*marker->Data().Info);
                return;
            }
    });
    root.Register(this, "board.OnHidePrompt", [this](Store*, ObserverCallbackEventArgs&) { Show(ContainerBG, false); });
    root.Register(this, "board.SetWinCards", [this](Store*, ObserverCallbackEventArgs&) { UpdateByState(); });
    root.Register(this, "board.finished", [this](Store*, ObserverCallbackEventArgs&) {
        SetButton(false);
        Show(AllTips, false);
        Show(ContainerBG, false);
    }, 1);
    root.Register(this, "board.partialFinished", [this](Store*, ObserverCallbackEventArgs& e) {
        JsonArrayPtr players = JsonUtil::GetArray(e.Context, "players");
        if (players && players->Count() > 0 &&
            JsonUtil::ConvertTo<bool>(JsonUtil::GetObject((*players)[0], "result.isWinner"), false))
            SetButton(false);
    });
    root.Register(this, "board.inited", [this](Store*, ObserverCallbackEventArgs&) {
        // In dztdh, where ShowMahjong hides the points label, the background is shorter (190
        // against 230) and the container sits lower (104 against 141).
        const bool tdh = Game() == "dztdh";
        if (Node* bg = ContainerBG.Get())
            if (RectTransform* rect = bg->Rect()) rect->sizeDelta.y = tdh ? 190.0f : 230.0f;
        if (Node* c = Container.Get()) {
            Vec3 p = c->LocalPosition();
            p.y = tdh ? 104.0f : 141.0f;
            c->SetLocalPosition(p);
        }
        const int state = BoardInfo::PlayingState();
        // Hides only: showing the button is left to UpdateBoard, which also knows whether the hand
        // waits on something.
        if (state != 30 || BoardInfo::MyHuOrder() > 0) SetButton(false);
        if (dova::Button* s = StreamButton.Get()) s->GetNode().SetActive(Game() == "xzdd" && state >= 30);
    });
    root.Updated(this, "board.players[0].canDiscard", [this](Store*, ObserverCallbackEventArgs& e) {
        if (!JsonUtil::ConvertTo<bool>(e.Context, false)) return;
        SetButton(false);
        Show(AllTips, false);
        state_ = false;
    });
    if (dova::Button* s = StreamButton.Get()) {
        // Only in play: the score details of a hand not yet dealt do not exist.
        s->GetNode().SetActive(Game() == "xzdd" && BoardInfo::PlayingState() >= 30);
        streamClick_ = s->onClick.Subscribe([this] { OnClickStream(); });
    }
}

void UIPromptPanel::OnDestroy() {
    Store::Root().Unregister(this);
    // The button may be destroyed before the panel, so it is checked for being alive before it is
    // touched.
    if (dova::Button* s = StreamButton.Get(); s && s->IsAlive()) s->onClick.Unsubscribe(streamClick_);
}

void UIPromptPanel::Update(const FrameTime&) {
    // The hold button: pressed shows the list, released hides it.
    dova::Button* b = Button.Get();
    // A button hidden while held counts as released, so SetButton(false) during a press still
    // leads to OnButtonUp.
    const bool pressed = b && b->GetNode().ActiveInHierarchy() && b->IsPressed();
    // Acts on changes only; otherwise the hand would be evaluated again in each frame.
    if (pressed == wasPressed_) return;
    wasPressed_ = pressed;
    if (pressed)
        OnButtonDown();
    else
        OnButtonUp();
}

void UIPromptPanel::VisitFields(FieldVisitor& v) {
    v.Field("Template", Template);
    v.Field("ContainerBG", ContainerBG);
    v.Field("Container", Container);
    v.Field("PromptContainer", PromptContainer);
    v.Field("MahjongTemplate", MahjongTemplate);
    v.Field("AllIcon", AllIcon);
    v.Field("Count", Count);
    v.Field("NormalFont", NormalFont);
    v.Field("DeadFont", DeadFont);
    v.Field("Button", Button);
    v.Field("AllTips", AllTips);
    v.Field("StreamButton", StreamButton);
}

}  // namespace dova
