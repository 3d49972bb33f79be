/*
 * Builds the ladder of rounds shown between two rounds, then keeps the texts, the bar and the
 * status animation in step with the ranking held in the store. SetData copies the window's data,
 * merges the stored ranking into it and starts a bar move. Ranking notices that come before the
 * bar arrives are skipped, and the arrival callback reads the store again, so the latest ranking
 * is still picked up. From then on CheckUpdate merges and redraws. Both paths read promoteState,
 * matchRank and restTable from data_ through MatchInfos.
 */
#include "match/UICompetitionWaitingPanel.h"

#include <algorithm>
#include <cmath>

#include "core/ButtonData.h"
#include "core/JsonUtil.h"
#include "core/MessageBox.h"
#include "core/Store.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioManager.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "json/JsonLite.h"
#include "market/ItemWidgets.h"
#include "match/CompetitionConfig.h"
#include "match/MatchTableActions.h"
#include "ui/GameHelper.h"
#include "ui/UITextFrameAni.h"
#include "ui/UIWindow.h"

namespace dova {

namespace {
// Values of promoteState. They are compared for equality, not tested as bits, so a sum such as 384
// would land in the default branches.
constexpr int kWaiting = 256, kPromoted = 128, kEliminated = 8;

// Both overloads do nothing for an unset reference, so callers pass scene references without
// checking them first.
template <class T>
void Show(const ComponentRef<T>& ref, bool active) {
    if (T* c = ref.Get()) c->GetNode().SetActive(active);
}
void Show(const NodeHandle& node, bool active) {
    if (Node* n = node.Get()) n->SetActive(active);
}
// A missing image or RectTransform counts as width 0, so a bar target computed from it is 0 too.
float WidthOf(const ComponentRef<UIImage>& image) {
    UIImage* i = image.Get();
    auto* rect = i ? i->GetNode().GetComponent<RectTransform>() : nullptr;
    return rect ? rect->Size().x : 0;
}
void SetWidth(const ComponentRef<UIImage>& image, float width) {
    UIImage* i = image.Get();
    if (auto* rect = i ? i->GetNode().GetComponent<RectTransform>() : nullptr)
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width);
}
// Looks on the owner's node first, then among its parents. OnEnable and OnDisable both use this
// rule to find the window they subscribe to and unsubscribe from.
UIWindow* WindowOf(Component& owner) {
    if (auto* window = owner.GetComponent<UIWindow>()) return window;
    return owner.GetNode().GetComponentInParent<UIWindow>();
}
}  // namespace

// ---- UICompetitionStep ------------------------------------------------------------------------

void UICompetitionStep::SetIsFinalStep(bool value) {
    // Set this before calling SetViewState or SetAwardIconState, as both read the flag. A final
    // step shows neither its text nor its prize mark.
    isFinalStep_ = value;
    Show(Info, !value);
    Show(Effect, !value);
}

void UICompetitionStep::SetTextState(bool active) {
    if (Text* t = Info.Get()) t->color = active ? Color(1, 0.8235294f, 0, 1) : Color::White();
}

void UICompetitionStep::SetViewState(bool active) {
    lit_ = active;
    if (UIImage* view = StepView.Get()) {
        // A lit final step gets stepPointFinal2 and a lit ordinary one stepPointYellow; the unlit
        // pair is stepPointFinal and stepPointWhite.
        const char* sprite = active ? (isFinalStep_ ? "stepPointFinal2" : "stepPointYellow")
                                    : (isFinalStep_ ? "stepPointFinal" : "stepPointWhite");
        GameHelper::SetSprite(view, Atlas, sprite, true);
    }
    SetTextState(active);
}

// Has to follow SetIsFinalStep, which switches Effect on for every step that is not final and
// would undo a false given here.
void UICompetitionStep::SetAwardIconState(bool state) { Show(Effect, state && !isFinalStep_); }

void UICompetitionStep::VisitFields(FieldVisitor& v) {
    v.Field("StepView", StepView);
    v.Field("Effect", Effect);
    v.Field("Info", Info);
    v.Field("Atlas", Atlas);
}

