// The overlay root's reactions to the moments of a hand: the start and partial-finish
// banners, flower replacements, score changes, meld and win effects, the hunt shot, the
// exchange of three and the hu-order badges.
#include <memory>
#include <string>

#include "account/UserController.h"
#include "board/BoardInfo.h"
#include "board/BoardType.h"
#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "overlay/UIEffectController.h"
#include "overlay/UIMahjongTable.h"
#include "overlay/UIMeldButtonBoard.h"
#include "overlay/UIPlayerInfo.h"
#include "overlay/UIPromptPanel.h"
#include "ui/SoundPlayer.h"
#include "ui/UITextFrameAni.h"

namespace dova {

namespace {

// Gives the clip's length in seconds, or 0 when the clip is not found or its length is not
// positive. PlayBanner reads 0 as nothing to wait for, so a missing clip cannot leave a banner on
// the screen.
double ClipSeconds(const SkeletonAnimation& animation, const std::string& clip) {
    const AnimationClip* found = animation.FindClip(clip);
    return found && found->length > 0 ? found->length : 0.0;
}

// A value that is not an array holds nothing, so a meld without "types" gives false. Elements that
// do not convert count as 0, which does no harm while callers search for nonzero codes such as 503
// and 706.
bool Contains(const Value& array, int code) {
    if (JsonArrayPtr a = array.AsArray())
        for (const Value& v : *a)
            if (JsonUtil::ConvertTo<int>(v, 0) == code) return true;
    return false;
}

}  // namespace

// Pairs of dice values share one clip name: 3 and 4 both give "duijia". Any other value, such as
// the 0 used for a missing "dice", gives an empty name, which ShowChangeTypeAni takes as no clip
// to play.
std::string UIMahjongTable::ChangeDirection(int dice) {
    if (dice == 1 || dice == 2) return "ssz";
    if (dice == 3 || dice == 4) return "duijia";
    if (dice == 5 || dice == 6) return "nsz";
    return {};
}

// The position in "players" is used as the seat number, and entries past the fourth are ignored.
// An entry without "huOrder" sends 0, the same value OnShowHuOrder uses to clear a badge.
void UIMahjongTable::SetHuOrder(const Value& context) {
    UIEffectController* effects = EffectController.Get();
    JsonArrayPtr players = JsonUtil::GetArray(context, "players");
    if (!effects || !players) return;
    for (std::size_t i = 0; i < players->Count() && i < 4; ++i)
        effects->SetHuOrder(static_cast<int>(i), JsonUtil::GetInt((*players)[i], "huOrder", 0));
}

// Takes two forms of message. Without "state" it sets the badge of the one seat named by "index";
// with "state" it goes through all seats, clearing them on false and restoring them from the store
// on true.
void UIMahjongTable::OnShowHuOrder(const Value& context) {
    UIEffectController* effects = EffectController.Get();
    if (!effects || !context.IsObject()) return;
    JsonObject* object = context.ObjectPtr();
    if (!object->Contains("state")) {
        effects->SetHuOrder(JsonUtil::GetInt(context, "index", -1), JsonUtil::GetInt(context, "huOrder", 0));
        return;
    }
    const bool state = JsonUtil::ConvertTo<bool>(JsonUtil::GetObject(context, "state"), false);
    JsonArrayPtr seats = Store::Root().GetArray("board.players");
    for (int i = 0; i < static_cast<int>(Players.size()); ++i) {
        if (!state) {
            // Clearing needs no store data, so it works for every entry of Players. Restoring
            // skips a seat that has no entry in "board.players" and leaves its badge as it was.
            effects->SetHuOrder(i, 0);
        } else if (seats && i < static_cast<int>(seats->Count())) {
            effects->SetHuOrder(i, JsonUtil::GetInt((*seats)[static_cast<std::size_t>(i)], "huOrder", 0));
        }
    }
}

// The reference and the clip name are taken by value because the coroutine goes on after its
// caller's arguments may be gone.
Task UIMahjongTable::PlayBanner(ComponentRef<SkeletonAnimation> banner, std::string clip) {
    SkeletonAnimation* animation = banner.Get();
    if (!animation) co_return;
    auto alive = AliveToken();
    animation->GetNode().SetActive(true);
    // The same banner node is shown again in later hands, so the pose and the tracks are reset
    // before Play; otherwise the end of the last run could show through.
    animation->SetToSetupPose();
    animation->ClearTracks();
    (void)animation->Play(clip, false);
    const double seconds = ClipSeconds(*animation, clip);
    if (seconds > 0) co_await WaitForSeconds(seconds);
    if (!*alive) co_return;
    // The banner is looked up again after the wait, since the pointer fetched before it may no
    // longer be valid. The alive token is tested first for the same reason.
    if (SkeletonAnimation* still = banner.Get()) still->GetNode().SetActive(false);
}

// Clears what the last hand left and sets the badges from the new context before the first wait,
// so these changes are in place while the banner plays.
Task UIMahjongTable::OnDeal(Value context) {
    InitUI();
    SetHuOrder(context);
    // The last hand's flower-pig warning does not carry over; play checks the new hand again.
    for (NodeHandle* pig : {&PigIcon, &PigTips})
        if (Node* n = pig->Get()) n->SetActive(false);
    // Rooms of another type stop here, with neither the start sound nor the banner.
    if (BoardInfo::RoomType() != BoardType::Gold) co_return;
    (void)AudioManager::Instance().PlayOnce("DJKS", 1);
    co_await PlayBanner(GameStart, "DuiJuKaiShi");
}

// Runs in up to two steps of one second: the flower effect for seat 0, then the score changes for
// the seats listed. A replacement by another seat skips the first step and so takes one second
// instead of two.
Task UIMahjongTable::OnBuhua(Value context) {
    auto alive = AliveToken();
    if (UIPromptPanel* prompt = PromptPanel.Get()) prompt->Hide();
    HideBanner();
    const int index = JsonUtil::GetInt(context, "index", 0);
    // The seat number becomes part of the store path: index 2 reads "board.players[2].sex".
    const int sex = Store::Root().GetInt("board.players[" + std::to_string(index) + "].sex", 0);
    (void)SoundPlayer::ReadOperation(SoundPlayer::MahjongOperation::Buhua, static_cast<Sex>(sex), 0);
    if (index == 0) {
        if (UIEffectController* effects = EffectController.Get()) effects->ShowBuHua(0);
        co_await WaitForSeconds(1);
        if (!*alive) co_return;
    }
    if (JsonArrayPtr entries = JsonUtil::GetArray(context, "players"))
        for (const Value& entry : *entries)
            if (UIPlayerInfo* seat = Seat(JsonUtil::GetInt(entry, "index", -1))) {
                // The total comes from the store while the change comes from the entry, so the
                // store must already hold the new score when this runs.
                seat->UpdateScore();
                const int score = JsonUtil::GetInt(entry, "score", 0);
                // The second argument matters for the sign of zero: a score of 0 passes false here
                // and is shown as "-0".
                seat->ShowDeltaScore(score, score > 0);
            }
    co_await WaitForSeconds(1);
    if (!*alive) co_return;
    // The bank tips are set last, once the score changes have had their second on the screen.
    SetBankTips();
}

// Plays the banner when exactly two players have won and no other player is at zero. With huOrder
// 1, 2, 0, 0 and scores 500, 300, 200, 100 it plays; if the last score were 0, emptied would be 1
// and it would not.
Task UIMahjongTable::OnGameParticalFinished(Value context) {
    int winners = 0;
    int emptied = 0;
    if (JsonArrayPtr players = JsonUtil::GetArray(context, "players"))
        for (const Value& p : *players) {
            // A winner is counted here whatever the score, so a winner at zero does not count as
            // emptied. A player without a "score" field reads as 0 and does.
            if (JsonUtil::GetInt(p, "huOrder", 0) > 0)
                ++winners;
            else if (JsonUtil::GetInt(p, "score", 0) == 0)
                ++emptied;
        }
    if (winners != 2 || emptied != 0) co_return;
    (void)AudioManager::Instance().PlayOnce("XZDD", 1);
    co_await PlayBanner(XueZhanDaoDi, "XueZhanDaoDi");
}

// Here the context is itself the array of entries, unlike the other handlers, which look up
// "players" inside an object.
Task UIMahjongTable::OnScoreChanged(Value context) {
    if (JsonArrayPtr entries = context.AsArray())
        for (const Value& entry : *entries)
            if (UIPlayerInfo* seat = Seat(JsonUtil::GetInt(entry, "index", -1)))
                seat->ShowDeltaScore(JsonUtil::GetInt(entry, "deltaScore", 0),
                                     JsonUtil::ConvertTo<bool>(JsonUtil::GetObject(entry, "isWinner"), false));
    OnUpdateScore();
    if (UIMeldButtonBoard* board = ActionButtonBoard.Get()) board->HideButtons();
    // Nothing of this object is touched after the wait, so no alive check is needed. The wait
    // gives whoever awaits the task a second with the changes on view.
    co_await WaitForSeconds(1);
}

void UIMahjongTable::OnUpdateScore() {
    for (auto& ref : Players)
        if (UIPlayerInfo* seat = ref.Get()) seat->UpdateScore();
}

// The effects run as a task of their own, so the prompt and the banner are hidden without waiting
// for them to end.
void UIMahjongTable::OnMahjongAction(const Value& context) {
    (void)StartTask(ToShowEffect(context));
    if (UIPromptPanel* prompt = PromptPanel.Get()) prompt->Hide();
    // With three or fewer cards left the banner stays up through the action; at four it is still
    // hidden.
    if (cardLeft_ > 3) HideBanner();
}

// Shows the effect of each declaration, then the discarder's effect when several players win off
// one discard. If seats 1 and 3 both win with originIndex 0, wins is 2 and offDiscard is true, so
// seat 0 gets effect 1, or effect 2 when the types contain 503.
Task UIMahjongTable::ToShowEffect(Value context) {
    if (UIMeldButtonBoard* board = ActionButtonBoard.Get()) board->HideButtons();
    int wins = 0;
    int discarder = 0;
    bool offDiscard = false;
    bool robbed = false;
    bool transferred = false;
    UIEffectController* effects = EffectController.Get();
    if (JsonArrayPtr entries = context.AsArray())
        for (const Value& entry : *entries) {
            const int index = JsonUtil::GetInt(entry, "index", 0);
            const Value meld = JsonUtil::GetObject(entry, "meld");
            const int type = JsonUtil::GetInt(meld, "type", 0);
            // Types 400 to 499 are wins, the same hundreds that KindOf in the meld board turns
            // into kind 4.
            if (type >= 400 && type <= 499) {
                // The last win of the list decides the discarder and the outcome.
                discarder = JsonUtil::GetInt(meld, "originIndex", 0);
                // When a winner's own index equals originIndex, the win did not come from another
                // seat's discard, and the multiple-win effect is skipped.
                offDiscard = index != discarder;
                const Value types = JsonUtil::GetObject(meld, "types");
                robbed = Contains(types, 503);
                transferred = Contains(types, 706);
                ++wins;
            }
            if (effects) effects->ShowMeldEffectByPlayer(entry);
            if (index == 0) SetPig(true);
        }
    // Without an effect controller the list is still walked, so SetPig runs for seat 0 all the
    // same.
    if (!effects) co_return;
    if (wins >= 2 && offDiscard) {
        effects->ShowLoseEffect(discarder, robbed ? 2 : 1);
        auto alive = AliveToken();
        // Leaves the first effect on screen before effect 3 may follow for the same seat. With a
        // single win this wait is skipped and effect 3 can show at once.
        co_await WaitForSeconds(1.333);
        if (!*alive) co_return;
    }
    if (transferred)
        if (UIEffectController* still = EffectController.Get()) still->ShowLoseEffect(discarder, 3);
}

void UIMahjongTable::OnShowShootEffect(const Value& context) {
    if (UIEffectController* effects = EffectController.Get())
        effects->ShowShootEffect(JsonUtil::GetInt(context, "index", -1));
}

void UIMahjongTable::OnChangeCard(const Value& context) { (void)StartTask(ShowChangeTypeAni(context)); }

// Follows the exchange by its "state": 1 shows who is still choosing, 2 plays the direction in
// which the tiles pass. Other states do no more than the button check at the top.
Task UIMahjongTable::ShowChangeTypeAni(Value data) {
    if (CheckSelectedChangeCards())
        if (Button* b = ChangeCardsButton.Get()) b->GetNode().SetActive(false);
    const int state = JsonUtil::GetInt(data, "state", 0);
    if (state == 2) {
        HideBanner();
        const std::string clip = ChangeDirection(JsonUtil::GetInt(data, "dice", 0));
        // The skeleton is reset before the wait but its node is switched on after it, so the pose
        // of an earlier exchange is not seen when it appears.
        if (SkeletonAnimation* ani = ChangeCardAni.Get()) {
            ani->SetToSetupPose();
            ani->ClearTracks();
        }
        auto alive = AliveToken();
        co_await WaitForSeconds(1.4);
        // An empty clip ends the task here with the node untouched, so an unknown dice value shows
        // no animation.
        if (!*alive || clip.empty()) co_return;
        if (SkeletonAnimation* ani = ChangeCardAni.Get()) {
            ani->GetNode().SetActive(true);
            (void)ani->Play(clip, false);
        }
        co_return;
    }
    if (state != 1) co_return;
    JsonArrayPtr players = JsonUtil::GetArray(data, "players");
    const int count = players ? static_cast<int>(players->Count()) : 0;
    for (int i = 0; i < count; ++i) {
        JsonArrayPtr cards;
        // Entries are matched by their own "index" and not by their place in the list. If none
        // matches, cards stays null and the seat is treated as still choosing.
        for (const Value& entry : *players)
            if (entry.IsObject() && JsonUtil::GetInt(entry, "index", -1) == i) {
                cards = JsonUtil::GetArray(entry, "cards");
                break;
            }
        if (i == 0) {
            // Seat 0 has no state text in this loop; it gets the waiting banner instead, once its
            // cards are present and "makingUid" is this user.
            if (cards && JsonUtil::GetInt(data, "makingUid", 0) == UserController::Id())
                ShowBanner("等待换牌", false);
            continue;
        }
        if (i >= static_cast<int>(PlayerStateTexts.size())) break;
        UITextFrameAni* text = PlayerStateTexts[static_cast<std::size_t>(i)].Get();
        if (!text) continue;
        if (!cards) {
            text->GetNode().SetActive(true);
            text->SetContent("选择中", false);
        } else {
            // The text is emptied before it is hidden, so an old message does not come back when
            // the node is next switched on.
            text->SetContent("", true);
            text->GetNode().SetActive(false);
        }
    }
}

void UIMahjongTable::RegisterReactions() {
    Store& root = Store::Root();
    using Handler = Task (UIMahjongTable::*)(Value);
    // Wraps a member coroutine as a store callback. The handler takes its Value by value, so the
    // coroutine keeps its own handle on the context after the event arguments are gone.
    auto stepwise = [this, &root](const char* key, Handler handler, int priority) {
        root.RegisterCoroutineCallback(
            this, key,
            [this, handler](Store*, ObserverCallbackEventArgs& e) -> Task { return (this->*handler)(e.Context); },
            priority);
    };
    stepwise("board.score.changed", &UIMahjongTable::OnScoreChanged, 0);
    stepwise("board.dealt", &UIMahjongTable::OnDeal, 1);
    stepwise("board.buhua", &UIMahjongTable::OnBuhua, 0);
    stepwise("board.partialFinished", &UIMahjongTable::OnGameParticalFinished, 0);
    // These are plain callbacks that return at once. OnMahjongAction and OnChangeCard start tasks
    // for the parts that take time, while the four events above hand their task back to the store.
    root.Register(this, "board.declared", [this](Store*, ObserverCallbackEventArgs& e) { OnMahjongAction(e.Context); }, 1);
    root.Register(this, "board.changing", [this](Store*, ObserverCallbackEventArgs& e) { OnChangeCard(e.Context); }, 1);
    root.Register(this, "OnShowShootEffect", [this](Store*, ObserverCallbackEventArgs& e) { OnShowShootEffect(e.Context); });
    root.Register(this, "OnUpdateScore", [this](Store*, ObserverCallbackEventArgs&) { OnUpdateScore(); });
    root.Register(this, "ShowHuOrder", [this](Store*, ObserverCallbackEventArgs& e) { OnShowHuOrder(e.Context); });
}

}  // namespace dova
