/*
 * Binds the 2D table layer to the root store. Enabling subscribes to board events, store paths and
 * button clicks and then draws the current room; disabling undoes those subscriptions. Handlers
 * pass events on to the Set methods, which reread the store for what the event does not carry, and
 * button presses go back as store actions, some after a confirmation. Kept between events are the
 * wall count, the HasSentCards flag that gates the countdown, and the click list. The selection
 * limit is static state shared with tile selection, so it must follow the board state.
 */
#include "overlay/UIMahjongTable.h"

#include <cmath>
#include <exception>
#include <string>

#include "board/BoardInfo.h"
#include "board/BoardType.h"
#include "core/ButtonData.h"
#include "core/DateTime.h"
#include "core/JsonUtil.h"
#include "core/DataUtil.h"
#include "json/JsonLite.h"
#include "core/MessageBox.h"
#include "core/Store.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "overlay/UIExcludeButtons.h"
#include "overlay/UIMeldButtonBoard.h"
#include "overlay/UIPlayerInfo.h"
#include "overlay/UIPromptPanel.h"
#include "overlay/UIRoomInfo.h"
#include "rules/Rule.h"
#include "rules/RuleUtil.h"
#include "table/ChangeTableView.h"
#include "table/GameTableController.h"
#include "table/SelectCard.h"
#include "table/SelectObjectListener.h"
#include "ui/UIMessageBox.h"
#include "ui/UITextFrameAni.h"
#include "ui/UIWindowController.h"

