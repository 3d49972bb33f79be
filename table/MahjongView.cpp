/*
 * Keeps one model child under the tile's node and turns that child between poses, at once or by
 * tween. SetMahjongView rebuilds the model when the face changes and then applies the pose; a
 * rebuild ends in AttachModel, which renews the handles and the mesh list that tinting writes to.
 * Both pose paths store state_ first, so Width and Height already follow the new pose while a turn
 * is still running.
 */
#include "table/MahjongView.h"

#include "engine/scene/Node.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "table/MahjongCreater.h"

namespace dova {

void MahjongView::StopTweens(const void* target) {
    World* world = World::Current();
    if (world && world->Tweens().IsTweening(target, true)) world->Tweens().Kill(target);
}

float MahjongView::Width() const {
    return state_ == MjState::HorizontalFront || state_ == MjState::HorizontalBack ? kLength
                                                                                    : kWidth;
}

float MahjongView::Height() const {
    return state_ == MjState::HorizontalFront || state_ == MjState::HorizontalBack ? kWidth
                                                                                    : kLength;
}

// Leaves both outputs untouched for a value outside the five poses, so callers check the range
// first.
void MahjongView::PoseOf(MjState state, Vec3& position, Vec3& rotation) const {
    switch (state) {
        case MjState::Stand: position = StandPosition; rotation = StandRotation; break;
        case MjState::Front: position = FrontPosition; rotation = FrontRotation; break;
        case MjState::Back: position = BackPosition; rotation = BackRotation; break;
        case MjState::HorizontalFront:
            position = HorizontalFrontPosition;
            rotation = HorizontalFrontRotation;
            break;
        case MjState::HorizontalBack:
            position = HorizontalBackPosition;
            rotation = HorizontalBackRotationn;
            break;
        default: break;
    }
}

MahjongView& MahjongView::SetMahjongState(MjState state) {
    state_ = state;
    if (state < MjState::Stand || state > MjState::HorizontalBack) return *this;
    if (Node* model = MeshTrans()) {
        Vec3 position, rotation;
        PoseOf(state, position, rotation);
        model->SetLocalPosition(position);
        model->SetLocalEulerAngles(rotation);
    }
    return *this;
}

TweenPtr MahjongView::SwitchState(MjState newState, float duration) {
    if (newState == state_) return nullptr;
    state_ = newState;
    Node* model = MeshTrans();
    if (!model) return nullptr;
    // A turn still running would keep writing to the model and pull it off the new pose, so it is
    // stopped before the jump or the new tweens.
    StopTweens(model);
    if (newState == MjState::HorizontalFront || newState == MjState::HorizontalBack) {
        SetMahjongState(newState);
        return nullptr;
    }
    if (newState < MjState::Stand || newState > MjState::Back) return nullptr;
    Vec3 position, rotation;
    PoseOf(newState, position, rotation);
    Tweens::LocalMove(*model, position, duration * 0.66f)->SetEase(Ease::Linear);
    auto turn = Tweens::LocalRotate(*model, rotation, duration);
    turn->SetEase(Ease::Linear);
    // The rotation is the longer tween, so its end marks the end of the whole move: with 0.15 s
    // the position arrives after 0.099 s.
    return turn;
}

MahjongView& MahjongView::SetMahjongView(CardPtr card, MjState state) {
    if (data_ && card && data_->Id() == card->Id()) return SetMahjongState(state);
    // A null on either side forces a rebuild, as there are no two codes to compare. A new id with
    // the same code only swaps data_.
    bool rebuild = !data_ || !card || data_->Code() != card->Code();
    data_ = std::move(card);
    if (rebuild) RebuildView();
    return SetMahjongState(state);
}

void MahjongView::RebuildView() {
    if (Node* old = MeshTrans()) Node::Destroy(old);
    mahjongMesh_.Reset();
    mahjongPointMesh_.Reset();
    Node* model = MahjongCreater::CreateMahjongModel(data_, &GetNode());
    AttachModel(model);
}

void MahjongView::AttachModel(Node* model) {
    // A new model has no mesh copies of its own yet, so the next SetColor must copy again before
    // it writes.
    ownMeshes_ = false;
    mahjongMesh_ = NodeHandle(model);
    mahjongPointMesh_ = NodeHandle(model && model->ChildCount() > 0 ? model->Child(0) : nullptr);
    InitMeshFilters();
}

// Holds raw pointers to meshes the renderers own, so it has to run again whenever a model is
// attached or a mesh is replaced.
void MahjongView::InitMeshFilters() {
    meshFilter_.clear();
    if (Node* model = MeshTrans())
        if (auto* r = model->GetComponent<MeshRenderer>(); r && r->GetMesh())
            meshFilter_.push_back(r->GetMesh());
    if (Node* face = MahjongPointMesh())
        if (auto* r = face->GetComponent<MeshRenderer>(); r && r->GetMesh())
            meshFilter_.push_back(r->GetMesh());
}

void MahjongView::SetColor(Color color) {
    // The list is rebuilt when the model changes, so its meshes are the living model's.
    if (!MeshTrans()) return;
    // Writing into a shared mesh would colour the other tiles that use it. After the copy the list
    // still points at the replaced meshes, so it is refreshed before the colour is written.
    if (!ownMeshes_) {
        for (Node* n : {MeshTrans(), MahjongPointMesh()})
            if (auto* r = n ? n->GetComponent<MeshRenderer>() : nullptr; r && r->GetMesh())
                r->SetMesh(std::make_shared<Mesh>(*r->GetMesh()));
        ownMeshes_ = true;
        InitMeshFilters();
    }
    for (Mesh* mesh : meshFilter_) mesh->SetColor(color);
}

void MahjongView::MarkMahjong(bool isMark) {
    SetColor(isMark ? Color{1, 1, 0, 1} : Color::White());
}

void MahjongView::SetIsDisable(bool disable) {
    isDisable_ = disable;
    SetColor(disable ? Color{0.5f, 0.5f, 0.5f, 1} : Color::White());
}

// With several flags set in one frame, each later switch stops the turn before it, so the tile
// ends in the last flag's pose.
void MahjongView::Update(const FrameTime&) {
    if (Back) {
        Back = false;
        SwitchState(MjState::Back, 0.15f);
    }
    if (Stand) {
        Stand = false;
        SwitchState(MjState::Stand, 0.15f);
    }
    if (Front) {
        Front = false;
        SwitchState(MjState::Front, 0.15f);
    }
}

void MahjongView::VisitFields(FieldVisitor& v) {
    v.Field("StandPosition", StandPosition);
    v.Field("FrontPosition", FrontPosition);
    v.Field("BackPosition", BackPosition);
    v.Field("HorizontalFrontPosition", HorizontalFrontPosition);
    v.Field("HorizontalBackPosition", HorizontalBackPosition);
    v.Field("StandRotation", StandRotation);
    v.Field("FrontRotation", FrontRotation);
    v.Field("BackRotation", BackRotation);
    v.Field("HorizontalFrontRotation", HorizontalFrontRotation);
    v.Field("HorizontalBackRotationn", HorizontalBackRotationn);
    v.Field("Back", Back);
    v.Field("Stand", Stand);
    v.Field("Front", Front);
}

}  // namespace dova
