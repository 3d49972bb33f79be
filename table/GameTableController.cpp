/*
 * Drives the mahjong table from the store's board messages: a message starts a handler task, which
 * changes the table view, waits while the effect plays and, in a replay, stops in ReplayWait until
 * the clock or ToNext lets it go on. The player's discard goes the other way, from SelectCard's
 * event through SubmitOutCard to the store. The rule set lives in statics that outlast a single
 * controller. Long handlers such as OnDealt and OnFinished take an AliveToken before their first
 * wait and test it afterwards, because the component can end while they are suspended.
 */
#include "table/GameTableController.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "board/BoardInfo.h"
#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/input/Screen.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/scene3d/Camera.h"
#include "net/bundle/AssetsHelper.h"
#include "rules/Rule.h"
#include "rules/RuleFactory.h"
#include "rules/ShowCardInfo.h"
#include "ui/ActiveScene.h"
#include "ui/SettingController.h"
#include "ui/SoundPlayer.h"
#include "ui/UIWindowController.h"
#include "table/DiceController.h"
#include "table/MahjongHandContainer.h"
#include "table/MahjongTableCenter.h"
#include "table/MahjongTableView.h"
#include "table/MahjongView.h"
#include "table/SelectCard.h"
#include "table/SelectObjectListener.h"
#include "table/TableCards.h"
#include "table/TableRule.h"
#include "table/UITouchListener.h"