// ---- UICompetitionWaitingPanel ----------------------------------------------------------------

void UICompetitionWaitingPanel::Awake() {
    ItemWidgets::OnClick(*this, ReturnButton, [this] { OnClickReturnLobby(); });
    ItemWidgets::OnClick(*this, RankButton, [this] { OnClickRank(); });
    // The template is a node of the scene, so it is hidden here and CreateStep switches on each
    // copy.
    Show(StepTemplate, false);
}

void UICompetitionWaitingPanel::OnEnable() {
    Store& root = Store::Root();
    root.Register(this, MatchTableActions::kUpdateRanking, [this](Store*, ObserverCallbackEventArgs&) {
        if (inited_) CheckUpdate();
    });
    root.Register(this, MatchTableActions::kPanelSetState, [this](Store*, ObserverCallbackEventArgs& e) {
        // The context comes in three shapes: an object with "toggle" set flips the panel, a bare
        // bool sets it, and otherwise the "state" key decides.
        if (JsonUtil::GetBool(e.Context, "toggle")) {
            Node* c = Container.Get();
            SetState(!(c && c->ActiveSelf()));
        } else if (e.Context.IsBool()) {
            SetState(*e.Context.TryGet<bool>());
        } else {
            SetState(JsonUtil::GetBool(e.Context, "state"));
        }
    });
    if (UIWindow* window = WindowOf(*this)) {
        dataId_ = window->OnSetWindowData.Subscribe([this](const Value& v) {
            auto data = JsonUtil::GetJsonObject(v, "data");
            if (!data) {
                Log::Error("CompetitionWaitingPanel: window data without a seat entry");
                // Closed once the window's own showing has run, which would show it again.
        StartTask([](Component* self) -> Task {
            // The panel is passed as a parameter because parameters are copied into the coroutine
            // frame. A capture would live in the temporary lambda, which is gone by the time this
            // wait resumes.
            co_await WaitForFrames(1);
            ItemWidgets::HideWindow(*self);
        }(this));
                return;
            }
            SetState(true);
            SetData(data, JsonUtil::GetBool(v, "isRoundEmpty"));
        });
        hideId_ = window->OnHideWindow.Subscribe([this] {
            if (SkeletonAnimation* ani = WaitingState.Get()) GameHelper::DOAlpha(*ani, 0, 0.25f);
        });
    }
}

// Takes back what OnEnable registered and ends a running bar move, which MoveBar tags with this
// panel as its target.
void UICompetitionWaitingPanel::OnDisable() {
    Store::Root().Unregister(this);
    if (UIWindow* window = WindowOf(*this)) {
        window->OnSetWindowData.Unsubscribe(dataId_);
        window->OnHideWindow.Unsubscribe(hideId_);
    }
    dataId_ = hideId_ = 0;
    Tweens::Kill(this);
}

// Once hasPop_ is set even a request to show hides the container, so a late action cannot bring
// the panel back over the award window.
void UICompetitionWaitingPanel::SetState(bool state) { Show(Container, state && !hasPop_); }

// Creates "result" and "matchInfos" inside data_ when they are absent, although the method is
// const, so callers can read and write without checking. It returns null only while data_ is
// unset, before the first SetData.
JsonObjectPtr UICompetitionWaitingPanel::MatchInfos() const {
    if (!data_) return nullptr;
    auto result = JsonUtil::GetJsonObject(Value(data_), "result");
    if (!result) {
        result = JsonObject::Create();
        data_->Set("result", Value(result));
    }
    auto m = JsonUtil::GetJsonObject(Value(result), "matchInfos");
    if (!m) {
        m = JsonObject::Create();
        result->Set("matchInfos", Value(m));
    }
    return m;
}

void UICompetitionWaitingPanel::ClearSteps() {
    // A panel filled again starts its ladder afresh instead of appending to the old one.
    for (UICompetitionStep* step : steps_) Node::Destroy(&step->GetNode());
    // The list holds plain pointers to components on the destroyed nodes, so it must be emptied
    // together with them.
    steps_.clear();
}

