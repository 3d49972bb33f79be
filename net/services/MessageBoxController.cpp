/*
 * Announces message boxes on the root store, delaying the opening until scene loading has ended.
 */
#include "net/services/MessageBoxController.h"

#include "core/Loom.h"
#include "core/Store.h"
#include "net/services/Navigation.h"

namespace dova {

namespace {
// Taken by value, so the box stays alive while the coroutine waits across frames.
Task ShowWhenLoaded(MessageBoxPtr box) {
    co_await WaitForFrames(1);
    while (Navigation::Loading()) co_await WaitForFrames(1);
    Store::Root().Do("messageBox.showed", Value(box));
}
}  // namespace

void MessageBoxController::Show(const MessageBoxPtr& box) {
    if (!box) return;
    Loom::Instance().Start(ShowWhenLoaded(box));
}

void MessageBoxController::Close(const MessageBoxPtr& box) {
    Store::Root().Do("messageBox.closed", Value(box));
}

}  // namespace dova
