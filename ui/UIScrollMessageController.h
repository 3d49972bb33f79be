#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace dova {

class CanvasGroup;
class RectTransform;
class Text;

/// One broadcast as a strip keeps it. Records with equal text count as the same broadcast.
struct GameBroadcastData {
    std::string Text;
    std::string Type;
    /// Runs left; negative repeats without end.
    int Times = 1;
    double Duration = 0;

    int Speed() const { return speed_; }
    /// Values below 1 store 120.
    void SetSpeed(int speed) { speed_ = speed < 1 ? 120 : speed; }

private:
    int speed_ = 30;
};

using GameBroadcastDataPtr = std::shared_ptr<GameBroadcastData>;

/// A message strip inside a window or scene: it takes the server broadcasts whose type equals
/// its `ID` exactly ("" takes every type); broadcasts that arrive while no matching strip is
/// open wait for one.
class UIScrollMessageController : public Component {
public:
    enum class PlayType { Horizontal = 0, Vertical = 1 };

    std::string ID;
    PlayType Type = PlayType::Horizontal;
    ComponentRef<CanvasGroup> BG;
    ComponentRef<Text> MessageText;
    ComponentRef<RectTransform> Container;
    float Delay = 3;

    static void AddMessage(const GameBroadcastDataPtr& data);
    /// Hands waiting broadcasts to the active strips.
    static void LoadMessage();
    static void ClearMessage();
    /// Broadcasts not yet handed to a strip.
    static std::size_t WaitingCount();

    Vec3 StartPosition() const;
    const std::deque<GameBroadcastDataPtr>& Queue() const { return _broadcast; }
    bool IsShowing() const { return _isShowing; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;
    void Update(const FrameTime& time) override;

private:
    void Enqueue(const GameBroadcastDataPtr& data);
    Task ShowTask(GameBroadcastDataPtr m);

    std::deque<GameBroadcastDataPtr> _broadcast;
    bool _isShowing = false;
};

}  // namespace dova