UICompetitionStep* UICompetitionWaitingPanel::CreateStep() {
    Node* source = StepTemplate.Get();
    Node* parent = StepsContainer.Get();
    if (!source || !parent) return nullptr;
    Node* copy = Node::Instantiate(*source, parent);
    if (!copy) return nullptr;
    // The copy is placed under a new parent and comes from a hidden template, so scale, position
    // and active state are set explicitly. SetData then moves it to its place on the ladder.
    copy->SetLocalScale({1, 1, 1});
    copy->SetLocalPosition({0, 0, 0});
    copy->SetActive(true);
    auto* step = copy->GetComponent<UICompetitionStep>();
    if (step) steps_.push_back(step);
    return step;
}

void UICompetitionWaitingPanel::SetRestTable() {
    UITextFrameAni* rest = RestTable.Get();
    if (!rest) return;
    const int restTable = JsonUtil::GetInt(Value(MatchInfos()), "restTable", 0);
    // With restTable 3 the text names three unfinished tables; 0, a negative or an absent value
    // gives the "ranking in progress" text.
    rest->SetContent(restTable < 1 ? "正在排名，请稍后"
                                   : CompetitionConfig::Format(
                                         "当前还有<color=#ffd200>{0}</color>桌未完成，请耐心等待",
                                         {std::to_string(restTable)}),
                     false);
}

void UICompetitionWaitingPanel::SetRemain() {
    auto m = MatchInfos();
    // PlayerCount shows the text of round 0, while PlayerRemain sets the rank against the current
    // round: rank 5 with a round text of 16 reads 5/16.
    ItemWidgets::SetText(PlayerCount, CompetitionConfig::RoundText(0));
    ItemWidgets::SetText(PlayerRemain,
                         CompetitionConfig::Format("<color=#FFD200>{0}</color><size=24>/{1}</size>",
                                                   {std::to_string(JsonUtil::GetInt(Value(m), "matchRank", 0)),
                                                    CompetitionConfig::RoundText(CompetitionConfig::CurRound())}));
    const int p = JsonUtil::GetInt(Value(m), "promoteState", 0);
    // The return button and the info background exclude each other: only an eliminated player gets
    // the button.
    Show(ReturnButton, p == kEliminated);
    Show(InfoBG, p != kEliminated);
}

// The order of the tests matters: a next round of 4 picks the jjjs pair even when isRoundEmpty_ is
// set. Each pair is an opening animation followed by the one that stays.
std::vector<std::string> UICompetitionWaitingPanel::PromotedStates() const {
    if (CompetitionConfig::RoundAt(CompetitionConfig::CurRound() + 1) == 4) return {"jjjs1", "jjjs2"};
    if (isRoundEmpty_) return {"lkjj1", "lkjj2"};
    return {"gxjj1", "gxjj2"};
}

// Moves the front bar within one second to a fraction of the background's width, starting from its
// present width so that a new move continues where the last one stood. The earlier tween is killed
// first, or two would write the same width.
void UICompetitionWaitingPanel::MoveBar(float fraction, std::function<void()> arrived) {
    const float target = fraction * WidthOf(ProgressBarBG);
    Show(ProgressBarPoint, true);
    Tweens::Kill(this);
    auto alive = AliveToken();
    // The tween calls back later, so both callbacks check the token before touching the panel.
    auto tween = Tweens::Value(WidthOf(ProgressBarFront), target, 1, [this, alive](float w) {
        if (*alive) SetWidth(ProgressBarFront, w);
    });
    tween->SetTarget(this);
    tween->OnComplete([alive, arrived = std::move(arrived)] {
        if (*alive && arrived) arrived();
    });
}

void UICompetitionWaitingPanel::LightNext() {
    // Past the last shown step there is nothing to light: with four steps and index 3, next is 4
    // and is skipped. showNodeIndex_ itself stays on the current round.
    const auto next = static_cast<std::size_t>(showNodeIndex_ + 1);
    if (next < steps_.size()) steps_[next]->SetViewState(true);
    Show(ProgressBarPoint, false);
}

