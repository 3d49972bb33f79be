#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "core/GameToastData.h"
#include "ui/NodeEntry.h"

namespace dova {

class UIGameToast;

/// How earlier toasts make room for a new one.
enum class ToastOffsetType { Origin = 0, Up = 1, Down = 2 };

/// A stack of toasts placed in a scene or window: it takes the toasts of its `Type` ("" takes
/// every toast), queues them and shows them one by one, sliding the earlier ones away.
class UIGameToastController : public Component {
public:
    ToastOffsetType OffsetType = ToastOffsetType::Down;
    std::string Type;
    int Offset = 50;
    /// Life time of toasts that bring none.
    float Duration = 1;
    bool IsFadeOut = true;
    /// Element 0: the toast with a title line; element 1: the toast without.
    std::vector<NodeEntry> Templates;

    /// Hands the toast to every active stack whose type is "" or the toast's type.
    static void AddToast(const GameToastDataPtr& data);
    /// The active stacks, in the order they became active.
    static std::vector<UIGameToastController*> Active();

    /// The shown toasts under this stack, oldest first.
    std::vector<UIGameToast*> ActiveToasts() const;
    std::size_t QueuedCount() const { return _toastDatas.size(); }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Task PopTask();
    UIGameToast* CreateToast(const GameToastDataPtr& data);

    static constexpr float _moveDuration = 0.5f;
    std::deque<GameToastDataPtr> _toastDatas;
    bool _isTweening = false;
};

}  // namespace dova
