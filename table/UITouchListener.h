#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Handle.h"

namespace dova {

class Camera;
class Node;
class SelectCard;
class SelectObjectListener;

/// Reads the pointer for the viewing player's hand (it sits beside `SelectObjectListener` on the
/// hand node): picks tiles by ray cast from the hand camera, raises the picked tile, discards it
/// when it is dragged past the discard line or tapped a second time, and picks up to three tiles
/// of one suit in the exchange of three. Nothing is read while the input gate is shut: a window
/// open, a replay, the seat taken over, the connector not connected, or the hand's input off.
class UITouchListener : public Component {
public:
    ComponentRef<Camera> TargetCamera;
    /// The discard line in screen pixels from the bottom; 17 % of the screen height at start.
    int OutLine = 0;
    float OffsetX = 0;
    float OffsetY = 0;
    float OffsetZ = 2;

    /// The listener running now, or null.
    static UITouchListener* Current();

    /// Every condition of the input gate holds.
    [[nodiscard]] bool InputFlag() const;
    [[nodiscard]] const std::vector<SelectCard*>& Picks() const { return picks_; }
    [[nodiscard]] SelectCard* Dragged() const { return dragged_; }
    /// Replaces the pick list and raises exactly those tiles.
    void SelectCards(const std::vector<SelectCard*>& selected);
    /// Lowers every tile and empties the pick list.
    void UnselectCards();

    /// The camera the rays start from: the field, else the camera drawing the hand's layer.
    Camera* PickCamera();
    /// No tile of the hand (nor the hand itself) is moving: where a tile is now, it stays.
    [[nodiscard]] bool HandAtRest() const;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void Start() override;
    void Update(const FrameTime& time) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnButtonDown(Vec2 position);
    void OnButtonPress(Vec2 position);
    void OnButtonUp();
    void BuildSelectList(Node* firstHit, Node* currentHit);
    void ApplyPicks();
    void Decide(SelectCard* tile, bool picked);
    Node* Cast(Vec2 position, bool* hitOther);
    void Drag(Vec2 position);
    void EndDrag(bool out);
    void ResetPointer();
    SelectObjectListener* Listener() const;
    void Announce();

    std::vector<SelectCard*> picks_;
    NodeHandle firstHit_;
    NodeHandle lastHit_;
    SelectCard* dragged_ = nullptr;
    NodeHandle dragCopy_;
    bool down_ = false;
    Vec2 lastPosition_;
    bool isReplay_ = false;
    bool isTakenOver_ = false;
    int networkState_ = 0;
    std::int32_t invokeId_ = 0;
    bool announce_ = false;
    double announcedAt_ = -1;
    int announceCount_ = 0;
};

}  // namespace dova