void UICompetitionWaitingPanel::SetData(const JsonObjectPtr& data, bool isRoundEmpty) {
    // A private copy, because UpdateMatchInfo and MatchInfos write into data_ and the sender's
    // object must not change with it.
    data_ = data ? JsonUtil::Copy(data) : JsonObject::Create();
    isRoundEmpty_ = isRoundEmpty;
    inited_ = false;
    ItemWidgets::SetText(Title, CompetitionConfig::Title());
    ItemWidgets::SetText(Score, CompetitionConfig::Format("<color=#FFD200>{0}</color>",
                                                          {std::to_string(JsonUtil::GetInt(Value(data_), "score", 0))}));
    SetRestTable();

    ClearSteps();
    const int n = CompetitionConfig::RoundCount();
    const int cur = CompetitionConfig::CurRound();
    const int rp = CompetitionConfig::Int("rewardPoolRound");
    totalCount_ = std::min(n, maxShowNodeCount_);
    // Shows a window of at most four rounds that begins at the current one, or earlier if too few
    // are left. With six rounds, round 1 gives first 1 and shows 1 to 4; round 3 leaves only
    // three, so first is 2 and the ladder shows 2 to 5.
    const int first = n - cur < maxShowNodeCount_ ? n - totalCount_ : cur;
    // One shown round has no spacing and no bar to divide.
    const int spacing = totalCount_ > 1 ? MaxPositinX / (totalCount_ - 1) : 0;
    showNodeIndex_ = 0;
    for (int i = 0; i < totalCount_; ++i) {
        const int k = first + i;
        UICompetitionStep* step = CreateStep();
        if (!step) break;
        // With MaxPositinX 800 and four steps the integer spacing is 266, which puts the steps at
        // 0, 266, 532 and 798.
        step->GetNode().SetLocalPosition({static_cast<float>(i * spacing), 0, 0});
        ItemWidgets::SetText(step->Info, CompetitionConfig::RoundText(k));
        step->SetIsFinalStep(k == n - 1);
        step->SetViewState(k <= cur);
        step->SetAwardIconState(k >= rp);
        if (k == cur) showNodeIndex_ = static_cast<float>(i);
    }

    // Merged before promoteState is read, so a newer stored ranking decides which branch runs
    // below.
    UpdateMatchInfo();
    auto m = MatchInfos();
    const int p = JsonUtil::GetInt(Value(m), "promoteState", 0);
    SetRemain();
    const float span = totalCount_ > 1 ? static_cast<float>(totalCount_ - 1) : 0;
    // Turns a step index into a share of the bar. With four steps the span is 3, so index 1 gives
    // a third and 1.5 gives half. A single step gives a full bar.
    const auto at = [span](float index) { return span > 0 ? std::min(1.0f, index / span) : 1.0f; };
    SetWidth(ProgressBarFront, at(showNodeIndex_) * WidthOf(ProgressBarBG));
    Show(ProgressBarPoint, false);
    Show(Cross, false);
    // Recorded before the bar arrives, so the CheckUpdate in the arrival callback does not replay
    // the sound and animation for the same state.
    lastViewState_ = p;

    switch (p) {
        case kWaiting:
            // The vector type is spelled out because a bare braced literal would match the bool
            // overload of SetState better.
            SetState(std::vector<std::string>{"ddjj"});
            MoveBar(at(showNodeIndex_ + 0.5f), [this] {
                Show(ProgressBarPoint, false);
                inited_ = true;
                CheckUpdate();
            });
            break;
        case kPromoted:
            AudioManager::Instance().PlayOnce("v_gxjj");
            SetState(PromotedStates());
            MoveBar(at(showNodeIndex_ + 1), [this] {
                LightNext();
                inited_ = true;
                CheckUpdate();
            });
            break;
        case kEliminated:
            SetState(std::vector<std::string>{"jjsb1", "jjsb2"});
            MoveBar(at(showNodeIndex_ + 0.5f), [this] {
                Show(ProgressBarPoint, false);
                Show(Cross, true);
                inited_ = true;
                CheckUpdate();
            });
            // The award delay starts at once, without waiting for the bar. The CheckUpdate after
            // arrival asks again, and hasPop_ absorbs that second request.
            if (JsonUtil::GetInt(Value(m), "isFinalRank", 0) == 1) PopRankAwardWindow();
            break;
        default:
            Log::Warning("error state:" + std::to_string(p));
            break;
    }
    countDown_ = JsonUtil::GetInt(Value(m), "restTable", 0) == 0 && p == kPromoted;
    if (countDown_) countdownLeft_ = kNextRoundSeconds;
}

