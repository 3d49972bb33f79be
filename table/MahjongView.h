#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "rules/Card.h"
#include "table/MjState.h"

namespace dova {

class Mesh;

/// One tile on the 3D table: the tile value it shows, one model child drawing its face and body,
/// and its pose. The pose is applied to the model child only, so callers move the tile's own node
/// freely while the pose turns underneath.
class MahjongView : public Component {
public:
    static constexpr float kWidth = 0.028f;
    static constexpr float kLength = 0.038f;
    static constexpr float kThickness = 0.02f;

    Vec3 StandPosition{0, 0.01f, 0};
    Vec3 FrontPosition{0, 0, 0};
    Vec3 BackPosition{0, 0, 0};
    Vec3 HorizontalFrontPosition{0, 0, 0};
    Vec3 HorizontalBackPosition{0, 0, 0};
    Vec3 StandRotation{0, 0, 90};
    Vec3 FrontRotation{-90, 0, 90};
    Vec3 BackRotation{90, 0, 90};
    Vec3 HorizontalFrontRotation{-90, 0, 0};
    Vec3 HorizontalBackRotationn{90, 0, 0};

    /// Request flags, honoured once per frame in the order Back, Stand, Front (0.15 s turn).
    bool Back = false;
    bool Stand = false;
    bool Front = false;

    /// The model child, or null.
    [[nodiscard]] Node* MeshTrans() const { return mahjongMesh_.Get(); }
    /// The model's face layer (its first child), or null.
    [[nodiscard]] Node* MahjongPointMesh() const { return mahjongPointMesh_.Get(); }
    [[nodiscard]] float Width() const;
    [[nodiscard]] float Height() const;
    [[nodiscard]] int Id() const { return data_ ? data_->Id() : 0; }
    [[nodiscard]] int Code() const { return data_ ? data_->Code() : 0; }
    [[nodiscard]] MjState CurrentViewState() const { return state_; }
    void SetCurrentViewState(MjState state) { state_ = state; }
    [[nodiscard]] const CardPtr& Data() const { return data_; }
    void SetData(CardPtr card) { data_ = std::move(card); }
    [[nodiscard]] bool IsDisable() const { return isDisable_; }
    void SetIsDisable(bool disable);

    /// Applies a pose at once (poses 1 to 5); other values are only stored.
    MahjongView& SetMahjongState(MjState state);
    /// Turns to a pose: position over 0.66 x duration, rotation over duration (linear); the
    /// horizontal poses jump. Null when already in that pose or when it jumped.
    TweenPtr SwitchState(MjState newState, float duration);
    /// Shows another tile: same id only re-poses; same face keeps the model; else rebuilds it.
    MahjongView& SetMahjongView(CardPtr card, MjState state);
    MahjongView& SetMahjongView(CardPtr card) { return SetMahjongView(std::move(card), state_); }
    /// Rebuilds the model child for the current tile.
    void RebuildView();
    void InitMeshFilters();
    /// Writes the colour into every vertex colour of the tile's own meshes.
    void SetColor(Color color);
    void MarkMahjong(bool isMark);

    /// Stops every tween of a node (a cheap look first: most tiles have none running).
    static void StopTweens(const void* target);

    /// The model and face layer, set by the creater.
    void AttachModel(Node* model);
    /// The meshes a tint writes to.
    [[nodiscard]] const std::vector<Mesh*>& MeshFilter() const { return meshFilter_; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Update(const FrameTime& time) override;

private:
    void PoseOf(MjState state, Vec3& position, Vec3& rotation) const;

    NodeHandle mahjongMesh_;
    NodeHandle mahjongPointMesh_;
    MjState state_ = MjState::NotInit;
    CardPtr data_;
    std::vector<Mesh*> meshFilter_;
    bool ownMeshes_ = false;  // copies share their template's meshes until the first tint
    bool isDisable_ = false;
};

}  // namespace dova