namespace dova {

namespace {

// One rule set for the whole program, outliving the controller that made it; ClearRule has to
// empty it before another table uses it.
std::shared_ptr<Rule>& RuleCache() {
    static std::shared_ptr<Rule> rule;
    return rule;
}
// The game type the cached rule was made for. Empty means it was made before the type was known,
// which lets MahjongRule replace it.
std::string& RuleGame() {
    static std::string game;
    return game;
}
// The controller enabled last, or null. It is a plain pointer without ownership, so OnDisable and
// OnDestroy take it back.
GameTableController*& CurrentController() {
    static GameTableController* current = nullptr;
    return current;
}

CardList CardsOf(const JsonArrayPtr& ids) { return TableCards::FromArray(ids); }

JsonArrayPtr MyCards() { return Store::Root().GetArray("board.players[0].cards"); }

void SetVisible(NodeHandle& handle, bool visible) {
    if (Node* n = handle.Get()) n->SetActive(visible);
}

}  // namespace

// A replaceable test for whether a window can be loaded. ShowResultWindow asks it before showing
// anything, and goes ahead without asking if the function is empty.
std::function<bool(const std::string&)> GameTableController::WindowExists =
    [](const std::string& name) { return AssetsHelper::LoadWindow(name) != nullptr; };

// ---- Rule set and context ------------------------------------------------------------------

Rule& GameTableController::MahjongRule() {
    // Returns the cached rule, making it on first use. Once made for a known game type it is kept,
    // even if the type changes, until ClearRule runs. TableRule gets the same object, so both see
    // one ExcludeType.
    auto& rule = RuleCache();
    const std::string game = BoardInfo::GameType().value_or("");
    // A rule made before the table's configuration arrived is made again once it is known.
    if (!rule || (RuleGame().empty() && !game.empty())) {
        rule = std::shared_ptr<Rule>(RuleFactory::Create(game));
        RuleGame() = game;
        TableRule::Set(rule);
    }
    return *rule;
}

void GameTableController::ClearRule() {
    // All three are dropped together; a name left behind would make a later rule look as if it
    // were made for a known game.
    RuleCache().reset();
    RuleGame().clear();
    TableRule::Set(nullptr);
}

GameTableController* GameTableController::Current() { return CurrentController(); }

MahjongTableView* GameTableController::View() {
    // The view is searched for among the children only when no reference is set, and the find is
    // remembered. Null is possible, so callers test the result.
    if (TableView) return TableView.Get();
    auto* view = GetNode().GetComponentInChildren<MahjongTableView>(true);
    if (view) TableView.node = NodeHandle(&view->GetNode());
    return view;
}

MahjongHandContainer* GameTableController::Me() {
    // The viewer's own hand is the seat with IsMe set. A find is cached; a failed search is not,
    // so the next call looks again once the seats are there.
    if (me_ && me_->IsAlive()) return me_;
    me_ = nullptr;
    if (MahjongTableView* view = View())
        for (auto& seat : view->Players)
            if (seat && seat->IsMe) return me_ = seat.Get();
    return nullptr;
}

// Tells the rest of the program which table is open: music, broadcast id and room configuration.
// It runs at Start and again on each rebuild and deal, since the board's configuration can be
// newer by then.
void GameTableController::SetCTX() {
    Store& root = Store::Root();
    // The competitions keep the live ranking; they drop it on this action.
    root.Do("match.ranking.clear");
    const std::string game = BoardInfo::GameType().value_or("");
    if (BoardInfo::RoomType() == BoardType::Match)
        SoundPlayer::SetBGM("competitionBGM");
    else
        SoundPlayer::SetBGM("BackGround_" + game);
    const int roomType = JsonUtil::GetInt(Value(BoardInfo::Config()), "roomType", 0);
    // The id joins game, room type and configuration: game xlmj, room type 2 and configuration 7
    // give GameTable_xlmj_2_7.
    root.Do("broadcast.id.refresh",
            Value("GameTable_" + game + "_" + std::to_string(roomType) + "_" +
                  std::to_string(BoardInfo::ConfigId())));
    auto change = JsonObject::Create();
    change->Set("gameType", game);
    change->Set("roomTypeName", BoardInfo::RoomTypeName());
    change->Set("configId", BoardInfo::ConfigId());
    root.Do("room_config_change", Value(change));
}

// ---- Camera --------------------------------------------------------------------------------

float GameTableController::FitFieldOfView(float baseFov, Vec2 design, float width, float height) {
    // Widens the view when the screen is narrower in shape than the design. With a 16 by 9 design
    // on a 4 by 3 screen, sx is 4 and sy is 3, so a base of 30 becomes 30 / (3 / 4) = 40. On a
    // wider screen, such as 2 by 1, sx 8 is below sy 9 and the base stays. A zero or negative size
    // also returns the base, which avoids dividing by zero.
    if (width <= 0 || height <= 0) return baseFov;
    const float sx = design.x / width;
    const float sy = design.y / height;
    if (sx <= sy) return baseFov;
    return baseFov / (sy / sx);
}

void GameTableController::UpdateCamera() {
    Camera* camera = TableCamera.Get();
    if (!camera) return;
    // The camera's first field of view is kept as the base. Later fits start from it and not from
    // the fitted value, otherwise each change of the screen size would add to the one before.
    if (baseFov_ <= 0) {
        baseFov_ = camera->fieldOfView;
        basePosition_ = camera->GetNode().LocalPosition();
    }
    camera->fieldOfView =
        FitFieldOfView(baseFov_, designSize, static_cast<float>(Screen::Width()),
                       static_cast<float>(Screen::Height()));
}

// ---- Lifecycle -----------------------------------------------------------------------------

void GameTableController::Awake() {
    // The rule is static, so one left by an earlier table must go before this table asks for its
    // own in OnEnable.
    ClearRule();
    // A camera set in the template is kept; the world's main camera is only the fallback.
    if (!TableCamera) {
        if (World* world = GetWorld())
            if (Camera* main = Camera::Main(*world)) TableCamera.node = NodeHandle(&main->GetNode());
    }
}

// The loop remembered in OnEnable comes first, then the world's, then the main one, so a loop is
// found even without a world.
FrameLoop& GameTableController::Loop() const {
    if (loop_) return *loop_;
    if (World* world = GetWorld()) return world->Loop();
    return FrameLoop::Main();
}

void GameTableController::OnEnable() {
    // Remembered here so that OnDestroy can still reset the time scale without asking the world
    // for its loop.
    loop_ = &Loop();
    CurrentController() = this;
    (void)MahjongRule();
    // The refresh waits for the end of the frame, and by then the observers below are registered;
    // the board's answer would otherwise find no one listening.
    StartTask(FirstFrameRefresh());
    RegisterObservers();
    if (MahjongTableView* view = View())
        if (view->Center) view->Center->InitSeatIndex(BoardInfo::MySeatIndex());
    // Subscribed under this controller as the key, which OnDisable uses to unsubscribe.
    SelectCard::OnOutCard.Subscribe(this, [this](const CardPtr& card) { SubmitOutCard(card); });
}

void GameTableController::Start() {
    // The viewer's hand reads the pointer through its own listener.
    if (MahjongHandContainer* me = Me())
        if (Node* hand = me->HandNode(); hand && !hand->GetComponent<UITouchListener>())
            hand->AddComponent<UITouchListener>();
    if (MahjongTableView* view = View()) view->ResetChangeCards();
    SettingController::Init();
    // In a replay the clock starts here; without it the handlers would stay in ReplayWait after
    // their first step.
    if (BoardInfo::IsReplay()) ReplayGame();
    SetCTX();
}

void GameTableController::LateUpdate(const FrameTime&) {
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    // The camera is fitted again only when the screen size has changed, not on each frame.
    if (w != lastwidth || h != lastheight) {
        lastwidth = w;
        lastheight = h;
        UpdateCamera();
    }
    if (Test) {
        // The flag is cleared before sending, so one tick sends testCards once.
        Test = false;
        auto args = JsonObject::Create();
        auto cards = JsonArray::Create();
        for (int id : testCards) cards->Add(Value(id));
        args->Set("cards", cards);
        Store::Root().Do("board.change.cards", Value(args));
    }
}

void GameTableController::OnDisable() {
    // A replay may have left the game running faster or slower; the scale belongs to the loop and
    // would outlast this table.
    Loop().SetTimeScale(1);
    Store::Root().Unregister(this);
    SelectCard::OnOutCard.Unsubscribe(this);
    // Another controller may have been enabled in the meantime, so the pointer is cleared only if
    // it still names this one.
    if (CurrentController() == this) CurrentController() = nullptr;
}

void GameTableController::OnDestroy() {
    // The tasks started here (refresh, clock, excluded-suit view) end with the component; a
    // scene torn down mid-replay still leaves the time scale at 1.
    StopAllTasks();
    // Uses the remembered loop and does nothing if the component was never enabled, since then it
    // has changed no scale.
    if (loop_) loop_->SetTimeScale(1);
    if (CurrentController() == this) CurrentController() = nullptr;
}

Task GameTableController::FirstFrameRefresh() {
    co_await WaitForEndOfFrame();
    Store::Root().Do("board.refresh");
}

void GameTableController::VisitFields(FieldVisitor& v) {
    v.Field("TableView", TableView);
    v.Field("TableCamera", TableCamera);
    v.Field("Test", Test);
    v.Field("WaitingTime", WaitingTime);
}

// ---- Registrations -------------------------------------------------------------------------

void GameTableController::RegisterObservers() {
    // Ties each board message to its handler, with this controller as the owner, so that the
    // single Unregister in OnDisable removes them all.
    Store& root = Store::Root();
    using Handler = Task (GameTableController::*)(Value);
    // Registers a member function as a coroutine callback. The lambda is no coroutine itself: it
    // only hands on the handler's task, so its captures need not live through the handler's waits.
    auto stepwise = [this, &root](const char* key, Handler handler, int priority) {
        root.RegisterCoroutineCallback(
            this, key,
            [this, handler](Store*, ObserverCallbackEventArgs& e) -> Task {
                return (this->*handler)(e.Context);  // the handler keeps its own copy
            },
            priority);
    };
    auto none = [this, &root](const char* key) {
        root.RegisterCoroutineCallback(
            this, key, [](Store*, ObserverCallbackEventArgs&) -> Task { co_return; }, 0);
    };
    stepwise("board.inited", &GameTableController::OnInited, 0);
    stepwise("board.dealt", &GameTableController::OnDealt, 0);
    stepwise("board.drawn", &GameTableController::OnDrawn, 0);
    root.RegisterCoroutineCallback(
        this, "board.declare.successfully",
        [this](Store*, ObserverCallbackEventArgs&) -> Task {
            // The prompt is worked out again only if the viewer's entry says that he can discard
            // now.
            if (Store::Root().GetBool("board.players[0].canDiscard", false)) WinPrompt();
            co_return;
        },
        0);
    stepwise("board.discarded", &GameTableController::OnDiscarded, 0);
    stepwise("board.declared", &GameTableController::OnDeclared, 0);
    stepwise("board.finished", &GameTableController::OnFinished, 0);
    stepwise("board.partialFinished", &GameTableController::OnPartialFinished, 1);
    none("board.lost");
    stepwise("board.changing", &GameTableController::OnChanging, 0);
    stepwise("board.discarded.successfully", &GameTableController::OnDiscardedSuccessfully, 0);
    root.Register(this, "OnSetPlayingSignal", [this](Store*, ObserverCallbackEventArgs& e) {
        MahjongTableView* view = View();
        if (!view || !view->Center) return;
        view->Center->SetPlayingSignal(JsonUtil::GetInt(e.Context, "orientation", 0),
                                       JsonUtil::GetBool(e.Context, "playing", false));
    });
    root.Register(this, "board.state.changed", [](Store*, ObserverCallbackEventArgs&) {});
    root.Register(this, "board.cardMetaData", [](Store*, ObserverCallbackEventArgs&) {});
    root.Register(
        this, "board.buhua",
        [this](Store*, ObserverCallbackEventArgs& e) {
            if (!e.Context.IsObject()) return;
            MahjongTableView* view = View();
            if (!view) return;
            if (MahjongHandContainer* seat = view->Seat(JsonUtil::GetInt(e.Context, "index", 0)))
                seat->Buhua(TableCards::FromId(JsonUtil::GetInt(e.Context, "card", 0)));
        },
        1);
    root.Register(this, "board.selected.excluding", [this](Store*, ObserverCallbackEventArgs& e) {
        // A missing index reads as -1. Only the viewer's own choice of suit changes his hand here;
        // other players' choices are ignored.
        if (JsonUtil::GetInt(e.Context, "index", -1) != BoardInfo::MySeatIndex()) return;
        StartTask(ExcludingView(JsonUtil::GetInt(e.Context, "typeCode", 0)));
    });
}

// ---- Replay pacing -------------------------------------------------------------------------

Task GameTableController::ReplayWait() {
    // The meeting point of handler and replay clock. The handler raises isBeginWaiting_ and is
    // held until ReleaseOnce lowers it; outside a replay it passes at once. The wait also ends
    // when the component dies, and the token is tested first so that the member is not read after
    // that.
    if (!BoardInfo::IsReplay()) co_return;
    isBeginWaiting_ = true;
    auto alive = AliveToken();
    auto held = [this, alive] { return *alive && isBeginWaiting_; };
    co_await WaitWhile(held);
}

Task GameTableController::ReleaseOnce() {
    // Waits for a handler to arrive before letting it go. A release asked for early is therefore
    // not lost but applies to the next step that waits.
    co_await WaitUntil([this] { return isBeginWaiting_; });
    isBeginWaiting_ = false;
}

Task GameTableController::ReplayClock() {
    // Each round lets one step go and then rests for WaitingTime. Pause is looked at only at the
    // top, so a round that is already waiting for its step still releases that one.
    while (!stop_) {
        while (IsPause) co_await WaitForFrames(1);
        co_await ReleaseOnce();
        co_await WaitForSeconds(WaitingTime);
    }
}

void GameTableController::ReplayGame() {
    if (!IsAlive()) return;
    clock_ = StartTask(ReplayClock());
}

void GameTableController::Play() {
    IsPause = false;
    // Lifting a pause is enough while the clock runs. After a stop the flag is cleared first, or
    // the new clock would end at once, and a clock still running is not doubled, as two would
    // release steps twice as often.
    if (stop_) {
        stop_ = false;
        if (!clock_.Running()) ReplayGame();
    }
}

void GameTableController::ToNext() {
    // Lets a single step through beside the clock, so a paused replay can be moved on step by
    // step.
    if (IsAlive()) StartTask(ReleaseOnce());
}

void GameTableController::SetReplaySpeed(ReplaySpeed speed) {
    double scale = 0;
    switch (speed) {
        case ReplaySpeed::x1: scale = 1; break;
        case ReplaySpeed::x2: scale = 2; break;
        case ReplaySpeed::x4: scale = 4; break;
        case ReplaySpeed::half: scale = 0.5; break;
        // A value outside the list changes neither the speed nor the remembered setting.
        default: return;
    }
    ControllerReplaySpeed = speed;
    Loop().SetTimeScale(scale);
}

void GameTableController::Jump(int stepIndex) {
    auto args = JsonObject::Create();
    args->Set("step", stepIndex);
    Store::Root().Do("board.replay.skip", Value(args));
}

// ---- Rebuild, deal and draw ----------------------------------------------------------------

Task GameTableController::OnInited(Value context) {
    // Rebuilds the table from a full board state, for instance after board.refresh. State 20
    // leaves the tiles alone; other states reset the table, and those above 10 also fill it from
    // the context. The token is taken before the wait, while the component is surely alive.
    auto alive = AliveToken();
    SetCTX();
    MahjongTableView* view = View();
    if (view && view->Center) view->Center->InitSeatIndex(BoardInfo::MySeatIndex());
    const int state = BoardInfo::PlayingState();
    bool waited = false;
    if (state != 20 && view) {
        view->ResetTable();
        if (state > 10) {
            view->UpdateTableView(context.AsObject() ? context.AsObject() : JsonObject::Create());
            // The rebuilt tiles get one frame before the prompt and the selection below work with
            // them.
            co_await WaitForFrames(1);
            waited = true;
        }
    }
    if (waited && *alive) {
        if (state == 30) {
            HasSentCards = true;
            Store::Root().Do("OnSendCardsFinished");
            WinPrompt();
            if (JsonArrayPtr players = Store::Root().GetArray("board.players"))
                for (const Value& p : *players)
                    if (JsonUtil::GetBool(p, "playing", false)) {
                        // The view is fetched again after the wait instead of relying on the
                        // pointer from before it.
                        if (View() && View()->Center)
                            View()->Center->SetPlayingSignal(
                                JsonUtil::GetInt(p, "orientation", 0), true);
                        // Only the first player marked as playing gets the signal.
                        break;
                    }
        } else if (state == 25) {
            HasSentCards = true;
            Store::Root().Do("OnSendCardsFinished");
            // The viewer's entry is found by its index, not its place in the list.
            if (JsonArrayPtr entries = Store::Root().GetArray("board.changeData.players"))
                for (const Value& entry : *entries)
                    if (JsonUtil::GetInt(entry, "index", -1) == 0)
                        SetSelectedCards(JsonUtil::GetArray(entry, "defaultPickCards"));
        }
    }
    // Result windows close for a round still in progress unless the viewer already has a win
    // order; then his result may stay open.
    if (*alive && state <= 30 && BoardInfo::MyHuOrder() == 0) HideResultWindow();
}

Task GameTableController::OnDealt(Value context) {
    auto alive = AliveToken();
    SetCTX();
    // A new deal ends the round before: its result window goes, the table is cleared and the
    // excluded suit is forgotten, all before the new tiles come.
    HideResultWindow();
    MahjongTableView* view = View();
    if (!view) co_return;
    view->ResetTable();
    MahjongRule().ExcludeType = CardType::Unknown;
    if (view->Center) view->Center->InitSeatIndex(BoardInfo::MySeatIndex());
    // One list of ids for each player, in the context's order, with n counting all tiles. A deal
    // with no tiles ends here and shows neither wall nor dice.
    std::vector<std::vector<int>> hands;
    std::size_t n = 0;
    if (JsonArrayPtr players = JsonUtil::GetArray(context, "players"))
        for (const Value& p : *players) {
            std::vector<int> ids;
            if (JsonArrayPtr cards = JsonUtil::GetArray(p, "cards"))
                for (const Value& id : *cards) ids.push_back(JsonUtil::ConvertTo<int>(id, 0));
            n += ids.size();
            hands.push_back(std::move(ids));
        }
    if (n == 0) co_return;
    int d1 = 0, d2 = 0;
    if (JsonArrayPtr dices = JsonUtil::GetArray(context, "dices")) {
        if (dices->Count() > 0) d1 = JsonUtil::ConvertTo<int>((*dices)[0], 0);
        if (dices->Count() > 1) d2 = JsonUtil::ConvertTo<int>((*dices)[1], 0);
    }
    const int banker = JsonUtil::GetInt(context, "bankerIndex", 0);
    // The wall before the deal: what is left plus every dealt tile.
    view->ShowMahjongsWall(d1 + d2, banker,
                           JsonUtil::GetInt(context, "remain", 0) + static_cast<int>(n));
    // The mask is off while the dice are thrown and comes back once the tiles are dealt.
    if (view->Center) SetVisible(view->Center->DicesMask, false);
    if (view->Dices) (void)view->Dices->Play(d1, d2);
    co_await WaitForSeconds(2);
    // Two seconds for the throw. Component and view are both tested again, as either may have gone
    // in that time.
    if (!*alive || !View()) co_return;
    View()->SendMahjongs(d1 + d2, banker, hands);
    // The token comes first in the test, so View is not called on a controller that has ended.
    co_await WaitWhile([this, &alive] { return *alive && View() && View()->IsSending(); });
    if (!*alive) co_return;
    // Announced only after the last tile has landed; WinPrompt then reads a complete hand.
    Store::Root().Do("OnSendCardsFinished");
    WinPrompt();
    HasSentCards = true;
    if (View() && View()->Center) SetVisible(View()->Center->DicesMask, true);
    co_await ReplayWait();
}

Task GameTableController::OnDrawn(Value context) {
    auto alive = AliveToken();
    const int seat = JsonUtil::GetInt(context, "index", 0);
    JsonArrayPtr cards = JsonUtil::GetArray(context, "cards");
    // When the message carries no tile, a back card is drawn in its place, so the seat's tile
    // count still grows.
    CardPtr tile = cards && cards->Count() > 0 ? TableCards::FromValue((*cards)[0])
                                               : Card::CreateBackCard();
    if (MahjongTableView* view = View())
        view->AddMahjongs(seat, tile, JsonUtil::GetBool(context, "docking", false));
    co_await WaitForSeconds(0.2);
    if (!*alive) co_return;
    // Only a draw by seat 0 with an id above 100 can change the viewer's prompt.
    if (seat == 0 && tile->Id() > 100) WinPrompt();
    co_await ReplayWait();
}

// ---- Discards, claims and the excluded suit ------------------------------------------------

void GameTableController::SubmitOutCard(const CardPtr& card) {
    // Checks the tile the player threw and sends the discard to the board; the view itself changes
    // only when the board answers with board.discarded.
    MahjongHandContainer* me = Me();
    if (!me || !card) return;
    JsonArrayPtr mine = MyCards();
    const std::size_t boardCount = mine ? mine->Count() : 0;
    if (me->Mahjongs().size() != boardCount) {
        // The view is out of step with the board: mend it and send nothing.
        me->ClearHandContainer();
        me->UpdateHandContainer(Store::Root().GetObject("board.players[0]"), 0,
                                BoardInfo::IsReplay(), false);
        return;
    }
    Rule& rule = MahjongRule();
    // A tile with the rule's LaiziCode cannot be discarded, and neither can any tile while the
    // hand is not full, which is when it is not the viewer's turn to throw.
    if (card->Code() == rule.LaiziCode || !me->IsFull()) return;
    CardPtr chosen = card;
    // The excluded suit has to go first. If Dots are excluded and the player throws a Bamboo tile
    // while holding two Dots, the later of the two in the hand is sent instead. With no Dots left
    // his own choice stands.
    if (rule.ExcludeType != CardType::Unknown && card->Type() != rule.ExcludeType) {
        for (MahjongView* tile : me->Mahjongs())
            if (tile && tile->Data() && tile->Data()->Type() == rule.ExcludeType)
                chosen = tile->Data();
    }
    auto args = JsonObject::Create();
    args->Set("cards", JsonArray::Create({Value(chosen->Id())}));
    Store::Root().Do("board.discard", Value(args));
}

Task GameTableController::OnDiscarded(Value context) {
    auto alive = AliveToken();
    const int seat = JsonUtil::GetInt(context, "index", 0);
    CardList cards = CardsOf(JsonUtil::GetArray(context, "cards"));
    // Only the first tile of the message is laid out and read aloud, in the voice set by the
    // seat's sex field; an empty list still takes the 0.3 seconds.
    if (!cards.empty()) {
        if (MahjongTableView* view = View()) view->OutMahjongs(seat, cards.front());
        const int sex = Store::Root().GetInt("board.players[" + std::to_string(seat) + "].sex");
        (void)SoundPlayer::ReadCard(cards.front()->Id(), static_cast<Sex>(sex));
    }
    co_await WaitForSeconds(0.3);
    if (!*alive) co_return;
    co_await ReplayWait();
}

Task GameTableController::OnDiscardedSuccessfully(Value context) {
    auto alive = AliveToken();
    if (JsonUtil::GetInt(context, "index", -1) != BoardInfo::MySeatIndex()) co_return;
    const int remaining = Store::Root().GetInt("board.remain");
    // Near the end of the wall the hand is not sorted again. With 8 tiles left dztdh stops here,
    // while other games go on until 0.
    if (BoardInfo::GameType().value_or("") == "dztdh" ? remaining < 9 : remaining <= 0) co_return;
    MahjongHandContainer* me = Me();
    // The new weights are set now but the tiles move 0.6 seconds later, and not at all if
    // UpdateSortWeights reports false.
    if (!me || !me->UpdateSortWeights(CardsOf(MyCards()))) co_return;
    co_await WaitForSeconds(0.6);
    if (!*alive) co_return;
    if (MahjongHandContainer* again = Me()) again->UpdateCards();
}

// Works out how many seconds the table waits after a declaration so that its effects can finish.
// Meld types from 400 to 499 are wins; without one the wait is 1.
double GameTableController::DeclaredWait(const Value& entries, const std::string& game) {
    bool anyWin = false, selfDrawn = false, kind407 = false, special = false, has515 = false;
    bool has501 = false, has503 = false;
    if (JsonArrayPtr list = entries.AsArray())
        for (const Value& entry : *list) {
            const int seat = JsonUtil::GetInt(entry, "index", 0);
            Value meld = JsonUtil::GetObject(entry, "meld");
            const int type = JsonUtil::GetInt(meld, "type", 0);
            if (type < 400 || type >= 500) continue;
            anyWin = true;
            std::vector<int> types;
            if (JsonArrayPtr ts = JsonUtil::GetArray(meld, "types"))
                for (const Value& t : *ts) types.push_back(JsonUtil::ConvertTo<int>(t, 0));
            auto has = [&](int t) { return std::find(types.begin(), types.end(), t) != types.end(); };
            // A win is self-drawn when the tile came from the winner's own seat; a missing
            // originIndex counts as that too. Each win overwrites these flags, so the last one in
            // the list sets the wait.
            selfDrawn = seat == JsonUtil::GetInt(meld, "originIndex", seat);
            kind407 = type == 407;
            special = seat == 0 ? (type == 402 || type == 403 || type == 412) : type == 412;
            has515 = has(515);
            if (selfDrawn)
                has501 = has(501);
            else
                has503 = has(503);
        }
    if (!anyWin) return 1;
    if (kind407) return 4.6;
    // The two extras overlap when they come together: 1.7 instead of 1 + 1. A self-drawn 412 with
    // 515 and 501 among its types waits 2 + 1.7 = 3.7 seconds.
    const double extra = special && has515 ? 1.7 : (special ? 1 : 0) + (has515 ? 1 : 0);
    if (selfDrawn) return (has501 ? 2 : 1) + extra;
    const double s = (has503 ? 1 : 0) + extra;
    // A win on another seat's tile with no extras would give 0, so it gets 2.5; dztdh takes 2.5
    // for each such win.
    return s == 0 || game == "dztdh" ? 2.5 : s;
}

Task GameTableController::OnDeclared(Value context) {
    auto alive = AliveToken();
    const std::string game = BoardInfo::GameType().value_or("");
    if (JsonArrayPtr entries = context.AsArray()) {
        // One message can hold several declarations, for instance more than one winner. All are
        // shown at once and share the single wait after the loop.
        for (const Value& entry : *entries) {
            const int seat = JsonUtil::GetInt(entry, "index", 0);
            Value meld = JsonUtil::GetObject(entry, "meld");
            const int type = JsonUtil::GetInt(meld, "type", 0);
            MahjongTableView* view = View();
            if (!view) break;
            // Not a win: the meld is laid out, and as it changes what the viewer could win with,
            // the prompt is worked out again.
            if (type < 400 || type >= 500) {
                view->AddMahjongAction(seat, meld);
                WinPrompt();
                continue;
            }
            if (game == "dztdh")
                (void)UIWindowController::SetWindowState("PlayerInfoWindow", UIWindowState::Hide);
            // Sent without entries, just as WinPrompt does when it finds no candidates, so that no
            // old prompt stays over the win.
            Store::Root().Do("OnWinPrompt");
            view->OnAddHuCard(seat, meld, game != "dztdh");
            // In these two games the other winners' hands are marked with the winning tile; the
            // viewer's own seat 0 is left out.
            if (seat != 0 && (game == "xlmj" || game == "xzdd"))
                if (MahjongHandContainer* hand = view->Seat(seat))
                    hand->SetHandCardsHuState(JsonUtil::GetInt(meld, "card", 0));
        }
    }
    co_await WaitForSeconds(DeclaredWait(context, game));
    if (!*alive) co_return;
    co_await ReplayWait();
}

Task GameTableController::ExcludingView(int typeCode) {
    CardType type = CardType::Unknown;
    // The tens digit gives the suit: 25 / 10 is 2, so Dots. Any other digit gives Unknown and
    // leaves the rule's suit as it was.
    switch (typeCode / 10) {
        case 3: type = CardType::Bamboo; break;
        case 2: type = CardType::Dots; break;
        case 1: type = CardType::Characters; break;
        default: break;
    }
    Rule& rule = MahjongRule();
    if (type != CardType::Unknown) rule.ExcludeType = type;
    MahjongHandContainer* me = Me();
    if (me) me->SetEcludeTypeMahjong(rule.ExcludeType);
    // A code of 0 or less only brings the hand's marking up to date with the rule; sorting and
    // effect are for a real choice.
    if (typeCode <= 0 || !me) co_return;
    if (me->UpdateSortWeights(CardsOf(MyCards()))) {
        me->UpdateCards();
        co_await WaitForSeconds(0.4);
    }
    std::map<CardType, int> counts;
    // Counts the viewer's tiles by suit. Eight or more of a suit that is not excluded, say 8
    // Bamboo with Dots excluded, play the effect, once at most.
    for (const CardPtr& c : CardsOf(MyCards())) ++counts[c->Type()];
    for (auto [suit, count] : counts)
        if (suit != rule.ExcludeType && count > 7) {
            if (MahjongTableView* view = View()) co_await view->PlayEffect();
            break;
        }
}

// ---- Round end -----------------------------------------------------------------------------

void GameTableController::HideResultWindow() { UIWindowController::ClearWindow(); }

std::string GameTableController::ResultWindowName() {
    // Joins room kind and game type: a Gold room with xlmj gives GoldResultWindow_xlmj. Kinds
    // without a result window log an error and return an empty name, which ShowResultWindow takes
    // as nothing to show.
    std::string prefix;
    switch (BoardInfo::RoomType()) {
        case BoardType::Hunt: prefix = "HuntResultWindow_"; break;
        case BoardType::Match: prefix = "CompetitionResultWindow_"; break;
        case BoardType::Gold: prefix = "GoldResultWindow_"; break;
        case BoardType::Private: Log::Error("Room type Error:Private"); return {};
        case BoardType::Practive: Log::Error("Room type Error:Practive"); return {};
        default:
            Log::Error("Room type Error:" + std::to_string(static_cast<int>(BoardInfo::RoomType())));
            return {};
    }
    return prefix + BoardInfo::GameType().value_or("");
}

void GameTableController::ShowResultWindow(const JsonObjectPtr& context) {
    // A handler can get here after its waits when the player has moved to another scene; no result
    // is opened over that one.
    if (ActiveSceneName().find("GameTable") == std::string::npos) return;
    // Open windows close before the name is checked, so they go even when no result window
    // follows.
    UIWindowController::ClearWindow();
    const std::string name = ResultWindowName();
    if (name.empty()) return;
    if (WindowExists && !WindowExists(name)) {
        // No result window for this room kind yet: the table stays as it is and usable.
        Log::Information("No result window " + name + "; the table stays");
        return;
    }
    auto args = JsonObject::Create();
    args->Set("name", name);
    args->Set("context", context ? Value(context) : Value());
    Store::Root().Do("window.show", Value(args));
}

void GameTableController::ChangeScore(const JsonArrayPtr& players) {
    // Sends on the players' results with deltaScore filled from huTypeScore, or 0 if that is
    // missing. Players without a result object are left out, and without players an empty list is
    // sent.
    auto results = JsonArray::Create();
    if (players)
        for (const Value& p : *players) {
            Value result = JsonUtil::GetObject(p, "result");
            JsonObject* r = result.ObjectPtr();
            if (!r) continue;
            r->Set("deltaScore", JsonUtil::GetInt(result, "huTypeScore", 0));
            results->Add(result);
        }
    Store::Root().Do("board.score.changed", Value(results));
}

// Turns the hands up at the end of a round, with one entry for each player in the context's order.
void GameTableController::ShowHandCards(const JsonArrayPtr& players) {
    MahjongTableView* view = View();
    if (!view || !players) return;
    const int wild = MahjongRule().LaiziCode;
    const bool tdh = BoardInfo::GameType().value_or("") == "dztdh";
    std::vector<ShowCardInfo> infos;
    for (const Value& p : *players) {
        ShowCardInfo info;
        info.Cards = CardsOf(JsonUtil::GetArray(p, "cards"));
        JsonArrayPtr hu = JsonUtil::GetArray(p, "huCards");
        // The presence of the huCards list makes a winner, even if it is empty.
        info.IsWinner = hu != nullptr;
        auto sortBy = [&](auto key) {
            std::stable_sort(info.Cards.begin(), info.Cards.end(),
                             [&](const CardPtr& a, const CardPtr& b) { return key(a) < key(b); });
        };
        // Three stable sorts, the least important key first, so each keeps the order of the one
        // before among equals. In the end Dots come last, wild tiles lead within the Dots and
        // within the rest, and ids decide between the others.
        sortBy([](const CardPtr& c) { return c->Id(); });
        sortBy([wild](const CardPtr& c) { return c->Code() != wild; });
        sortBy([](const CardPtr& c) { return c->Type() == CardType::Dots; });
        // Added after sorting, so in dztdh the winning tile stays at the end of the hand. With
        // several entries, the last one sets the two indices.
        if (tdh && hu)
            for (const Value& h : *hu) {
                info.Cards.push_back(TableCards::FromId(JsonUtil::GetInt(h, "card", 0)));
                info.Index = JsonUtil::GetInt(h, "index", 0);
                info.OriginIndex = JsonUtil::GetInt(h, "originIndex", 0);
            }
        infos.push_back(std::move(info));
    }
    view->ShowHandMahjongs(infos);
}

Task GameTableController::OnFinished(Value context) {
    auto alive = AliveToken();
    HasSentCards = false;
    Log::Information("Table: round.finished");
    JsonObjectPtr board = context.AsObject();
    JsonArrayPtr players = JsonUtil::GetArray(context, "players");
    const bool skip = JsonUtil::GetBool(context, "finishedInfo.skipSettlement", false);
    const bool ready = JsonUtil::GetBool(
        context, "players[" + std::to_string(BoardInfo::MySeatIndex()) + "].ready", false);
    // The hands and the bonus are left out if the board says so or if the viewer is already ready
    // for the next round; then the result follows at once.
    if (!skip && !ready) {
        co_await WaitForSeconds(1);
        if (!*alive) co_return;
        ShowHandCards(players);
        co_await WaitForSeconds(1.7);
        if (!*alive) co_return;
        bool bonus = false;
        if (players)
            for (const Value& p : *players)
                if (JsonArrayPtr b = JsonUtil::GetArray(p, "result.bonuses"); b && b->Count() > 0)
                    bonus = true;
        // One player with a bonus is enough to open the window, which gets the whole player list.
        if (bonus) {
            UIWindowController::ClearWindow();
            auto args = JsonObject::Create();
            args->Set("name", "BonusWindow");
            args->Set("context", players ? Value(players) : Value());
            Store::Root().Do("window.show", Value(args));
            co_await WaitForSeconds(4);
            // Hidden before the token is tested: it needs only the store and the local args, and
            // the window must not stay open when the table has gone.
            Store::Root().Do("window.hide", Value(args));
            if (!*alive) co_return;
        }
    }
    ShowResultWindow(board);
    const bool gold = BoardInfo::RoomType() == BoardType::Gold;
    // The score update waits for the result window: 2.5 seconds for xlmj in a Gold room, 3.5 for
    // other Gold games and 0.5 elsewhere.
    co_await WaitForSeconds(gold ? (BoardInfo::GameType().value_or("") == "xlmj" ? 2.5 : 3.5)
                                 : 0.5);
    if (!*alive) co_return;
    Store::Root().Do("OnUpdateScore");
    co_await ReplayWait();
}

// Handles a win after which the round goes on for the others: scores, win order, and perhaps the
// viewer's own result.
Task GameTableController::OnPartialFinished(Value context) {
    auto alive = AliveToken();
    JsonArrayPtr players = JsonUtil::GetArray(context, "players");
    if (!JsonUtil::GetBool(context, "finishedInfo.skipSettlement", false)) {
        ChangeScore(players);
        co_await WaitForSeconds(1);
        if (!*alive) co_return;
    }
    int wins = 0, zeros = 0, count = 0;
    if (players)
        for (const Value& p : *players) {
            const int order = JsonUtil::GetInt(p, "huOrder", 0);
            if (order > 0) {
                ++wins;
                auto args = JsonObject::Create();
                // The player's place in the list serves as the index, so count has to grow for
                // each player, winner or not.
                args->Set("index", count);
                args->Set("huOrder", order);
                Store::Root().Do("ShowHuOrder", Value(args));
            }
            if (JsonUtil::GetInt(p, "score", 0) == 0) ++zeros;
            ++count;
        }
    // The viewer's result opens early only if he won and enough players are left. With four
    // players, one winner and one other at score 0 give 2 < 3, so it opens; two winners and one at
    // 0 give 3, and it does not.
    if (JsonUtil::GetBool(context, "players[0].result.isWinner", false) &&
        zeros + wins < count - 1)
        ShowResultWindow(context.AsObject());
    co_await ReplayWait();
}

// ---- Win prompt ----------------------------------------------------------------------------

void GameTableController::WinPrompt() {
    // Finds the tiles the viewer could throw to be ready to win and sends them with their
    // positions. A hand that is not full has nothing to throw, so the board is asked for its win
    // cards instead.
    MahjongHandContainer* me = Me();
    if (!me) return;
    if (!me->IsFull()) {
        Store::Root().Do("board.SetWinCards");
        return;
    }
    const ReadyCards candidates =
        MahjongRule().GetReadyCards(CardsOf(MyCards()), Store::Root().GetArray("board.players[0].melds"));
    if (candidates.empty()) {
        // Without entries the message takes away marks from an earlier prompt.
        Store::Root().Do("OnWinPrompt");
        return;
    }
    auto entries = JsonArray::Create();
    for (const ReadyCard& candidate : candidates)
        for (MahjongView* tile : me->Mahjongs())
            if (tile && tile->Data() && candidate.Tile && tile->Data()->Id() == candidate.Tile->Id()) {
                auto entry = JsonObject::Create();
                // Through the pick camera's screen point and back, where the prompt draws.
                Vec3 p = tile->GetNode().Position();
                // Without a touch listener or a pick camera the tile's own world position is sent.
                if (UITouchListener* touch = UITouchListener::Current())
                    if (Camera* camera = touch->PickCamera())
                        p = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p));
                entry->Set("worldPosition", JsonArray::Create({Value(p.x), Value(p.y), Value(p.z)}));
                entry->Set("card", candidate.Tile->Id());
                // A candidate without Info is still sent, with a total of 0.
                entry->Set("total", candidate.Info ? candidate.Info->Total : 0);
                entries->Add(entry);
            }
    Store::Root().Do("OnWinPrompt", Value(entries));
}

