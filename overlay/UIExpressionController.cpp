/*
 * Queues reported emotes by target seat and plays them with animated copies of a template.
 * onSendEmoji puts an event into datas_, Update calls CheckList for the four seats, and
 * PlayAnimation makes the copy and starts one task for the clip and one for the sound. playing_ is
 * the lock of a seat: CheckList sets it, and the end of play, a drop or OnDisable clears it. The
 * lock belongs to the target, so one sender can have emotes running at several seats.
 */
#include "overlay/UIExpressionController.h"

#include <algorithm>

#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/audio/AudioManager.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIImage.h"
#include "json/JsonLite.h"
#include "ui/GameHelper.h"

namespace dova {

namespace {

// One kind: its clip name without suffix, and the landing offsets indexed by target seat, not by
// sender. With fly false the copy is put at the landing point at once.
struct Row {
    const char* kind;
    const char* base;
    int suffix;  // 0 none, 1 always "1", 2 by seat
    std::array<Vec2, 4> offsets;
    bool fly;
};

const std::array<Row, 8>& Table() {
    static const std::array<Row, 8> rows{{
        {"pig", "qg", 2, {{{0, 100}, {0, 100}, {0, 20}, {0, 100}}}, true},
        {"duck", "cy", 2, {{{100, 170}, {-100, 100}, {-260, 20}, {100, 100}}}, false},
        {"flower", "xh", 1, {{{0, 0}, {0, 0}, {0, 0}, {0, 0}}}, true},
        {"block", "bz", 2, {{{50, 50}, {-50, 50}, {-80, 20}, {50, 50}}}, true},
        {"fight", "jy", 2, {{{120, 60}, {-120, 60}, {-120, -80}, {120, 60}}}, false},
        {"broom", "szmy", 0, {{{0, 30}, {0, 30}, {0, 0}, {0, 30}}}, false},
        {"gun", "sq", 2, {{{150, -20}, {-150, -20}, {-170, -40}, {150, -20}}}, true},
        {"god", "cs", 0, {{{0, 30}, {0, 30}, {0, 0}, {0, 30}}}, false},
    }};
    return rows;
}

bool InSeats(int seat) { return seat >= 0 && seat < 4; }

}  // namespace

const std::vector<std::string>& UIExpressionController::Kinds() {
    static const std::vector<std::string> kinds = [] {
        std::vector<std::string> k;
        for (const Row& row : Table()) k.emplace_back(row.kind);
        return k;
    }();
    return kinds;
}

std::optional<UIExpressionController::Look> UIExpressionController::LookOf(const std::string& kind, int target) {
    if (!InSeats(target)) return std::nullopt;
    // For example, gun at target 2 gives sq1, offset (-170, -40) and fly; at target 3 it gives sq2
    // with (150, -20). The kind broom is szmy at all four seats.
    for (const Row& row : Table()) {
        if (kind != row.kind) continue;
        Look look;
        look.animation = row.base;
        if (row.suffix == 1) look.animation += "1";
        if (row.suffix == 2) look.animation += (target == 1 || target == 2) ? "1" : "2";
        look.offset = row.offsets[static_cast<std::size_t>(target)];
        look.fly = row.fly;
        return look;
    }
    return std::nullopt;
}

void UIExpressionController::onSendEmoji(const Value& e) {
    // A missing seat reads as -1 and is dropped like an unseated one.
    const int source = JsonUtil::GetInt(e, "source", -1);
    const int target = JsonUtil::GetInt(e, "target", -1);
    // Unseated players arrive as -1: such an emote has nowhere to go.
    if (!InSeats(source) || !InSeats(target)) {
        Log::Warning("emote dropped: seats outside the table in " + JsonLite::SerializeObject(e));
        return;
    }
    datas_[static_cast<std::size_t>(target)].push_back(e);
}

std::size_t UIExpressionController::Queued(int index) const {
    return InSeats(index) ? datas_[static_cast<std::size_t>(index)].size() : 0;
}

bool UIExpressionController::Playing(int index) const {
    return InSeats(index) && playing_[static_cast<std::size_t>(index)];
}

void UIExpressionController::CheckList(int index) {
    if (!InSeats(index)) return;
    const auto i = static_cast<std::size_t>(index);
    if (datas_[i].empty() || playing_[i]) return;
    // Set before PlayAnimation because a drop in there clears it; set afterwards, a dropped emote
    // would leave its seat blocked.
    playing_[i] = true;
    Value data = datas_[i].front();
    datas_[i].pop_front();
    PlayAnimation(data);
}

void UIExpressionController::PlayAnimation(const Value& data) {
    const std::string type = JsonUtil::GetString(data, "type").value_or("");
    const int source = JsonUtil::GetInt(data, "source", -1);
    const int target = JsonUtil::GetInt(data, "target", -1);
    // Frees the seat that CheckList has just locked, so the next queued emote gets its turn at a
    // later CheckList.
    auto drop = [&](const char* why) {
        Log::Warning(std::string("emote dropped: ") + why + " in " + JsonLite::SerializeObject(data));
        if (InSeats(target)) playing_[static_cast<std::size_t>(target)] = false;
    };
    const std::optional<Look> look = LookOf(type, target);
    if (!look) return drop("an unknown kind");
    if (!InSeats(source)) return drop("a seat outside the table");
    Node* from = Targets[static_cast<std::size_t>(source)].Get();
    Node* to = Targets[static_cast<std::size_t>(target)].Get();
    Node* container = Container.Get();
    SkeletonAnimation* templ = Template.Get();
    if (!from || !to || !container || !templ) return drop("no anchor");

    Node* copy = Node::Instantiate(templ->GetNode(), container);
    if (!copy) return drop("no copy");
    copy->SetPosition(from->Position());
    copy->SetLocalScale({1.5f, 1.5f, 1.5f});
    copy->SetActive(true);
    if (Node* icon = copy->Find("Icon"))
        if (auto* image = icon->GetComponent<UIImage>()) (void)GameHelper::SetSprite(image, "ExpressionAtlas", type, false);
    // Kept so that OnDisable can destroy copies whose tasks never reach their end.
    copies_.emplace_back(copy);

    // The start was set in world space, but the landing is in the container's local space, as
    // LocalMove and SetLocalPosition need; the offset is added after the conversion and so is in
    // container units.
    Vec3 landing = container->WorldToLocal().MultiplyPoint(to->Position());
    landing.x += look->offset.x;
    landing.y += look->offset.y;
    (void)StartTask(playAnimationSound(type));
    (void)StartTask(play(target, landing, NodeHandle(copy), look->animation, look->fly));
}

// Takes a handle, not a pointer, and resolves it again after the wait, as the copy may be
// destroyed meanwhile. The clip's length alone sets the duration; with no player or clip it is 0
// and the copy goes at once.
Task UIExpressionController::play(int target, Vec3 landing, NodeHandle copy, std::string animation, bool fly) {
    Node* node = copy.Get();
    SkeletonAnimation* player = node ? node->GetComponent<SkeletonAnimation>() : nullptr;
    double seconds = 0;
    if (player) {
        (void)player->Play(animation, false);
        if (const AnimationClip* clip = player->FindClip(animation)) seconds = std::max(0.0f, clip->length);
    }
    if (node) {
        if (fly)
            Tweens::LocalMove(*node, landing, 0.7f)->SetDelay(0.3f).SetEase(Ease::Linear);
        else
            node->SetLocalPosition(landing);
    }
    if (seconds > 0) co_await WaitForSeconds(seconds);
    Node::Destroy(copy.Get());
    playing_[static_cast<std::size_t>(target)] = false;
}

Task UIExpressionController::playAnimationSound(std::string type) {
    // A flight has a 0.3 s delay and takes 0.7 s, so the flower's sound comes as it lands after 1
    // s.
    if (type == "flower") co_await WaitForSeconds(1);
    (void)AudioManager::Instance().PlayOnce(type, 1);
}

void UIExpressionController::OnEnable() {
    Store::Root().Register(this, "Send.Emoji", [this](Store*, ObserverCallbackEventArgs& e) { onSendEmoji(e.Context); });
}

void UIExpressionController::OnDisable() {
    Store::Root().Unregister(this);
    // The play tasks stop with the node: nothing would free the seats or the copies.
    for (NodeHandle& copy : copies_) Node::Destroy(copy.Get());
    // datas_ is left alone, so emotes still queued can play once the component is enabled again.
    copies_.clear();
    playing_.fill(false);
}

void UIExpressionController::Update(const FrameTime&) {
    // Finished copies are destroyed in play; their dead handles are removed here, or the list
    // would keep growing.
    std::erase_if(copies_, [](const NodeHandle& h) { return !h.IsAlive(); });
    for (int i = 0; i < 4; ++i) CheckList(i);
}

void UIExpressionController::VisitFields(FieldVisitor& v) {
    for (std::size_t i = 0; i < 4; ++i) v.Field("Target" + std::to_string(i), Targets[i]);
    v.Field("Template", Template);
    v.Field("Container", Container);
}

}  // namespace dova