namespace dova {

namespace {
void Show(const NodeHandle& handle, bool shown) {
    if (Node* n = handle.Get()) n->SetActive(shown);
}
std::string Game() { return BoardInfo::GameType().value_or(""); }
// Builds a store path prefix; seat index 0 gives "board.players[0]", to which callers append a
// field such as ".cards".
std::string MySeat() { return "board.players[" + std::to_string(BoardInfo::MySeatIndex()) + "]"; }
// As the board's win test: a seat that does not exist counts as won.
bool HasWon(int seat) {
    JsonArrayPtr players = Store::Root().GetArray("board.players");
    if (!players || seat < 0 || seat >= static_cast<int>(players->Count())) return true;
    JsonArrayPtr won = JsonUtil::GetArray((*players)[static_cast<std::size_t>(seat)], "huCards");
    return won && !won->Empty();
}
}  // namespace

// Gives null both for an index outside the panels, such as -1 or 4, and for a panel reference that
// no longer resolves, so callers need a single check.
UIPlayerInfo* UIMahjongTable::Seat(int index) const {
    if (index < 0 || index >= static_cast<int>(Players.size())) return nullptr;
    return Players[static_cast<std::size_t>(index)].Get();
}

void UIMahjongTable::ShowBanner(const std::string& text, bool stop) {
    Show(WaitingSignal, true);
    if (UITextFrameAni* t = WaitingText.Get()) t->SetContent(text, stop);
}

void UIMahjongTable::HideBanner() { Show(WaitingSignal, false); }

// Lays the overlay out by room type. A type other than Gold, Hunt or Match goes straight to the
// banner step, which runs for every room.
void UIMahjongTable::InitUI() {
    const BoardType room = BoardInfo::RoomType();
    if (room == BoardType::Gold || room == BoardType::Hunt) {
        if (UIRoomInfo* info = RoomInfo.Get()) {
            info->GetNode().SetActive(true);
            info->InitUI();
        }
        JsonObjectPtr config = BoardInfo::Config();
        JsonArrayPtr prizes = config ? JsonUtil::GetArray(Value(config), "gamePrizes") : nullptr;
        Show(GameAward, room == BoardType::Gold && prizes && prizes->Count() > 0);
        const int index = config ? JsonUtil::GetInt(Value(config), "tableViewIndex") : 0;
        if (ChangeTableView* view = ChangeView.Get()) {
            // A configured index other than 1 or 2 falls back to view 0, so 5 becomes 0. The size
            // check then leaves the current view alone when the chosen one does not exist.
            const int wanted = index == 1 || index == 2 ? index : 0;
            if (wanted < static_cast<int>(view->Datas.size())) view->SetTableView(wanted);
        }
    } else if (room == BoardType::Match) {
        if (UIRoomInfo* info = RoomInfo.Get()) info->GetNode().SetActive(false);
    }
    SetBankTips();
}

// Chooses the banner from the turn, the state and the banker. Turn 1 is settled completely in the
// first block and returns, so the later rules apply to other turns only.
void UIMahjongTable::SetBankTips() {
    const int state = BoardInfo::PlayingState();
    if (Store::Root().GetInt("board.turn") == 1) {
        if (state != 30) {
            HideBanner();
        } else if (BoardInfo::BankerIndex() != 0) {
            ShowBanner("等待庄家出牌", false);
        } else {
            JsonArrayPtr cards = Store::Root().GetArray("board.players[0].cards");
            // The prompt to discard waits until seat 0 holds all 14 tiles; with 13 the banner is
            // hidden instead.
            if (cards && cards->Count() == 14)
                ShowBanner("您是庄家，请出牌", false);
            else
                HideBanner();
            SetPig(true);
        }
        return;
    }
    // Returns without touching the banner, so that the notice raised by the "board.remain" handler
    // stays up.
    if (Game() == "xzdd" && cardLeft_ <= 3 && state == 30) return;
    if (state == 10 && BoardInfo::RoomType() != BoardType::Match)
        ShowBanner("等待中", false);
    else
        HideBanner();
}

void UIMahjongTable::SetCountDown(double countdown) {
    Text* label = TimeRemain.Get();
    if (!label) return;
    const int state = BoardInfo::PlayingState();
    // The label is blank unless the state is 25 to 30, the deal animation has reported its end and
    // the board is live. Blanking also removes a number left from an earlier state.
    if (state > 30 || state < 25 || !HasSentCards || BoardInfo::IsReplay()) {
        label->SetText("");
        return;
    }
    // The rounded value decides the colour as well as the text: 3.5 shows a blue 4, and 3.4 shows
    // a red 3.
    const long n = std::lround(countdown);
    label->SetText(std::to_string(n));
    label->color = n < 4 ? Color(0.9254902f, 0, 0.11764706f, 1) : Color(0.18039216f, 0.68235296f, 0.96862745f, 1);
}

// Searches by the "index" field, not by array position, for the entry of seat 0. A missing list,
// entry or cards array counts as not yet accepted.
bool UIMahjongTable::CheckSelectedChangeCards() {
    JsonArrayPtr players = Store::Root().GetArray("board.changeData.players");
    if (!players) return false;
    for (const Value& entry : *players) {
        if (!entry.IsObject() || JsonUtil::GetInt(entry, "index", -1) != 0) continue;
        JsonArrayPtr cards = JsonUtil::GetArray(entry, "cards");
        return cards && cards->Count() > 0;
    }
    return false;
}

void UIMahjongTable::SetChangeCardButton(int state) {
    const bool exchanging = state == 25;
    // The limit is static, so it is set on every call and not only in state 25; this brings it
    // back from 3 to 1 once the exchange is over. OnClickChange compares its selection with the
    // same value.
    SelectObjectListener::MaxSelectCount = exchanging ? 3 : 1;
    if (Button* b = ChangeCardsButton.Get())
        b->GetNode().SetActive(exchanging && !CheckSelectedChangeCards());
}

void UIMahjongTable::OnClickChange() {
    auto ids = JsonArray::Create();
    // A selected view without a card adds no id, so it does not count towards the required number.
    for (SelectCard* card : SelectCard::AllCards)
        if (card->IsSelect() && card->GetCard()) ids->Add(Value(card->GetCard()->Id()));
    // Needs exactly the limit, so 2 chosen tiles of 3 send nothing. The state is tested as well,
    // because a press may arrive after the exchange has ended.
    if (static_cast<int>(ids->Count()) != SelectObjectListener::MaxSelectCount ||
        BoardInfo::PlayingState() != 25)
        return;
    auto args = JsonObject::Create();
    args->Set("cards", ids);
    Store::Root().Do("board.change.cards", Value(args));
}

void UIMahjongTable::SetExcludeButton(bool state) {
    for (int i = 0; i < static_cast<int>(Players.size()); ++i) {
        const int typeCode = Store::Root().GetInt("board.players[" + std::to_string(i) + "].typeCode");
        if (i == 0) {
            // Seat 0 gets the choice buttons and only while its typeCode is 0; the other seats get
            // a text showing whether they have chosen.
            if (UIExcludeButtons* buttons = ExcludeButtons.Get()) buttons->SetState(state && typeCode == 0);
            continue;
        }
        UITextFrameAni* text = PlayerStateTexts[static_cast<std::size_t>(i)].Get();
        if (!text) continue;
        text->GetNode().SetActive(state);
        if (state) text->SetContent(typeCode != 0 ? "完成" : "定缺中", typeCode != 0);
    }
}

// Decides the warning anew from the store on each call, so it has to be called again whenever the
// hand changes; the draw and discard handlers do that.
void UIMahjongTable::SetPig(bool showTip) {
    Store& root = Store::Root();
    const std::string seat = MySeat();
    if (root.GetInt(seat + ".showHuaZhuTip") != 1) {
        Show(PigIcon, false);
        Show(PigTips, false);
        return;
    }
    const std::string game = Game();
    bool pig = false;
    try {
        // The order matters: the hand is tested only in these two games, and the win test runs
        // only for a hand that is a flower pig.
        pig = (game == "xlmj" || game == "xzdd") &&
              RuleUtil::CheckPig(GameTableController::MahjongRule().ExcludeType) &&
              !HasWon(BoardInfo::MySeatIndex());
    } catch (const std::exception& e) {
        // A tile id the tile model does not know: no warning rather than a wrong one.
        Log::Warning(std::string("flower pig: the hand cannot be tested: ") + e.what());
        pig = false;
    }
    Show(PigIcon, pig);
    Show(PigTips, pig && showTip && root.GetBool(seat + ".canDiscard", false) &&
                      root.GetInt("board.remain") > 36);
    Node* icon = PigIcon.Get();
    JsonArrayPtr cards = root.GetArray(seat + ".cards");
    if (!pig || !icon || !cards) return;
    Vec3 at = icon->LocalPosition();
    // Moves the icon by 246 for each full group of three tiles. Hands of 13 and 14 both give 4
    // groups and x = 85, so a draw does not shift it; 10 or 11 tiles give 3 groups and x = 331.
    at.x = 1069.0f - 246.0f * static_cast<float>(cards->Count() / 3);
    icon->SetLocalPosition(at);
}

void UIMahjongTable::OnClickLeave() {
    const BoardType room = BoardInfo::RoomType();
    // Captures nothing, so the dialogs can keep it and run it after this method has returned.
    auto leave = [] { Store::Root().Do("board.leave"); };
    if (room == BoardType::Hunt) {
        const bool cont = JsonUtil::ConvertTo<bool>(
            Store::Root().GetObject("board.players[0].status.isContinueGame"), false);
        UIMessageBox::ShowMessageBox(MessageBox::Create(
            cont ? "是否确认返回大厅， 退出对局回馈将重新累计？" : "是否确认返回大厅，退出返还报名费？",
            {ButtonData::Create("取消", 1), ButtonData::Create("确定", leave)}));
        return;
    }
    // Must come before the general Gold branch, which would otherwise take this game too.
    if (room == BoardType::Gold && Game() == "xzdd") {
        if (!UIWindowController::CreateWindow("QuitGameWindow"))
            Log::Information("leave: the window QuitGameWindow is not available");
        return;
    }
    if (room == BoardType::Gold) {
        // The amount is the formatted score, not the rich text of the score label.
        const auto score = Store::Root().GetInt("board.players[0].score");
        // The amount is fixed when the dialog is built; a score that changes while it is open does
        // not alter the text.
        std::string amount = DataUtil::FormatNumber(score);
        UIMessageBox::ShowMessageBox(MessageBox::Create(
            "是否确认返回大厅，回兑" + amount + "金币？",
            {ButtonData::Create("取消", 1), ButtonData::Create("确定", leave)}));
        return;
    }
    leave();
}

void UIMahjongTable::OnClickAddRobot() {
    Store::Root().Do(BoardInfo::PlayingState() < 20 ? "board.add.robot" : "board.update.robot");
}

void UIMahjongTable::OnClickTakeOver() {
    auto args = JsonObject::Create();
    // Requests the opposite of the current state and does not touch the panel, which follows the
    // takenOver value in the store.
    args->Set("enable", !BoardInfo::IsTakeOver());
    Store::Root().Do("board.takeOver", Value(args));
}

// Applies a new board state to everything that depends on it. SetChangeCardButton runs for every
// state, since leaving state 25 must also withdraw its button and selection limit.
void UIMahjongTable::OnUpdatedPlayingState(int state) {
    SetChangeCardButton(state);
    SetExcludeButton(state == 26);
    if (Button* b = ReturnButton.Get()) b->GetNode().SetActive(state == 10);
    if (UIPromptPanel* prompt = PromptPanel.Get())
        if (Button* stream = prompt->StreamButton.Get()) stream->GetNode().SetActive(state >= 30 && Game() == "xzdd");
    const BoardType room = BoardInfo::RoomType();
    if (room == BoardType::Gold || room == BoardType::Hunt) {
        if (state == 10)
            ShowBanner("等待中", false);
        else {
            HideBanner();
            // HideBanner only switches the signal node off, so the text is set on its own here.
            if (UITextFrameAni* t = WaitingText.Get()) t->SetContent(state == 25 ? "等待换牌中" : "等待中", false);
        }
        if (UIRoomInfo* info = RoomInfo.Get()) info->SetXLInfo(state);
    } else if (room == BoardType::Match) {
        HideBanner();
    }
    if (state == 30 && Game() != "dztdh") SetPig(true);
    // The label rule depends on the state, so the stored countdown is applied again without
    // waiting for its next change.
    SetCountDown(Store::Root().Get<double>("board.countdown", 0.0));
}

void UIMahjongTable::InitAPI() {
    Store& root = Store::Root();
    // Resolves the meld board at each event, not once at registration, so every handler copes with
    // a reference that has become null.
    auto board = [this] { return ActionButtonBoard.Get(); };
    root.Register(this, "board.deciding", [board](Store*, ObserverCallbackEventArgs& e) {
        if (UIMeldButtonBoard* b = board()) b->ShowButtons(e.Context);
    });
    root.Register(this, "board.declare.successfully", [board](Store*, ObserverCallbackEventArgs& e) {
        if (UIMeldButtonBoard* b = board()) b->HideButtons(JsonUtil::ConvertTo<int>(e.Context, 0));
    });
    RegisterReactions();
    root.Register(this, "board.inited", [this, board](Store*, ObserverCallbackEventArgs& e) {
        InitUI();
        SetHuOrder(e.Context);
        JsonArrayPtr players = JsonUtil::GetArray(e.Context, "players");
        // The meld buttons survive an initialisation only when the first player entry carries a
        // declarations array.
        if (!players || players->Count() == 0 || !JsonUtil::GetArray((*players)[0], "declarations"))
            if (UIMeldButtonBoard* b = board()) b->HideButtons();
        SetPig(true);
    });
    root.Register(this, "board.discarded", [this, board](Store*, ObserverCallbackEventArgs& e) {
        UIPromptPanel* prompt = PromptPanel.Get();
        // A missing index reads as -1 and is handled as a discard by another seat, which leaves
        // the meld buttons alone.
        if (JsonUtil::GetInt(e.Context, "index", -1) != 0) {
            if (prompt) prompt->HideArror();
        } else {
            if (UIMeldButtonBoard* b = board()) {
                b->HideButtons();
                b->ResetTip();
            }
            if (prompt) prompt->Hide();
            SetPig(false);
        }
        // In xzdd with at most 3 tiles left, the banner is kept, because it may be the notice
        // about the last tiles.
        if (!(Game() == "xzdd" && cardLeft_ <= 3)) HideBanner();
    }, 2);
    root.Register(this, "board.discarded.successfully", [this](Store*, ObserverCallbackEventArgs&) { SetPig(false); });
    root.Register(this, "board.drawn", [this, board](Store*, ObserverCallbackEventArgs& e) {
        // Comes before the payload checks, so old meld choices disappear even when the event
        // carries nothing usable.
        if (UIMeldButtonBoard* b = board()) b->HideButtons();
        if (e.Context.IsNull()) return;
        if (!e.Context.IsObject()) {
            Log::Warning("board.drawn: expected an object, got " + JsonLite::SerializeObject(e.Context));
            return;
        }
        if (JsonUtil::GetInt(e.Context, "index", -1) == 0) SetPig(true);
    }, 1);
    root.Register(this, "board.finished", [this, board](Store*, ObserverCallbackEventArgs&) {
        // Cleared before SetCountDown(0), which therefore blanks the label instead of writing a 0.
        // The flag stays false until the next deal animation reports its end.
        HasSentCards = false;
        if (UIMeldButtonBoard* b = board()) b->HideButtons();
        if (UIPromptPanel* prompt = PromptPanel.Get()) prompt->Hide();
        HideBanner();
        SetCountDown(0);
    }, 1);
    root.Register(this, "board.selected.excluding", [this](Store*, ObserverCallbackEventArgs&) {
        SetExcludeButton(BoardInfo::PlayingState() == 26);
    });
    root.Register(this, "OnSendCardsFinished", [this](Store*, ObserverCallbackEventArgs&) {
        HasSentCards = true;
        // Countdown values that came during the deal were blanked, so the stored one is shown at
        // once.
        SetCountDown(Store::Root().Get<double>("board.countdown", 0.0));
    });
    root.Register(this, "OnSetPlayingSignal", [this](Store*, ObserverCallbackEventArgs&) { SetBankTips(); });
    root.Register(this, "OnShowMask", [this](Store*, ObserverCallbackEventArgs& e) {
        if (!e.Context.IsBool()) {
            Log::Warning("OnShowMask: expected a bool, got " + JsonLite::SerializeObject(e.Context));
            return;
        }
        Show(Mask, JsonUtil::ConvertTo<bool>(e.Context, false));
    });
    root.Register(this, "OnShowReturnButton", [this](Store*, ObserverCallbackEventArgs&) {
        if (Button* b = ReturnButton.Get()) b->GetNode().SetActive(true);
    });

    root.Updated(this, "board.countdown", [this](Store*, ObserverCallbackEventArgs& e) {
        // A null value is skipped silently and leaves the label as it is; other values that are
        // not numbers are logged.
        if (e.Context.IsNull()) return;
        if (!e.Context.IsNumber()) {
            Log::Warning("board.countdown: expected a number, got " + JsonLite::SerializeObject(e.Context));
            return;
        }
        SetCountDown(e.Context.NumberAsDouble());
    });
    root.Updated(this, "board.players[0].status.takenOver", [this](Store*, ObserverCallbackEventArgs& e) {
        Show(TakeOverPanel, !e.Context.IsNull() && JsonUtil::ConvertTo<int>(e.Context, 0) == 1);
    });
    root.Updated(this, "board.players[0].typeCode", [this](Store*, ObserverCallbackEventArgs&) {
        // A chosen suit ends the choice; the state handler brings the buttons back for a new one.
        if (Store::Root().GetInt("board.players[0].typeCode") != 0) SetExcludeButton(false);
    });
    root.Updated(this, "board.state", [this](Store*, ObserverCallbackEventArgs& e) {
        OnUpdatedPlayingState(JsonUtil::ConvertTo<int>(e.Context, 0));
    });
    root.Updated(this, "board.changeData", [this](Store*, ObserverCallbackEventArgs&) {
        // The state has not changed here, but the accepted cards may have; the call hides the
        // button once seat 0 has its cards recorded.
        SetChangeCardButton(BoardInfo::PlayingState());
    });
    root.Updated(this, "board.remain", [this](Store*, ObserverCallbackEventArgs& e) {
        if (e.Context.IsNull()) return;
        // Stored before the banner test, because SetBankTips and the discard handler read the same
        // count to decide whether the banner may be hidden.
        cardLeft_ = JsonUtil::ConvertTo<int>(e.Context, 0);
        if (Game() == "xzdd" && BoardInfo::PlayingState() == 30 && cardLeft_ <= 3)
            ShowBanner("最后4张牌，有胡必胡", true);
    });

    // Subscribes a click and records the button with its subscription id, which OnDisable needs to
    // remove it. Unresolved buttons are skipped.
    auto wire = [this](ComponentRef<Button>& ref, std::function<void()> act) {
        if (Button* b = ref.Get()) clicks_.emplace_back(b, b->onClick.Subscribe(std::move(act)));
    };
    wire(ChangeCardsButton, [] { OnClickChange(); });
    wire(ReturnButton, [this] { OnClickLeave(); });
    wire(TakeOverButton, [] { OnClickTakeOver(); });
    wire(RobotButton, [] { OnClickAddRobot(); });
}

void UIMahjongTable::OnEnable() {
    // Registered on every enable, not once: a re-enabled overlay must not be deaf.
    InitAPI();
    InitUI();
}

void UIMahjongTable::OnDisable() {
    Store::Root().Unregister(this);
    for (auto& [button, id] : clicks_)
        if (button && button->IsAlive()) button->onClick.Unsubscribe(id);
    // Emptied so that the next enable starts a fresh list; stale ids would otherwise be
    // unsubscribed a second time.
    clicks_.clear();
    // The static limit outlives this component, so disabling during an exchange must not leave it
    // at 3.
    SelectObjectListener::MaxSelectCount = 1;
}

void UIMahjongTable::Update(const FrameTime&) {
    if (Text* clock = Time.Get()) clock->SetText(DateTime::Now().Format("MM/dd HH:mm"));
}

void UIMahjongTable::VisitFields(FieldVisitor& v) {
    // The names are built from the index, so i = 2 binds "Player2" and "PlayerStateText2". The
    // bound must match the size of both arrays.
    for (std::size_t i = 0; i < 4; ++i) {
        v.Field("Player" + std::to_string(i), Players[i]);
        v.Field("PlayerStateText" + std::to_string(i), PlayerStateTexts[i]);
    }
    v.Field("ActionButtonBoard", ActionButtonBoard);
    v.Field("TimeRemain", TimeRemain);
    v.Field("TakeOverPanel", TakeOverPanel);
    v.Field("ChangeCardsButton", ChangeCardsButton);
    v.Field("WaitingSignal", WaitingSignal);
    v.Field("WaitingText", WaitingText);
    v.Field("Mask", Mask);
    v.Field("ExcludeButtons", ExcludeButtons);
    v.Field("ReturnButton", ReturnButton);
    v.Field("TakeOverButton", TakeOverButton);
    v.Field("RobotButton", RobotButton);
    v.Field("Time", Time);
    v.Field("EffectController", EffectController);
    v.Field("ChangeCardAni", ChangeCardAni);
    v.Field("GameStart", GameStart);
    v.Field("XueZhanDaoDi", XueZhanDaoDi);
    v.Field("PromptPanel", PromptPanel);
    v.Field("RoomInfo", RoomInfo);
    v.Field("ChangeView", ChangeView);
    v.Field("GameAward", GameAward);
    v.Field("PigIcon", PigIcon);
    v.Field("PigTips", PigTips);
}

}  // namespace dova