// ---- Exchange of three ---------------------------------------------------------------------

void GameTableController::SetSelectedCards(const JsonArrayPtr& ids) {
    MahjongHandContainer* me = Me();
    // A missing list leaves the selection as it is, unlike an empty one, which asks for no tile to
    // be selected.
    if (!me || !ids) return;
    std::vector<SelectCard*> chosen;
    for (MahjongView* tile : me->Mahjongs()) {
        if (!tile || !tile->Data()) continue;
        for (const Value& id : *ids)
            if (JsonUtil::ConvertTo<int>(id, -1) == tile->Data()->Id()) {
                if (auto* select = tile->GetComponent<SelectCard>()) chosen.push_back(select);
                break;
            }
    }
    // The listener keeps the selection when there is one, so the change goes through it. Setting
    // the tiles directly is only the fallback.
    if (UITouchListener* listener = UITouchListener::Current()) {
        listener->SelectCards(chosen);
        return;
    }
    // The loop runs over a copy of AllCards, so it stays valid even if a change of selection
    // alters that list.
    for (SelectCard* card : std::vector<SelectCard*>(SelectCard::AllCards))
        card->SetIsSelect(std::find(chosen.begin(), chosen.end(), card) != chosen.end());
}

void GameTableController::UpdateHandCards(bool all, int makingUid) {
    MahjongTableView* view = View();
    JsonArrayPtr players = Store::Root().GetArray("board.players");
    if (!view || !players) return;
    // Goes through at most four seats and stops earlier with fewer players. Without all, only the
    // seat whose uid is makingUid is rebuilt, so the other hands keep their tiles.
    for (int i = 0; i < 4 && i < static_cast<int>(players->Count()); ++i) {
        const Value& player = (*players)[i];
        if (!all && JsonUtil::GetInt(player, "uid", 0) != makingUid) continue;
        if (MahjongHandContainer* seat = view->Players[i].Get())
            seat->UpdateHandContainer(player, i, BoardInfo::IsReplay(), false);
    }
}