void UICompetitionWaitingPanel::UpdateMatchInfo() {
    Value u = Store::Root().GetObject(MatchTableActions::kRankingPath);
    if (!u.IsObject() || !data_) return;
    // An update of another competition never reaches this table's panel.
    const auto updateMatch = JsonUtil::GetString(u, "matchId");
    if (updateMatch && *updateMatch != CompetitionConfig::MatchId()) {
        Log::Warning("ranking update of another competition ignored: " + *updateMatch);
        return;
    }
    const double mine = JsonUtil::GetDouble(Value(data_), "timestamp", 0);
    const double theirs = JsonUtil::GetDouble(u, "timestamp", 0);
    Log::Warning("timestamp " + JsonLite::SerializeObject(Value(mine)) + " / " +
                 JsonLite::SerializeObject(Value(theirs)) + (mine < theirs ? " newer" : " not newer"));
    // Equal timestamps are refused too, so the same update is merged once: holding 100, an update
    // of 100 is ignored, while 120 is merged and becomes the new mark.
    if (!(mine < theirs)) return;
    data_->Set("timestamp", Value(theirs));
    auto m = MatchInfos();
    for (const char* key : {"promoteState", "matchRank", "isFinalRank"})
        m->Set(key, Value(JsonUtil::GetInt(u, key, 0)));
    // Unlike the three keys above, which fall to 0 when absent, restTable keeps its old value if
    // the update does not carry it.
    if (u.AsObject()->Find("restTable")) m->Set("restTable", Value(JsonUtil::GetInt(u, "restTable", 0)));
}

void UICompetitionWaitingPanel::CheckUpdate() {
    UpdateMatchInfo();
    UpdateView();
}

// Texts are rewritten on every call, but animation, sound and bar react only when promoteState
// differs from lastViewState_. A change of rank alone therefore leaves the running animation as it
// is.
void UICompetitionWaitingPanel::UpdateView() {
    SetRestTable();
    SetRemain();
    auto m = MatchInfos();
    const int p = JsonUtil::GetInt(Value(m), "promoteState", 0);
    const float span = totalCount_ > 1 ? static_cast<float>(totalCount_ - 1) : 0;
    switch (p) {
        case kWaiting:
            if (lastViewState_ != kWaiting) SetState(std::vector<std::string>{"ddjj"});
            break;
        case kPromoted:
            if (lastViewState_ != kPromoted) {
                AudioManager::Instance().PlayOnce("v_gxjj");
                SetState(PromotedStates());
                MoveBar(span > 0 ? std::min(1.0f, (showNodeIndex_ + 1) / span) : 1.0f,
                        [this] { LightNext(); });
            }
            break;
        case kEliminated:
            if (lastViewState_ != kEliminated) SetState(std::vector<std::string>{"jjsb1", "jjsb2"});
            if (JsonUtil::GetInt(Value(m), "isFinalRank", 0) == 1) PopRankAwardWindow();
            break;
        default:
            Log::Warning("update error state:" + std::to_string(p));
            break;
    }
    lastViewState_ = p;
    if (JsonUtil::GetInt(Value(m), "restTable", 0) != 0) {
        countDown_ = false;
    } else {
        countDown_ = p == kPromoted;
        if (countDown_) countdownLeft_ = kNextRoundSeconds;
    }
}

void UICompetitionWaitingPanel::Update(const FrameTime& time) {
    if (!countDown_) return;
    countdownLeft_ -= time.unscaledDeltaTime;
    // Rounded to the nearest second and held at 0, so 12.4 shows 12 and -3 shows 0. Unscaled time
    // keeps the countdown independent of the game's time scale.
    const long long seconds = std::max(0LL, std::llround(countdownLeft_));
    if (UITextFrameAni* rest = RestTable.Get())
        rest->SetContent(CompetitionConfig::Format("正在准备下轮组桌匹配，倒计时（{0}秒）",
                                                   {std::to_string(seconds)}),
                         true);
}

