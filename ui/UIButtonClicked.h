#pragma once

#include <functional>
#include <string>

#include "engine/input/PointerEvents.h"
#include "engine/math/Vector.h"
#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"

namespace dova {

class Selectable;

/// Relays pointer events of one node to plain callbacks (each gets the node).
class EventTriggerListener : public Component,
                             public IPointerDownHandler,
                             public IPointerUpHandler,
                             public IPointerClickHandler,
                             public IEndDragHandler {
public:
    using Callback = std::function<void(Node*)>;
    Callback onClick, onDown, onEnter, onExit, onUp, onSelect, onUpdateSelect, onEndDrag;

    /// The node's listener, added when it has none.
    static EventTriggerListener* Get(Node& node);

    void OnPointerDown(PointerEventData&) override;
    void OnPointerUp(PointerEventData&) override;
    void OnPointerClick(PointerEventData&) override;
    void OnEndDrag(PointerEventData&) override;
};

/// The standard button behaviour: a press-and-release scale, a click sound, a cool-down after
/// each click, and an optional store action named in the template.
class UIButtonClicked : public Component {
public:
    float CD = 1;
    bool PlaySound = true;
    std::string SoundName = "ButtonClick";
    bool PlayAnim = true;
    bool Do = false;
    std::string DoRoute;
    /// JSON text of the action's argument; empty for none.
    std::string DoData;
    Event<> OnClick;
    std::function<void()> PointDown;
    std::function<void()> PointUp;
    Vec3 scaleAnim{1.1f, 1.1f, 1.1f};

    void OnPointDown(Node* node);
    void OnPointUp(Node* node);
    void OnClicked(Node* node);
    bool CoolingDown() const { return isClicked; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Update(const FrameTime& time) override;

private:
    Selectable* selectable = nullptr;
    EventTriggerListener* trigger = nullptr;
    bool isClicked = false;
    float time = 0;
};

}  // namespace dova
