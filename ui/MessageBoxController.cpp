/*
 * Turns the store's show and close actions into this controller's own events: closing raises
 * CLOSED at once, while showing goes through a task that may wait.
 */
#include "ui/MessageBoxController.h"

#include "core/Loom.h"
#include "ui/Navigation.h"

namespace dova {

MessageBoxController::MessageBoxController() {
    Store::Root().Register(this, MessageBox::SHOW, [](Store*, ObserverCallbackEventArgs& e) {
        if (auto box = e.Context.AsRecord<MessageBox>()) Show(box);
    });
    Store::Root().Register(this, MessageBox::CLOSE, [](Store*, ObserverCallbackEventArgs& e) {
        if (auto box = e.Context.AsRecord<MessageBox>()) Close(box);
    });
}

void MessageBoxController::Show(const MessageBoxPtr& box) { Loom::Instance().Start(ShowTask(box)); }

void MessageBoxController::Close(const MessageBoxPtr& box) { Instance().Do(CLOSED, Value(box)); }

// The box is taken by value because the task outlives Show, whose reference may be gone by the
// time it resumes.
Task MessageBoxController::ShowTask(MessageBoxPtr box) {
    co_await WaitForFrames(1);
    while (Navigation::Loading()) co_await WaitForFrames(1);
    Instance().Do(SHOWED, Value(box));
}

}  // namespace dova
