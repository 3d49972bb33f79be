#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/runtime/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Handle.h"
#include "json/JsonValue.h"

namespace dova {

class UIImage;

/// One effect library a seat's effect player is bound to before it plays: the clips (the
/// skeleton) and what they show (captions, caption set, flash colour: the material).
struct SkeletalAnimationAssetData {
    std::vector<AnimationClip> clips;
    std::vector<AnimationCaption> captions;
    std::string captionSet;
    Color color = Color(1, 1, 0.85f, 0.55f);
    void VisitFields(FieldVisitor& v) {
        v.List("clips", clips);
        v.List("captions", captions);
        v.Field("captionSet", captionSet);
        v.Field("color", color);
    }
};

/// The overlay's effect layer: the pung, kong and win effects of each seat with their sounds,
/// the hand-pattern effects, the flower replacement, the outcomes of one discard won by several
/// seats, the gun shot at a seat, the table-wide effect of win type 407 and the win-order
/// badges. It decides nothing about when an effect is due; each effect is its own task whose
/// only timing is the length of its clip (a missing clip lasts 0 s).
class UIEffectController : public Component {
public:
    ComponentRef<SkeletonAnimation> SDJG;
    std::array<ComponentRef<SkeletonAnimation>, 4> BulletHole;
    std::array<ComponentRef<SkeletonAnimation>, 4> Effect;
    std::array<NodeHandle, 4> HuIcons;
    std::array<ComponentRef<UIImage>, 4> HuOrders;
    std::array<NodeHandle, 4> GuaFeng;
    NodeHandle XiaYu;
    /// Effect libraries by slot; slots 1, 2, 3 and 5 are used.
    std::vector<SkeletalAnimationAssetData> Datas;

    using Done = std::function<void()>;

    void SetHuOrder(int index, int order);
    void ShowMeldEffectByPlayer(const Value& player) { ShowMeldEffect(player, {}); }
    void ShowMeldEffect(const Value& player, Done done);
    void ShowHuTypeEffect(int index, bool isZimo, bool hasCardType, const std::vector<int>& types,
                          Done done);
    void ShowBuHua(int index, Done done = {});
    void ShowLoseEffect(int index, int typeCode, Done done = {});
    void ShowEffect(int index, const std::string& animationName, int assetIndex, Done done = {});
    void ShowShootEffect(int index);
    void ShowSDJG();

    /// The multi-win outcome clip of a lose-effect kind (1 to 4); empty for any other kind.
    [[nodiscard]] static std::string LoseEffectName(int typeCode);
    /// Seconds a clip of a library lasts; 0 when the library or the clip does not exist.
    [[nodiscard]] float ClipLength(int assetIndex, const std::string& animationName) const;

    void VisitFields(FieldVisitor& visitor) override;

private:
    Task ToShowEffect(int index, std::string animationName, int assetIndex, Done done);
    Task PlayOnce(ComponentRef<SkeletonAnimation> graphic, std::string animationName);
    [[nodiscard]] SkeletonAnimation* EffectAt(int index) const;
};

}  // namespace dova
