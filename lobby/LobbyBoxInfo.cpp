/*
 * Shows the player's treasure box from the "user.box" store values and runs the lobby's rotating
 * advertisement. Store changes call UpdateProgress or UpdateBox, which redraw from the store
 * instead of keeping a copy, so the drawn box and the tests for a full one read the same numbers.
 * LobbyBoxPress forwards pointer events to the LobbyBoxInfo above it, where a press shows a tip
 * and a click asks the server to open a full box. Independently, LobbyAdPanel runs an endless task
 * that alternates pictures and words. Observers capture `this`, so they must be unregistered
 * before the component goes away.
 */
#include "lobby/LobbyBoxInfo.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "board/BoardInfo.h"
#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "lobby/LobbyFormat.h"
#include "net/CommandController.h"
#include "net/NetworkController.h"
#include "ui/GameHelper.h"
#include "ui/UIWindowController.h"

namespace dova {
namespace {

void SetText(const ComponentRef<Text>& text, std::string value) {
    if (Text* t = text.Get()) t->SetText(std::move(value));
}

void SetActive(const NodeHandle& node, bool active) {
    if (Node* n = node.Get()) n->SetActive(active);
}

constexpr const char* kTableTip = "牌局结算后可打开宝箱";
constexpr const char* kLobbyTip = "通过参与赚金场和猎神场对局攒宝箱";

}  // namespace

// The lower bound keeps a barely started box visible: 1 of 1000 is 0.001 and is drawn as 0.162,
// while 0 stays empty. 29 of 100 gives 0.29, and 250 of 100 is capped at 1. A score of 0 is caught
// before the division.
float LobbyBoxInfo::Fill(std::int64_t currentExp, std::int64_t score) {
    const float ratio = score == 0 ? 0.0f : static_cast<float>(currentExp) / static_cast<float>(score);
    if (ratio < 0.0001f) return 0;
    return std::clamp(ratio, 0.162f, 1.0f);
}

// Level 3 while filling gives "bx3DX1"; level 9 when full gives "bx8DX2".
std::string LobbyBoxInfo::AnimationName(int level, bool full) {
    return "bx" + std::to_string(std::clamp(level, 1, 8)) + "DX" + (full ? "2" : "1");
}

// Reaching the score exactly counts as full, so 100 of 100 can be opened.
bool LobbyBoxInfo::Full() const {
    auto& root = Store::Root();
    return root.GetLong("user.box.currentExp") >= root.GetLong("user.box.score");
}

void LobbyBoxInfo::Awake() {
    SetText(tipsInfo, InTable() ? kTableTip : kLobbyTip);
}

void LobbyBoxInfo::OnEnable() {
    SetActive(Tips, false);
    auto& root = Store::Root();
    // Either number changes the ratio, so both paths share one callback.
    for (const char* path : {"user.box.currentExp", "user.box.score"})
        root.Updated(this, path, [this](Store*, ObserverCallbackEventArgs&) { UpdateProgress(); });
    root.Updated(this, "user.box.level", [this](Store*, ObserverCallbackEventArgs&) { UpdateBox(); });
    // A value that isn't a string clears both name labels instead of leaving the old name
    // standing.
    root.Updated(this, "user.box.name", [this](Store*, ObserverCallbackEventArgs& e) {
        const std::string name = e.Context.IsString() ? e.Context.AsString() : std::string();
        SetText(BoxName, name);
        SetText(BoxInfoName, name);
    });
}

// The observers were registered with `this` as owner, so one call drops them together; OnEnable
// registers them again.
void LobbyBoxInfo::OnDisable() { Store::Root().Unregister(this); }

void LobbyBoxInfo::UpdateProgress() {
    auto& root = Store::Root();
    const std::int64_t exp = root.GetLong("user.box.currentExp");
    const std::int64_t score = root.GetLong("user.box.score");
    const float fill = Fill(exp, score);
    if (UIImage* p = Progress.Get()) p->fillAmount = fill;
    if (UIImage* p = ProgressImg.Get()) p->fillAmount = fill;
    // Whole percents in integers, so 29 of 100 reads 29%.
    SetText(ProgressPercent, std::to_string(LobbyFormat::Percent(exp, score)) + "%");
    // Crossing the score changes the animation's suffix from 1 to 2, so the box has to be redrawn
    // along with the bar.
    UpdateBox();
}

// The two skeletons split the levels: Anim1 plays 1 to 4 and Anim2 plays 5 to 8. Level 5 while
// filling hides Anim1 and loops "bx5DX1" on Anim2.
void LobbyBoxInfo::UpdateBox() {
    const int level = std::clamp(Store::Root().GetInt("user.box.level"), 1, 8);
    SkeletonAnimation* shown = level >= 5 ? Anim2.Get() : Anim1.Get();
    SkeletonAnimation* hidden = level >= 5 ? Anim1.Get() : Anim2.Get();
    if (hidden) hidden->GetNode().SetActive(false);
    if (!shown) return;
    shown->GetNode().SetActive(true);
    // Pose and tracks are reset before Play so that nothing of the previous level's animation
    // carries over into the new one.
    shown->SetToSetupPose();
    shown->ClearTracks();
    shown->Play(AnimationName(level, Full()), true);
}

void LobbyBoxInfo::OnPointDown() {
    auto& root = Store::Root();
    const std::string progress = "当前进度：" + std::to_string(root.GetLong("user.box.currentExp")) +
                                 "/" + std::to_string(root.GetLong("user.box.score"));
    const bool full = Full();
    // At the table the tip appears for full and unfinished boxes alike. The second text line is
    // filled for a full box, hence the taller background of 162; otherwise it is blank and 108 is
    // enough.
    if (InTable()) {
        SetActive(Tips, true);
        SetActive(FullIcon, full);
        SetText(ProgressTips, progress);
        SetText(tipsInfo, full ? kTableTip : "");
        if (RectTransform* bg = TipsBg.Get()) GameHelper::SetHeight(*bg, full ? 162 : 108);
        return;
    }
    SetActive(FullIcon, false);
    // Away from the table a full box gets no tip, because a click there opens it.
    if (full) return;
    SetActive(Tips, true);
    SetText(ProgressTips, progress);
    SetText(tipsInfo, kLobbyTip);
    if (RectTransform* bg = TipsBg.Get()) GameHelper::SetHeight(*bg, 162);
}

void LobbyBoxInfo::OnPointUp() { SetActive(Tips, false); }

void LobbyBoxInfo::OnBoxClicked() {
    // This check spares a request for an unfinished box; the reply still decides whether the
    // window opens.
    if (!Full()) return;
    auto context = JsonObject::Create();
    // Only these two places add the game, room type and configuration id. Elsewhere the request
    // carries an empty object.
    if (Place == "result" || Place == "gametable") {
        context->Set("game", BoardInfo::GameType().value_or(""));
        context->Set("roomType", JsonUtil::GetInt(Value(BoardInfo::Config()), "roomType"));
        context->Set("id", BoardInfo::ConfigId());
    }
    // The callback captures nothing, so it still works if this panel is gone when the reply
    // arrives. The window is created before the reply's commands run, and the commands run even
    // when the reply isn't Ok.
    NetworkController::Instance().RequestWithMask(
        OPEN_ROUTE, context, [](const NetworkRequestPtr&, const JsonObjectPtr& reply) {
            if (JsonUtil::Ok(reply))
                UIWindowController::CreateWindow("BoxOpenWindow", UIWindowState::Show,
                                                 Value(JsonUtil::GetJsonObject(Value(reply), "rewards")));
            CommandController::ProcessMessage(reply, "cmds");
        });
}

void LobbyBoxInfo::VisitFields(FieldVisitor& v) {
    v.Field("Place", Place);
    v.Field("Progress", Progress);
    v.Field("ProgressImg", ProgressImg);
    v.Field("ProgressPercent", ProgressPercent);
    v.Field("Tips", Tips);
    v.Field("TipsBg", TipsBg);
    v.Field("ProgressTips", ProgressTips);
    v.Field("tipsInfo", tipsInfo);
    v.Field("BoxName", BoxName);
    v.Field("BoxInfoName", BoxInfoName);
    v.Field("FullIcon", FullIcon);
    v.Field("Click", Click);
    v.Field("Anim1", Anim1);
    v.Field("Anim2", Anim2);
}

// The box is looked up on each event, so no pointer to it can go stale; without one the event does
// nothing.
void LobbyBoxPress::OnPointerDown(PointerEventData&) {
    if (auto* box = GetNode().GetComponentInParent<LobbyBoxInfo>()) box->OnPointDown();
}

void LobbyBoxPress::OnPointerUp(PointerEventData&) {
    if (auto* box = GetNode().GetComponentInParent<LobbyBoxInfo>()) box->OnPointUp();
}

void LobbyBoxPress::OnPointerClick(PointerEventData&) {
    if (auto* box = GetNode().GetComponentInParent<LobbyBoxInfo>()) box->OnBoxClicked();
}

// ---- Advertising --------------------------------------------------------------------------

int& LobbyAdPanel::ImageIndex() {
    static int index = 0;
    return index;
}

void LobbyAdPanel::Start() {
    static std::mt19937 random{std::random_device{}()};
    // The draw covers 0 to 9 whatever the length of Words, because ShowWord advances and wraps
    // before reading. With six words, a draw of 3 shows Words[4] first and a draw of 7 shows
    // Words[0].
    wordIndex = std::uniform_int_distribution<int>(0, 9)(random);
    StartTask(Rotate());
}

Task LobbyAdPanel::Rotate() {
    while (true) {
        // Each phase reports whether it showed something, and its wait is skipped if not. With no
        // words, pictures simply follow one another.
        const bool picture = ShowImage();
        if (picture) co_await WaitForSeconds(ImgShowSeconds);
        const bool word = ShowWord();
        if (word) co_await WaitForSeconds(WordsShowSeconds);
        // Nothing to show: look again later instead of spinning.
        if (!picture && !word) co_await WaitForSeconds(ImgShowSeconds);
    }
}

bool LobbyAdPanel::ShowImage() {
    auto ads = Store::Root().GetArray("resource.lobbyAds");
    if (!ads || ads->Empty()) return false;
    SetActive(WordParent, false);
    RawImage* image = ImgParent.Get();
    if (image) image->GetNode().SetActive(true);
    int& index = ImageIndex();
    // The list may have changed length since the last call, so the shared position is checked
    // before use. With three pictures a stored 3 wraps to 0, shows the first and leaves 1 for the
    // next panel that asks.
    if (index >= static_cast<int>(ads->Count()) || index < 0) index = 0;
    const Value url = ads->At(static_cast<std::size_t>(index++));
    if (image && url.IsString()) GameHelper::SetTexture(image, url.AsString());
    return true;
}

bool LobbyAdPanel::ShowWord() {
    if (Words.empty()) return false;
    SetActive(WordParent, true);
    if (RawImage* image = ImgParent.Get()) image->GetNode().SetActive(false);
    ++wordIndex;
    if (wordIndex >= static_cast<int>(Words.size()) || wordIndex < 0) wordIndex = 0;
    SetText(Word, Words[static_cast<std::size_t>(wordIndex)]);
    return true;
}

// wordIndex is left out, since Start draws a new one.
void LobbyAdPanel::VisitFields(FieldVisitor& v) {
    v.Field("WordParent", WordParent);
    v.Field("Word", Word);
    v.Field("ImgParent", ImgParent);
    v.Field("Words", Words);
    v.Field("ImgShowSeconds", ImgShowSeconds);
    v.Field("WordsShowSeconds", WordsShowSeconds);
}

// A world torn down without disabling its nodes still drops the store registrations.
LobbyBoxInfo::~LobbyBoxInfo() { Store::Root().Unregister(this); }

}  // namespace dova
