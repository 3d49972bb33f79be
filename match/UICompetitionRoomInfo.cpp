/*
 * Keeps a competition table's banner in step with the root store: OnEnable subscribes to board
 * values, and the callbacks rewrite the labels that depend on them. Start fills the banner and
 * sets started_, which lets later configuration and state updates run InitUI and SetXLInfo again.
 * A "board.state" update at a competition table also starts Refresh, which chooses between the
 * waiting room, the format board and the room details. Refresh can pause for the start animation,
 * so the steps after its wait run later than the callback that started it.
 */
#include "match/UICompetitionRoomInfo.h"

#include <algorithm>

#include "board/BoardInfo.h"
#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioManager.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "market/ItemWidgets.h"
#include "match/CompetitionConfig.h"
#include "match/UICompetitionWaitingInfo.h"
#include "overlay/UIMahjong.h"

namespace dova {

namespace {
// An unset reference is skipped, so callers need no null checks of their own. The two overloads
// let component references and bare nodes be switched the same way.
template <class T>
void Show(const ComponentRef<T>& ref, bool active) {
    if (T* c = ref.Get()) c->GetNode().SetActive(active);
}
void Show(const NodeHandle& node, bool active) {
    if (Node* n = node.Get()) n->SetActive(active);
}
void Put(const ComponentRef<Text>& text, const std::string& value) { ItemWidgets::SetText(text, value); }
}  // namespace

void UICompetitionRoomInfo::Awake() {
    ItemWidgets::OnClick(*this, RankButton, [] { OnClickRank(); });
}

// Seeds the start time and the sign-up count from the configuration first; later messages then
// replace the count. The subscriptions share this object as their owner, which lets OnDisable drop
// them with a single Unregister.
void UICompetitionRoomInfo::OnEnable() {
    Store& root = Store::Root();
    auto config = CompetitionConfig::Config();
    const double start = config ? JsonUtil::GetDouble(Value(config), "startTime", 0) : 0;
    // A missing, zero or negative start time becomes an empty optional, so readers can tell that
    // none is set.
    startTime_ = start > 0 ? DataUtil::ToDateTime(start) : std::nullopt;
    signUpCount_ = CompetitionConfig::Int("signUpCount");
    root.Register(this, "SetWaitingRoomData", [this](Store*, ObserverCallbackEventArgs& e) {
        // A message without the key keeps the count already held.
        signUpCount_ = JsonUtil::GetInt(e.Context, "signUpCount", signUpCount_);
        Log::Warning("signUpCount:" + std::to_string(signUpCount_));
    });
    root.Updated(this, "board.remain", [this](Store*, ObserverCallbackEventArgs& e) {
        // A null value leaves the last count on the label instead of turning it into 0.
        if (!e.Context.IsNull()) Put(MahjongCount, std::to_string(JsonUtil::ConvertTo<int>(e.Context, 0)));
    });
    root.Updated(this, "board.players[0].tableRank", [this](Store*, ObserverCallbackEventArgs& e) {
        // The rank within the table is followed on the final table only; Refresh writes the match
        // rank to the same label.
        if (CompetitionConfig::IsFinalTable())
            SetRankLine(JsonUtil::ConvertTo<int>(e.Context, 0));
    });
    // A later round's table brings its own configuration to the same banner.
    root.Updated(this, "board.config", [this](Store*, ObserverCallbackEventArgs&) {
        // Waiting for started_ keeps this from filling the banner before Start has found a
        // competition table.
        if (started_ && BoardInfo::RoomType() == BoardType::Match) InitUI();
    });
    root.Updated(this, "board.state", [this](Store*, ObserverCallbackEventArgs& e) {
        if (BoardInfo::RoomType() != BoardType::Match) return;
        const int state = JsonUtil::ConvertTo<int>(e.Context, 0);
        // The exchange board is updated at once, before Refresh, which may stay suspended while
        // further states arrive.
        if (started_) SetXLInfo(state);
        StartTask(Refresh(state));
    });
}

void UICompetitionRoomInfo::OnDisable() { Store::Root().Unregister(this); }

void UICompetitionRoomInfo::Start() {
    // Stands where the overlay root would call it: once, on the first frame at a competition
    // table.
    if (BoardInfo::RoomType() != BoardType::Match) return;
    started_ = true;
    InitUI();
    SetXLInfo(Store::Root().GetInt("board.state", 0));
}

void UICompetitionRoomInfo::Update(const FrameTime&) {
    // The waiting room's clock is driven from here on each frame; Countdown itself returns early
    // when no start time is set.
    if (UICompetitionWaitingInfo* waiting = WaitingInfo.Get()) waiting->Countdown();
}

// Fills the labels that depend on the configuration, and may run again when that changes. Both
// game branches set the tile count's x and scale in full, so a change of game leaves nothing
// behind: x 80 at scale 1 for the two exchange games, x 0 at scale 1.5 otherwise. The y and z of
// the layout are kept.
void UICompetitionRoomInfo::InitUI() {
    const std::string game = BoardInfo::GameType().value_or("");
    Text* count = MahjongCount.Get();
    if (game == "xlmj" || game == "xzdd") {
        Put(GameType, game == "xlmj" ? "血流换三张" : "川麻·血战到底");
        if (count) {
            auto p = count->GetNode().LocalPosition();
            count->GetNode().SetLocalPosition({80, p.y, p.z});
            count->GetNode().SetLocalScale({1, 1, 1});
        }
    } else {
        Put(GameType, CompetitionConfig::Int("dianPaoWithHZLimit") == 1 ? "红中自摸" : "红中麻将");
        if (count) {
            auto p = count->GetNode().LocalPosition();
            count->GetNode().SetLocalPosition({0, p.y, p.z});
            count->GetNode().SetLocalScale({1.5f, 1.5f, 1});
        }
    }
    Put(BaseScore, "基数:" + DataUtil::FormatNumber(CompetitionConfig::Int("baseScore")));
    // Blank in state 0, where Refresh shows the title through MatchNameTitle instead.
    Put(MatchName, Store::Root().GetInt("board.state", 0) != 0 ? CompetitionConfig::Title() : "");
    const int round = Store::Root().GetInt("board.round", 0);
    if (CompetitionConfig::IsFinalTable()) {
        Put(CompetitionInfo, CompetitionConfig::Format("{0}第{1}局:{2}",
                                                       {CompetitionConfig::String("finalTableTitle"),
                                                        std::to_string(round),
                                                        CompetitionConfig::String("finalTableSubhead")}));
    } else if (auto line = CompetitionConfig::FormatLine(true)) {
        // When there is no format line, the label keeps its previous text.
        Put(CompetitionInfo, *line);
    }
    // Round 2 with a total of 4 reads "第2/4局".
    Put(Eliminate, CompetitionConfig::Format("第{0}/{1}局", {std::to_string(round),
                                                             std::to_string(Store::Root().GetInt("board.totalRound", 0))}));
}

// Shows either the rule name or the player's exchanged tiles, and keeps changeCards_ equal to what
// is shown. In other games the parent XLInfo is hidden, though its children are still updated.
void UICompetitionRoomInfo::SetXLInfo(int state) {
    const std::string game = BoardInfo::GameType().value_or("");
    Show(MahjongCount, state > 10);
    Show(XLInfo, state != 10 && (game == "xlmj" || game == "xzdd"));
    auto change = Store::Root().GetJsonObject("board.changeData");
    // The tiles appear only when the exchange data has state 2 and the table state lies outside 20
    // to 29. With that data, states 15 and 30 show the tiles, while state 25 shows the rule name.
    if ((state < 20 || state >= 30) && change && JsonUtil::GetInt(Value(change), "state", 0) == 2) {
        std::vector<int> cards;
        if (auto players = JsonUtil::GetArray(Value(change), "players"))
            for (const Value& entry : *players)
                if (JsonUtil::GetInt(entry, "index", -1) == 0)
                    if (auto list = JsonUtil::GetArray(entry, "cards"))
                        for (const Value& card : *list) cards.push_back(JsonUtil::ConvertTo<int>(card, 0));
        // Ascending order makes the display independent of the order in which the data lists the
        // tiles.
        std::sort(cards.begin(), cards.end());
        changeCards_ = cards;
        Show(XLRuleName, false);
        if (UIMahjongList* list = XLChangeCards.Get()) {
            auto ids = JsonArray::Create();
            for (int card : cards) ids->Add(card);
            list->GetNode().SetActive(true);
            list->SetMahjongs(ids);
        }
        // Returning here keeps the code below from clearing the tiles and bringing the rule name
        // back.
        return;
    }
    changeCards_.clear();
    Show(XLChangeCards, false);
    Show(XLRuleName, true);
    Put(XLRuleName, "换三张");
}

void UICompetitionRoomInfo::SetRankLine(int rank) {
    Put(Rank, CompetitionConfig::Format("排名 <color=#E5B961>{0}</color>/{1}",
                                        {std::to_string(rank),
                                         CompetitionConfig::RoundText(CompetitionConfig::CurRound())}));
}

// Applies one table state to the visible parts: the title in state 0, the rank button from 10 and
// the room details from 20. The final-table flag and round are read before any wait, so the format
// board describes the moment this call began.
Task UICompetitionRoomInfo::Refresh(int state) {
    Store& root = Store::Root();
    Show(MatchNameTitle, state == 0);
    if (state == 0) Put(MatchNameTitle, CompetitionConfig::Title());
    Show(RoomInfoContainer, state >= 20);
    const bool finalTable = CompetitionConfig::IsFinalTable();
    const int round = root.GetInt("board.round", 0);
    UICompetitionWaitingInfo* waiting = WaitingInfo.Get();
    if (state != 15) {
        // Any state but 15 closes the format board, and the waiting room is open in state 0 alone.
        Show(InfoBoard, false);
        if (waiting) {
            Show(waiting->Container, state == 0);
            if (state == 0) waiting->UpdateView();
        }
    } else {
        // The animation belongs to the first hand of the first round. Setting played_ before the
        // wait keeps another state 15 update from starting it a second time while it runs.
        if (CompetitionConfig::CurRound() == 0 && round <= 1 && !played_) {
            played_ = true;
            Show(InfoBoard, false);
            AudioManager::Instance().PlayOnce("v_start");
            if (SkeletonAnimation* ani = StartAni.Get()) {
                ani->GetNode().SetActive(true);
                // Resetting the pose and clearing the tracks removes what an earlier animation
                // left, so the clip starts from a known pose.
                ani->SetToSetupPose();
                ani->ClearTracks();
                ani->Play("BSKS", false);
                const AnimationClip* clip = ani->FindClip("BSKS");
                // The wait lasts as long as the clip, and a missing clip gives zero seconds. The
                // node is hidden afterwards, so the format board below opens once the animation is
                // gone.
                co_await WaitForSeconds(clip ? clip->length : 0);
                ani->GetNode().SetActive(false);
            }
        }
        ShowFormatBoard(finalTable, round);
    }
    Show(RankButton, state > 9);
    // In state 15 with the animation, this line is reached only after the wait; the match rank is
    // read at that point.
    if (state > 9) SetRankLine(root.GetInt("board.players[0].matchRank", 0));
}

// Opens the large board and closes the waiting room, which Refresh leaves alone in state 15. The
// final table takes its text straight from the configuration and returns before the round formats
// are considered.
void UICompetitionRoomInfo::ShowFormatBoard(bool finalTable, int round) {
    Show(InfoBoard, true);
    if (UICompetitionWaitingInfo* waiting = WaitingInfo.Get()) Show(waiting->Container, false);
    if (Text* t = InfoText.Get()) {
        auto p = t->GetNode().LocalPosition();
        t->GetNode().SetLocalPosition({0, p.y, p.z});
    }
    const int cur = CompetitionConfig::CurRound();
    if (finalTable) {
        Put(MainInfoText, CompetitionConfig::Format("<size=65>{0}第{1}局</size>",
                                                    {CompetitionConfig::String("finalTableTitle"),
                                                     std::to_string(round)}));
        Put(InfoText, CompetitionConfig::String("finalTableSubhead"));
        return;
    }
    auto line = CompetitionConfig::FormatLine(false);
    // Without a format line both texts stay as they were, although the board is already open.
    if (!line) return;
    switch (CompetitionConfig::Int("curMatchFormatType")) {
        case 3:
            // The heading pairs the current round's text with the next one's: for round 0 it uses
            // the texts of rounds 0 and 1.
            Put(MainInfoText, CompetitionConfig::Format("<size=65>定局积分 {0}进{1}</size>",
                                                        {CompetitionConfig::RoundText(cur),
                                                         CompetitionConfig::RoundText(cur + 1)}));
            break;
        case 2: Put(MainInfoText, "<size=65>首轮取整</size>"); break;
        default: Put(MainInfoText, "<size=65>打立出局</size>"); break;
    }
    Put(InfoText, *line);
}

// Static, since it needs nothing from the banner: it only asks the store to show the ranking
// window by name.
void UICompetitionRoomInfo::OnClickRank() {
    auto args = JsonObject::Create();
    args->Set("name", "RealTimeRankingWindow");
    Store::Root().Do("window.show", Value(args));
}

// Only the layout references are visited; the start time, the sign-up count and the flags are
// runtime state and are left out.
void UICompetitionRoomInfo::VisitFields(FieldVisitor& v) {
    v.Field("Rank", Rank);
    v.Field("Eliminate", Eliminate);
    v.Field("CompetitionInfo", CompetitionInfo);
    v.Field("XLInfo", XLInfo);
    v.Field("XLRuleName", XLRuleName);
    v.Field("XLChangeCards", XLChangeCards);
    v.Field("MahjongCount", MahjongCount);
    v.Field("GameType", GameType);
    v.Field("BaseScore", BaseScore);
    v.Field("MatchName", MatchName);
    v.Field("MatchNameTitle", MatchNameTitle);
    v.Field("InfoBoard", InfoBoard);
    v.Field("WaitingInfo", WaitingInfo);
    v.Field("MainInfoText", MainInfoText);
    v.Field("InfoText", InfoText);
    v.Field("StartAni", StartAni);
    v.Field("RankButton", RankButton);
    v.Field("RoomInfoContainer", RoomInfoContainer);
}

}  // namespace dova