void GameTableController::LockSelection() {
    if (MahjongHandContainer* me = Me())
        if (SelectObjectListener* listener = me->SelectListener()) listener->CheckInput = false;
    // Input is off before the tiles are put down, so no new pick can come in between. OnChanging
    // turns it on again after the exchange.
    Unselect();
}

void GameTableController::Unselect() {
    if (UITouchListener* listener = UITouchListener::Current()) {
        listener->UnselectCards();
        return;
    }
    for (SelectCard* card : std::vector<SelectCard*>(SelectCard::AllCards)) card->SetIsSelect(false);
}

Task GameTableController::OnChanging(Value context) {
    auto alive = AliveToken();
    // The exchange in steps: state 1 with no makingUid offers the suggested tiles, state 1 with a
    // uid shows that this player has chosen, and state 2 swaps the tiles. Other states do nothing.
    const int state = JsonUtil::GetInt(context, "state", 0);
    const int making = JsonUtil::GetInt(context, "makingUid", 0);
    if (state == 1 && making == 0) {
        JsonArrayPtr suggestion;
        if (JsonArrayPtr entries = JsonUtil::GetArray(context, "players"))
            for (const Value& entry : *entries)
                if (JsonUtil::GetInt(entry, "index", -1) == 0)
                    suggestion = JsonUtil::GetArray(entry, "defaultPickCards");
        SetSelectedCards(suggestion);
        co_return;
    }
    MahjongTableView* view = View();
    if (!view) co_return;
    if (state == 1) {
        view->UpdateChangeCards(context.AsObject());
        UpdateHandCards(false, making);
        // The viewer's hand is locked only when his own choice was made and his entry really holds
        // cards.
        if (making == Store::Root().GetInt("user.uid")) {
            bool chosen = false;
            if (JsonArrayPtr entries = JsonUtil::GetArray(context, "players"))
                for (const Value& entry : *entries)
                    if (JsonUtil::GetInt(entry, "index", -1) == 0 && entry.IsObject() &&
                        JsonUtil::Exists(entry, "cards"))
                        chosen = true;
            if (chosen) LockSelection();
        }
        co_return;
    }
    if (state != 2) co_return;
    LockSelection();
    if (view->Center) SetVisible(view->Center->DicesMask, false);
    // The second value 0 hides the other die; the one left also picks the exchange animation,
    // which returns its length in seconds.
    if (view->Dices) (void)view->Dices->Play(JsonUtil::GetInt(context, "dice", 0), 0);
    const int t = view->ChangeAnimation(JsonUtil::GetInt(context, "dice", 0));
    co_await WaitForSeconds(t);
    if (!*alive || !View()) co_return;
    view = View();
    if (view->Center) SetVisible(view->Center->DicesMask, true);
    // The piles go before the hands are rebuilt, so the exchanged tiles are not seen twice.
    view->ResetChangeCards();
    UpdateHandCards(true, 0);
    // The received tiles stand raised for a second, so the player sees what he got before they are
    // sorted in.
    SetSelectedCards(JsonUtil::GetArray(context, "changedCards"));
    co_await WaitForSeconds(1);
    if (!*alive) co_return;
    Unselect();
    if (MahjongHandContainer* me = Me(); me && me->UpdateSortWeights(CardsOf(MyCards()))) {
        me->UpdateCardsOnSend();
        co_await WaitForSeconds(1);
        if (!*alive) co_return;
    }
    if (MahjongHandContainer* me = Me()) {
        // Unlocked last, after the tiles have settled; the prompt then works with their final
        // positions, and only for a full hand.
        if (SelectObjectListener* listener = me->SelectListener()) listener->CheckInput = true;
        if (me->IsFull()) WinPrompt();
    }
}

}  // namespace dova
