/*
 * Turns a player's meld or win, passed in as JSON, into sounds and skeleton animations at that
 * player's seat. ShowMeldEffect sorts by type code: pungs and kongs go straight to ShowEffect,
 * while wins go through ShowHuTypeEffect, whose callback then starts the hand-pattern clip.
 * ShowEffect starts the task ToShowEffect, which binds one entry of Datas to the seat's player,
 * plays the clip and calls done after its length. A seat has a single player, so clips that must
 * both be seen are chained through done rather than started together.
 */
#include "overlay/UIEffectController.h"

#include <algorithm>

#include "board/BoardInfo.h"
#include "core/JsonUtil.h"
#include "engine/audio/AudioManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/UIImage.h"
#include "ui/GameHelper.h"

namespace dova {

namespace {

void Sound(const char* name) { (void)AudioManager::Instance().PlayOnce(name, 1); }

bool Has(const std::vector<int>& codes, int code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

void SetShown(const NodeHandle& handle, bool shown) {
    if (Node* n = handle.Get()) n->SetActive(shown);
}

}  // namespace

SkeletonAnimation* UIEffectController::EffectAt(int index) const {
    if (index < 0 || index >= 4) return nullptr;
    return Effect[static_cast<std::size_t>(index)].Get();
}

// Order 0 hides the badge and leaves its sprite as it was; order 2 shows it with the sprite
// winOrder2.
void UIEffectController::SetHuOrder(int index, int order) {
    if (index < 0 || index >= 4) return;
    const auto i = static_cast<std::size_t>(index);
    SetShown(HuIcons[i], order != 0);
    if (order != 0)
        if (UIImage* image = HuOrders[i].Get())
            (void)GameHelper::SetSprite(image, "ResultAtlas", "winOrder" + std::to_string(order), false);
}

std::string UIEffectController::LoseEffectName(int typeCode) {
    switch (typeCode) {
        case 1: return "YiPaoShuangXiang";
        case 2: return "YiGangDuoQiang";
        case 3: return "HuJiaoZhuanYi";
        case 4: return "GangShangHua";
        default: return {};
    }
}

float UIEffectController::ClipLength(int assetIndex, const std::string& animationName) const {
    if (assetIndex < 0 || assetIndex >= static_cast<int>(Datas.size())) return 0;
    // The clamp matches the one in ToShowEffect, so this is also how long that task waits before
    // it calls done.
    for (const AnimationClip& clip : Datas[static_cast<std::size_t>(assetIndex)].clips)
        if (clip.name == animationName) return std::max(0.0f, clip.length);
    return 0;
}

void UIEffectController::ShowBuHua(int index, Done done) { ShowEffect(index, "BuHua", 5, std::move(done)); }

void UIEffectController::ShowLoseEffect(int index, int typeCode, Done done) {
    const std::string name = LoseEffectName(typeCode);
    // An unknown kind ends here: nothing plays and done is not called.
    if (name.empty()) return;
    ShowEffect(index, name, 1, std::move(done));
}

void UIEffectController::ShowEffect(int index, const std::string& animationName, int assetIndex, Done done) {
    if (!EffectAt(index)) return;
    (void)StartTask(ToShowEffect(index, animationName, assetIndex, std::move(done)));
}

// The name and callback are taken by value because the coroutine can outlive the call that started
// it. Nothing here cancels an earlier task of the same seat, so a replaced clip's done still runs
// once its own length has passed.
Task UIEffectController::ToShowEffect(int index, std::string animationName, int assetIndex, Done done) {
    SkeletonAnimation* player = EffectAt(index);
    if (!player) co_return;
    // Re-binding discards whatever the seat played before.
    if (assetIndex >= 0 && assetIndex < static_cast<int>(Datas.size())) {
        const SkeletalAnimationAssetData& data = Datas[static_cast<std::size_t>(assetIndex)];
        player->clips = data.clips;
        player->captions = data.captions;
        player->captionSet = data.captionSet;
        player->color = data.color;
    } else {
        // An index outside Datas leaves the player without clips, so the lookup below finds none,
        // the length is 0 and done runs without a wait.
        player->clips.clear();
        player->captions.clear();
    }
    player->SetToSetupPose();
    player->ClearTracks();
    (void)player->Play(animationName, false);
    const AnimationClip* clip = player->FindClip(animationName);
    const double length = clip ? std::max(0.0f, clip->length) : 0.0;
    if (length > 0) co_await WaitForSeconds(length);
    if (done) done();
}

Task UIEffectController::PlayOnce(ComponentRef<SkeletonAnimation> graphic, std::string animationName) {
    SkeletonAnimation* player = graphic.Get();
    if (!player) co_return;
    player->GetNode().SetActive(true);
    player->SetToSetupPose();
    player->ClearTracks();
    (void)player->Play(animationName, false);
    const AnimationClip* clip = player->FindClip(animationName);
    const double length = clip ? std::max(0.0f, clip->length) : 0.0;
    if (length > 0) co_await WaitForSeconds(length);
    // The handle is resolved again because the component may have been destroyed during the wait.
    if (SkeletonAnimation* still = graphic.Get()) still->GetNode().SetActive(false);
}

void UIEffectController::ShowShootEffect(int index) {
    if (index < 0 || index >= 4) return;
    (void)StartTask(PlayOnce(BulletHole[static_cast<std::size_t>(index)], "dankongDX"));
}

void UIEffectController::ShowSDJG() { (void)StartTask(PlayOnce(SDJG, "sdjgDX")); }

void UIEffectController::ShowMeldEffect(const Value& player, Done done) {
    const int index = JsonUtil::GetInt(player, "index", 0);
    const Value meld = JsonUtil::GetObject(player, "meld");
    const int originIndex = JsonUtil::GetInt(meld, "originIndex", 0);
    const int type = JsonUtil::GetInt(meld, "type", 0);
    const bool xzdd = BoardInfo::GameType().value_or("") == "xzdd";
    // The hundreds digit is the family: 2 pung, 3 kong, 4 win; 301 / 100 gives 3.
    switch (type / 100) {
        case 2:
            if (type == 202) return;
            Sound("Peng");
            if (type == 201) ShowEffect(index, "Peng", 5, std::move(done));
            return;
        case 3:
            if (xzdd) {
                if (type == 301) {
                    // Switching off and on again gives a node still active from an earlier kong a
                    // fresh activation; setting it to true alone would change nothing.
                    SetShown(XiaYu, false);
                    SetShown(XiaYu, true);
                    Sound("Rain");
                } else if (index >= 0 && index < 4) {
                    SetShown(GuaFeng[static_cast<std::size_t>(index)], false);
                    SetShown(GuaFeng[static_cast<std::size_t>(index)], true);
                    Sound("Wind");
                }
            }
            Sound("Gang");
            ShowEffect(index, "Gang", 5, std::move(done));
            return;
        case 4:
            break;
        default:
            return;  // chows and unknown kinds show nothing
    }

    std::vector<int> codes;
    if (JsonArrayPtr types = JsonUtil::GetArray(meld, "types"))
        for (const Value& t : *types) codes.push_back(JsonUtil::ConvertTo<int>(t, 0));
    const bool pure = Has(codes, 515);
    std::string pattern;
    int slot = 0;
    // Picks clip and library together: the qing variant lives in slot 2, the plain one in slot 3.
    // Type 402 with code 519 but not 515 therefore gives QingPeng from slot 2, and without either
    // code PengPenghu from slot 3.
    auto choose = [&](const char* plain, const char* qing, bool useQing) {
        pattern = useQing ? qing : plain;
        slot = useQing ? 2 : 3;
    };
    // In XueZhan only the viewer's own win shows its pattern, except the golden hook.
    const bool chosen = !xzdd || index == BoardInfo::MySeatIndex();
    if (chosen) {
        if (type == 402) {
            choose("PengPenghu", "QingPeng", pure || Has(codes, 519));
        } else if (type == 403) {
            choose("QiDui", "Qing_QiDui", pure);
        } else if (type == 407) {
            // Leaves pattern empty, so this win counts as having no card type and the seat's own
            // win clip still plays beside the table-wide one.
            ShowSDJG();
        } else if (type == 412) {
            choose("JinGouDiao", "Qing_JingGouDiao", pure);
        } else if (pure) {
            pattern = "QingYiSe";
            slot = 3;
        }
    } else if (type == 412) {
        choose("JinGouDiao", "Qing_JingGouDiao", pure);
    }
    const bool hasCardType = !pattern.empty();
    auto alive = AliveToken();
    // Runs when the win clip is over, or at once when ShowHuTypeEffect skips that clip. The token
    // is tested first because the component may be gone by then. The slot also picks the sound.
    Done next = [this, alive, index, pattern, slot, done = std::move(done)]() mutable {
        if (!*alive || pattern.empty()) return;
        Sound(slot == 3 ? "QiDui" : "QingPeng");
        ShowEffect(index, pattern, slot, std::move(done));
    };
    ShowHuTypeEffect(index, originIndex == index, hasCardType, codes, std::move(next));
}

// A self-drawn win plays its clip in full before done starts the pattern. A win on a discard with
// a pattern skips the Hu clip and calls done at once; code 503 overrides that and plays
// QiangGangHu first. Code 501 matters for self-drawn wins alone.
void UIEffectController::ShowHuTypeEffect(int index, bool isZimo, bool hasCardType,
                                          const std::vector<int>& types, Done done) {
    const bool kongFlower = Has(types, 501);
    const bool robbed = Has(types, 503);
    if (isZimo) {
        Sound("Zimo");
        if (kongFlower)
            ShowEffect(index, "GangShangHua", 1, std::move(done));
        else
            ShowEffect(index, "ZiMo", 5, std::move(done));
        return;
    }
    Sound("Hu");
    if (!robbed && hasCardType) {
        if (done) done();
        return;
    }
    ShowEffect(index, robbed ? "QiangGangHu" : "Hu", 5, std::move(done));
}

void UIEffectController::VisitFields(FieldVisitor& v) {
    v.Field("SDJG", SDJG);
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        v.Field("BulletHole" + n, BulletHole[i]);
        v.Field("Effect" + n, Effect[i]);
        v.Field("HuIcon" + n, HuIcons[i]);
        v.Field("HuOrder" + n, HuOrders[i]);
        v.Field("GuaFeng" + n, GuaFeng[i]);
    }
    v.Field("XiaYu", XiaYu);
    v.List("Datas", Datas);
}

}  // namespace dova