void UICompetitionWaitingPanel::SetState(std::vector<std::string> stateName) {
    stateNames_ = stateName;
    StartTask(RunStates(std::move(stateName)));
}

// Plays the names in order and gives true to Play only for the last one. For gxjj1 and gxjj2 it
// waits out the first clip, then starts the second. The names are taken by value because the
// coroutine still needs them after the caller has returned.
Task UICompetitionWaitingPanel::RunStates(std::vector<std::string> names) {
    SkeletonAnimation* ani = WaitingState.Get();
    if (!ani) co_return;
    ani->GetNode().SetActive(true);
    ani->SetToSetupPose();
    ani->ClearTracks();
    auto alive = AliveToken();
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Checked again after each wait, since the panel may be gone by then.
        if (!*alive) co_return;
        const bool last = i + 1 == names.size();
        ani->Play(names[i], last);
        if (!last) {
            const AnimationClip* clip = ani->FindClip(names[i]);
            // An unknown clip waits 0 seconds, so the sequence still reaches its last name.
            co_await WaitForSeconds(clip ? clip->length : 0);
        }
    }
}

void UICompetitionWaitingPanel::PopRankAwardWindow() {
    if (hasPop_) return;
    // Set before the delay starts, so updates arriving during those five seconds cannot queue a
    // second award window.
    hasPop_ = true;
    StartTask(PopAward());
}

Task UICompetitionWaitingPanel::PopAward() {
    co_await WaitForSeconds(kAwardDelay);
    Show(Container, false);
    auto args = JsonObject::Create();
    args->Set("name", "CompetitionRankAwardWindow");
    // Copied after the delay, so the award window gets the latest merged ranking and its own
    // object.
    args->Set("context", Value(JsonUtil::Copy(MatchInfos())));
    Store::Root().Do("window.show", Value(args));
}

void UICompetitionWaitingPanel::OnClickRank() {
    auto context = JsonObject::Create();
    context->Set("matchId", CompetitionConfig::MatchId());
    context->Set("title", CompetitionConfig::Title());
    context->Set("type", 2);
    auto args = JsonObject::Create();
    args->Set("name", "CompetitionRankWindow");
    args->Set("context", Value(context));
    Store::Root().Do("window.show", Value(args));
}

void UICompetitionWaitingPanel::OnClickReturnLobby() {
    auto box = MessageBox::Create(
        "确认您比赛最终排名后，如果您获得奖励，奖励将通过邮件发放，请注意查看邮件通知！", true,
        {ButtonData::Create("确定", [] {
            // Runs only from the confirm button, and the stored ranking is dropped before leaving
            // so that it does not outlast the visit to this table.
            MatchTableActions::ClearRanking();
            Store::Root().Do("user.goBack.lobby");
        })});
    Store::Root().Do("messageBox.showed", Value(box));
}

void UICompetitionWaitingPanel::VisitFields(FieldVisitor& v) {
    v.Field("Container", Container);
    v.Field("Title", Title);
    v.Field("WaitingState", WaitingState);
    v.Field("Score", Score);
    v.Field("PlayerRemain", PlayerRemain);
    v.Field("PlayerCount", PlayerCount);
    v.Field("InfoBG", InfoBG);
    v.Field("ReturnButton", ReturnButton);
    v.Field("RankButton", RankButton);
    v.Field("StepTemplate", StepTemplate);
    v.Field("StepsContainer", StepsContainer);
    v.Field("MaxPositinX", MaxPositinX);
    v.Field("Atlas", Atlas);
    v.Field("ProgressBarBG", ProgressBarBG);
    v.Field("ProgressBarFront", ProgressBarFront);
    v.Field("ProgressBarPoint", ProgressBarPoint);
    v.Field("Cross", Cross);
    v.Field("RestTable", RestTable);
}

}  // namespace dova
