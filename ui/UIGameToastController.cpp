/*
 * Delivers toasts to the enabled stacks and animates them there. Enabled controllers list
 * themselves in one shared vector; AddToast queues the data on each matching one and starts its
 * PopTask unless that is already running. PopTask empties the queue, moves the earlier toasts away
 * and has CreateToast copy a template for the new one. Each toast then ends its own life, so a
 * stack finds the shown ones by looking at its children.
 */
#include "ui/UIGameToastController.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "ui/GameHelper.h"
#include "ui/UIGameToast.h"

namespace dova {

namespace {
// A function-local static is built on first use, so it is ready however early a stack is enabled.
std::vector<UIGameToastController*>& Stacks() {
    static std::vector<UIGameToastController*> stacks;
    return stacks;
}
}  // namespace

void UIGameToastController::AddToast(const GameToastDataPtr& data) {
    if (!data) return;
    // Handles are collected first because starting a task may enable, disable or destroy stacks,
    // which would upset a loop over the live list.
    std::vector<Handle<UIGameToastController>> kept;
    for (auto* stack : Stacks())
        if (stack->Type.empty() || stack->Type == data->Type) kept.emplace_back(stack);
    for (auto& handle : kept) {
        UIGameToastController* stack = handle.Get();
        if (!stack) continue;
        stack->_toastDatas.push_back(data);
        // A running PopTask reaches the new entry through its own loop; a second one would compete
        // for the same queue. On a disabled stack the entry just stays queued.
        if (!stack->_isTweening && stack->IsActiveAndEnabled()) stack->StartTask(stack->PopTask());
    }
}

std::vector<UIGameToastController*> UIGameToastController::Active() {
    return Stacks();
}

std::vector<UIGameToast*> UIGameToastController::ActiveToasts() const {
    std::vector<UIGameToast*> out;
    for (std::size_t i = 0; i < GetNode().ChildCount(); ++i) {
        Node* child = GetNode().Child(i);
        // Skips children already marked for destruction but still attached, which would otherwise
        // take up a place in the stack.
        if (!child->IsAlive() || !child->ActiveSelf()) continue;
        if (auto* toast = child->GetComponent<UIGameToast>()) out.push_back(toast);
    }
    return out;
}

// Just the Origin branch suspends, waiting until the previous toast is gone. Up and Down work
// through the whole queue without waiting a frame.
Task UIGameToastController::PopTask() {
    _isTweening = true;
    while (!_toastDatas.empty()) {
        GameToastDataPtr data = _toastDatas.front();
        _toastDatas.pop_front();
        float o = OffsetType == ToastOffsetType::Up ? static_cast<float>(Offset)
                                                    : -static_cast<float>(Offset);
        if (OffsetType == ToastOffsetType::Origin) {
            while (!ActiveToasts().empty()) co_await WaitForFrames(1);
            CreateToast(data);
            continue;
        }
        // Taken before the new toast is created, so the list holds the earlier ones alone.
        auto toasts = ActiveToasts();
        std::size_t n = toasts.size();
        if (n == 0) {
            CreateToast(data);
            continue;
        }
        for (std::size_t k = 0; k < n; ++k) {
            Node& node = toasts[k]->GetNode();
            Tweens::Kill(&node);
            // The oldest goes furthest. With Offset 50, Down and three toasts, o is -50 and they
            // move to -150, -100 and -50, while the new one starts at +50 and slides to 0. Targets
            // are absolute, so a move cut short by Kill leaves no error behind.
            Tweens::LocalMove(node, {0, o * static_cast<float>(n - k), 0}, _moveDuration)
                ->SetEase(Ease::Linear);
        }
        if (UIGameToast* toast = CreateToast(data)) {
            Node& node = toast->GetNode();
            node.SetLocalPosition({0, -o, 0});
            Tweens::LocalMove(node, {0, 0, 0}, _moveDuration)->SetEase(Ease::Linear);
        }
    }
    _isTweening = false;
}

// Returns null when the template or its UIGameToast is missing; PopTask has already taken the data
// off the queue, so that toast is dropped.
UIGameToast* UIGameToastController::CreateToast(const GameToastDataPtr& data) {
    if (!data) return nullptr;
    bool titled = !data->Title.empty();
    std::size_t index = titled ? 0 : 1;
    Node* source = index < Templates.size() ? Templates[index].node.Get() : nullptr;
    if (!source) return nullptr;
    Node* copy = GameHelper::CreateChild(GetNode(), *source);
    // Has to come before SetData, which works out the fade time from LifeTime.
    if (data->LifeTime <= 0) data->LifeTime = Duration;
    auto* toast = copy->GetComponent<UIGameToast>();
    if (!toast) return nullptr;
    if (titled)
        toast->SetDataWithTitle(data, IsFadeOut);
    else
        toast->SetData(data, IsFadeOut);
    return toast;
}

void UIGameToastController::OnEnable() {
    Stacks().push_back(this);
}

void UIGameToastController::OnDisable() {
    auto& list = Stacks();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    _isTweening = false;  // the task stops with the component
}

void UIGameToastController::VisitFields(FieldVisitor& v) {
    v.Field("OffsetType", OffsetType);
    v.Field("Type", Type);
    v.Field("Offset", Offset);
    v.Field("Duration", Duration);
    v.Field("IsFadeOut", IsFadeOut);
    v.List("Templates", Templates);
}

}  // namespace dova
