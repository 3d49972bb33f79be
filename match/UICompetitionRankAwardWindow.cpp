/*
 * Presents a player's final place in a competition, either as a plain result panel or as a
 * certificate with cup, animation and voice. The window's data event leads to SetWindowData, which
 * checks the place, mutes the music and compares the place with the configured number of
 * certificates to choose FillPlain or FillCertificate. Both take their prizes from AwardsOf, as
 * the share entry does. For the first three places RunStates plays the paper animation as a task
 * after the filling has returned. Disabling the window turns the music up again.
 */
#include "match/UICompetitionRankAwardWindow.h"

#include "account/UserController.h"
#include "board/BoardInfo.h"
#include "core/ButtonData.h"
#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "core/MessageBox.h"
#include "core/Store.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioManager.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "json/JsonLite.h"
#include "market/ItemWidgets.h"
#include "market/UIItemList.h"
#include "match/CompetitionConfig.h"
#include "match/MatchTableActions.h"
#include "ui/GameHelper.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindow.h"

namespace dova {

namespace {
// A reference that resolves to nothing is skipped, so callers need not test for a part the layout
// does not have.
template <class T>
void Show(const ComponentRef<T>& ref, bool active) {
    if (T* c = ref.Get()) c->GetNode().SetActive(active);
}
void Show(const NodeHandle& node, bool active) {
    if (Node* n = node.Get()) n->SetActive(active);
}
// Looks on the component's own node first and then among its parents. The result can be null, and
// both callers test for it.
UIWindow* WindowOf(Component& owner) {
    if (auto* window = owner.GetComponent<UIWindow>()) return window;
    return owner.GetNode().GetComponentInParent<UIWindow>();
}
std::string NowText() { return DateTime::Now().Format("yyyy/MM/dd HH:mm:ss"); }
// Used to decide whether the avatar text can be loaded as a picture. The match is case-sensitive
// and needs the full prefix; other text leaves the avatar image alone.
bool IsWebAddress(const std::string& text) {
    return text.starts_with("http://") || text.starts_with("https://");
}
}  // namespace

void UICompetitionRankAwardWindow::Awake() {
    ItemWidgets::OnClick(*this, ShareButton, [this] { OnClickShare(); });
    ItemWidgets::OnClick(*this, ReplayButton, [this] { OnClickReplay(); });
    ItemWidgets::OnClick(*this, ReturnButton, [this] { OnClickReturn(); });
}

void UICompetitionRankAwardWindow::OnEnable() {
    if (UIWindow* window = WindowOf(*this)) {
        // These handlers hold a bare `this` and test no alive token, so they rely on OnDisable to
        // remove them before the component goes away.
        dataId_ = window->OnSetWindowData.Subscribe([this](const Value& v) { SetWindowData(v); });
        hideId_ = window->OnHideWindow.Subscribe([this] {
            if (SkeletonAnimation* ani = PaperAni.Get()) GameHelper::DOAlpha(*ani, 0, 0.25f);
        });
    }
}

void UICompetitionRankAwardWindow::OnDisable() {
    if (UIWindow* window = WindowOf(*this)) {
        window->OnSetWindowData.Unsubscribe(dataId_);
        window->OnHideWindow.Unsubscribe(hideId_);
    }
    dataId_ = hideId_ = 0;
    // Undoes the muting in SetWindowData. It stands outside the window test so that the music
    // comes back even if no window is found, and it sets full volume, not an earlier value.
    AudioManager::Instance().SetMusicVolume(1);
}

// Gives the prizes for a place, or null when the configuration is missing or no band fits. "upper"
// is the better, smaller number and both ends count: a band with upper 4 and lower 8 holds places
// 4 to 8. A matching band without awards does not replace one found earlier.
JsonArrayPtr UICompetitionRankAwardWindow::AwardsOf(int rank) const {
    auto config = CompetitionConfig::Config();
    auto bands = config ? JsonUtil::GetArray(Value(config), "rankAwards") : nullptr;
    JsonArrayPtr found;
    if (!bands) return found;
    // Overlapping bands: the last one that holds the rank wins.
    for (const Value& band : *bands)
        if (JsonUtil::GetInt(band, "upper", 0) <= rank && rank <= JsonUtil::GetInt(band, "lower", 0))
            if (auto awards = JsonUtil::GetArray(band, "awards")) found = awards;
    return found;
}

void UICompetitionRankAwardWindow::SetWindowData(const Value& data) {
    // The ranking window is hidden before the data is checked, so it goes away on the failure path
    // too.
    auto hide = JsonObject::Create();
    hide->Set("name", "CompetitionRankWindow");
    Store::Root().Do("window.hide", Value(hide));
    // A missing or unreadable place must not crown anyone: the window closes instead.
    const Value* rank = data.IsObject() ? data.AsObject()->Find("matchRank") : nullptr;
    // The place must be present, be a number and be at least 1. The type is tested first because
    // the conversion's default of 0 would otherwise hide what was wrong.
    if (!rank || !rank->IsNumber() || JsonUtil::ConvertTo<int>(*rank, 0) < 1) {
        Log::Error("CompetitionRankAwardWindow: no final rank in " +
                   (data.IsNull() ? std::string("null") : JsonLite::SerializeObject(data)));
        // Closed once the window's own showing has run, which would show it again.
        StartTask([](Component* self) -> Task {
            // The component comes in as a parameter, not a capture: a coroutine keeps its
            // parameters in its own frame, while the captures belong to the lambda object, which
            // is gone by the time the task resumes.
            co_await WaitForFrames(1);
            ItemWidgets::HideWindow(*self);
        }(this));
        return;
    }
    AudioManager::Instance().SetMusicVolume(0);
    // Kept because FillCertificate reads "championTotal" from it and ShareEntry reads "matchRank".
    data_ = data.AsObject();
    Log::Warning(JsonLite::SerializeObject(data));
    finalRank_ = JsonUtil::ConvertTo<int>(*rank, 0);
    // The last place that still earns a certificate. With a value of 8, place 8 opens Finals and
    // place 9 opens NormalContainer.
    const int c = CompetitionConfig::Int("certificates");
    Show(NormalContainer, c < finalRank_);
    Show(Finals, c >= finalRank_);
    // Remembers the panel in use so that OnClickReplay switches the right one.
    current_ = c < finalRank_ ? NormalContainer : Finals;
    // Cleared for a window that is filled again: FillPlain sets none of these three, so values
    // from an earlier certificate would remain.
    voice_.clear();
    placeWord_.clear();
    stateNames_.clear();
    if (c < finalRank_)
        FillPlain();
    else
        FillCertificate();
}

void UICompetitionRankAwardWindow::FillPlain() {
    AudioManager::Instance().PlayOnce("lose");
    AudioManager::Instance().PlayOnce("v_zjzl");
    ItemWidgets::SetText(Nickname, UserController::Nickname().value_or(""));
    const std::string avatar = UserController::Avatar().value_or("");
    if (IsWebAddress(avatar)) GameHelper::SetTexture(Avatar.Get(), avatar, {}, false);
    ItemWidgets::SetText(MatchName, CompetitionConfig::Title());
    ItemWidgets::SetText(Time, NowText());
    ItemWidgets::SetText(RankText, std::to_string(finalRank_));
    // Hidden first and shown again only if prizes are found, so a place outside the bands leaves
    // no empty prize box.
    Show(ItemsContainer, false);
    if (auto awards = AwardsOf(finalRank_)) {
        Show(ItemsContainer, true);
        if (UIItemList* list = ItemList.Get()) list->SetData(awards);
    }
}

void UICompetitionRankAwardWindow::FillCertificate() {
    AudioManager::Instance().PlayOnce("win");
    // Cups exist for places 1 to 3; from 4 on the icon is hidden and `cup` stays empty, which
    // selects the still paper below.
    Show(CupIcon, finalRank_ < 4);
    std::string cup;
    std::vector<std::string> states;
    if (finalRank_ == 1) {
        cup = "cup1", states = {"guanjun1", "guanjun2"}, voice_ = "v_1st", placeWord_ = "冠军";
    } else if (finalRank_ == 2) {
        cup = "cup2", states = {"yajun1", "yajun2"}, voice_ = "v_2nd", placeWord_ = "亚军";
    } else if (finalRank_ == 3) {
        cup = "cup3", states = {"jijun1", "jijun2"}, voice_ = "v_3rd", placeWord_ = "季军";
    } else {
        // Place 4 has its own clip. Beyond it "rewardPoolRank" divides the rest: with a value of
        // 8, place 6 plays "v_cjyy" and place 9 plays "v_zjzl".
        voice_ = finalRank_ == 4 ? "v_jbtm"
                 : finalRank_ > CompetitionConfig::Int("rewardPoolRank") ? "v_zjzl"
                                                                         : "v_cjyy";
        placeWord_ = CompetitionConfig::Format("第{0}名", {std::to_string(finalRank_)});
    }
    if (!cup.empty()) {
        // The top three get the animated paper in place of the still one. The voice is handed to
        // RunStates so that it waits for the opening state.
        Show(Paper, false);
        if (UIImage* icon = CupIcon.Get()) GameHelper::SetSprite(icon, Atlas, cup, false);
        stateNames_ = states;
        StartTask(RunStates(states, voice_));
    } else {
        // With no animation to wait for, the voice plays at once, and the place is written as text
        // on the still paper.
        AudioManager::Instance().PlayOnce(voice_);
        Show(PaperAni, false);
        Show(Paper, true);
        Show(TitleText, true);
        ItemWidgets::SetText(TitleText, placeWord_);
    }
    // Comes after the sprite is set, because the native size is that of the sprite the image
    // holds.
    if (UIImage* icon = CupIcon.Get()) icon->SetNativeSize();
    // Needs placeWord_, so it has to follow the branches above. For place 5 the last slot reads
    // "第5名".
    ItemWidgets::SetText(
        Content,
        CompetitionConfig::Format(
            "<size=40>恭喜 <color=#c66a00>{0}</color></size>\n<size=32>在 <color=#c66a00>{1}</color> "
            "大赛中<color=#868686>({2}人参赛)</color>荣获</size><size=40>\n<color=#c66a00>{3}</color></size>",
            {UserController::Nickname().value_or(""), CompetitionConfig::Title(),
             CompetitionConfig::RoundText(0), placeWord_}));
    const int champions = JsonUtil::GetInt(Value(data_), "championTotal", 0);
    // The title counter is for the winner alone, and a missing total counts as 0 and keeps it
    // hidden.
    Show(CountContainer, champions > 0 && finalRank_ == 1);
    ItemWidgets::SetText(Count, std::to_string(champions));
    ItemWidgets::SetText(NameAndTime, CompetitionConfig::Title() + "\n" + NowText());
    if (auto awards = AwardsOf(finalRank_))
        if (UIItemList* list = ItemList2.Get()) list->SetData(awards);
}

// Plays other states without a voice. The names are copied into the member before the parameter is
// moved into the task.
void UICompetitionRankAwardWindow::SetState(std::vector<std::string> stateName) {
    stateNames_ = stateName;
    StartTask(RunStates(std::move(stateName), ""));
}

// Both parameters are taken by value because the task goes on after its caller has returned. For
// {"guanjun1", "guanjun2"} it plays the first, waits for the length of that clip, then starts the
// second with the flag set that marks the last state.
Task UICompetitionRankAwardWindow::RunStates(std::vector<std::string> names, std::string voice) {
    if (SkeletonAnimation* ani = PaperAni.Get()) {
        ani->GetNode().SetActive(true);
        // Pose and tracks are reset so that nothing of an earlier run shows through the new
        // sequence.
        ani->SetToSetupPose();
        ani->ClearTracks();
        for (std::size_t i = 0; i < names.size(); ++i) {
            const bool last = i + 1 == names.size();
            ani->Play(names[i], last);
            if (!last) {
                const AnimationClip* clip = ani->FindClip(names[i]);
                // A name without a clip counts as zero seconds, so the sequence moves on instead
                // of stopping there.
                co_await WaitForSeconds(clip ? clip->length : 0);
            }
        }
    }
    // Reached as soon as the last state has started, not when it ends. It lies outside the
    // skeleton test, so the voice is heard even without a paper animation.
    if (!voice.empty()) AudioManager::Instance().PlayOnce(voice);
}

JsonObjectPtr UICompetitionRankAwardWindow::ShareEntry() const {
    auto entry = JsonObject::Create();
    auto config = CompetitionConfig::Config();
    entry->Set("title", CompetitionConfig::Title());
    // Before any data has arrived the place is given as 0.
    entry->Set("matchRank", data_ ? JsonUtil::GetInt(Value(data_), "matchRank", 0) : 0);
    entry->Set("game", BoardInfo::GameType().value_or(""));
    entry->Set("startTime", config ? JsonUtil::GetDouble(Value(config), "startTime", 0) : 0.0);
    entry->Set("playerCount", CompetitionConfig::RoundAt(0).value_or(0));
    entry->Set("levelTag", CompetitionConfig::Int("levelTag"));
    // The "awards" key is left out when no band holds the place, so a reader must allow for its
    // absence.
    if (auto awards = AwardsOf(finalRank_)) entry->Set("awards", Value(awards));
    return entry;
}

void UICompetitionRankAwardWindow::OnClickShare() {
    auto list = JsonArray::Create();
    list->Add(Value(ShareEntry()));
    auto context = JsonObject::Create();
    // The share window receives the list as JSON text inside the context, not as a nested array,
    // and the list holds this one entry.
    context->Set("shareInfo", JsonLite::SerializeObject(Value(list)));
    auto args = JsonObject::Create();
    args->Set("name", "ShareTemplateWindow");
    args->Set("context", Value(context));
    Store::Root().Do("window.show", Value(args));
}

void UICompetitionRankAwardWindow::OnClickReplay() {
    // Flips the panel chosen in SetWindowData: one click hides it and the next brings it back.
    // Before a place has been accepted there is no panel and the click does nothing.
    if (Node* n = current_.Get()) n->SetActive(!n->ActiveSelf());
}

void UICompetitionRankAwardWindow::OnClickReturn() {
    // The confirm action captures nothing and calls Quit without an object, so the message box
    // does not depend on this window still being there. Cancelling runs no action.
    UIMessageBox::ShowMessageBox(MessageBox::Create(
        "是否确认回到大厅？", {ButtonData::Create("取消", 1, {}), ButtonData::Create("确定", [] { Quit(); })}));
}

void UICompetitionRankAwardWindow::Quit() {
    // The competition is over for the player: its ranking update must not reach a later one.
    MatchTableActions::ClearRanking();
    Store::Root().Do("board.leave");
}

void UICompetitionRankAwardWindow::VisitFields(FieldVisitor& v) {
    v.Field("NormalContainer", NormalContainer);
    v.Field("Finals", Finals);
    v.Field("Avatar", Avatar);
    v.Field("Nickname", Nickname);
    v.Field("RankText", RankText);
    v.Field("ItemsContainer", ItemsContainer);
    v.Field("ItemList", ItemList);
    v.Field("MatchName", MatchName);
    v.Field("Time", Time);
    v.Field("PaperAni", PaperAni);
    v.Field("Paper", Paper);
    v.Field("TitleText", TitleText);
    v.Field("Content", Content);
    v.Field("ItemList2", ItemList2);
    v.Field("Count", Count);
    v.Field("NameAndTime", NameAndTime);
    v.Field("CupIcon", CupIcon);
    v.Field("CountContainer", CountContainer);
    v.Field("ShareButton", ShareButton);
    v.Field("ReplayButton", ReplayButton);
    v.Field("ReturnButton", ReturnButton);
    v.Field("Atlas", Atlas);
}

}  // namespace dova
