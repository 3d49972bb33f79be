/*
 * Shared plumbing for the item windows: text formatting and trimming, toast and notice boxes,
 * sprites, clicks, and the link between a component and the window it sits in. The functions keep
 * no state of their own; what they need comes in as arguments or is looked up through the owning
 * component. Missing fields, images, buttons and windows are skipped quietly, so a window template
 * may leave parts out. Subscribing, unsubscribing and hiding share one window lookup.
 */
#include "market/ItemWidgets.h"

#include <cstdio>

#include "core/ButtonData.h"
#include "core/GameToastData.h"
#include "core/MessageBox.h"
#include "core/Store.h"
#include "engine/scene/Node.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "market/ItemController.h"
#include "ui/GameHelper.h"
#include "ui/MessageBoxController.h"
#include "ui/UIGameToastController.h"
#include "ui/UIWindow.h"

namespace dova {
namespace {

// The search resumes after the inserted value, so a value that itself contains the token is not
// expanded again and the loop ends. With "{0}+{0}" and "{0}", the result is the same text after
// two replacements.
std::string ReplaceAll(std::string text, std::string_view token, std::string_view value) {
    for (std::size_t at = text.find(token); at != std::string::npos;
         at = text.find(token, at + value.size()))
        text.replace(at, token.size(), value);
    return text;
}

// A window component on the owner's own node wins over one found through its parents; the result
// is null when there is neither.
UIWindow* WindowOf(Component& owner) {
    if (auto* window = owner.GetComponent<UIWindow>()) return window;
    return owner.GetNode().GetComponentInParent<UIWindow>();
}

}  // namespace

std::string ItemWidgets::Format(std::string_view format, std::string_view arg0) {
    return ReplaceAll(std::string(format), "{0}", arg0);
}

std::string ItemWidgets::Format(std::string_view format, std::string_view arg0,
                                std::string_view arg1) {
    return ReplaceAll(ReplaceAll(std::string(format), "{0}", arg0), "{1}", arg1);
}

std::string ItemWidgets::Plain(double value) {
    char buffer[64];
    // Fifteen significant digits drop binary rounding noise: 0.1 + 0.2 gives "0.3", and 3.0 gives
    // "3" without a decimal point.
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

void ItemWidgets::SetText(const ComponentRef<Text>& text, std::string value) {
    if (Text* t = text.Get()) t->SetText(std::move(value));
}

std::string ItemWidgets::Typed(const ComponentRef<InputField>& field) {
    InputField* f = field.Get();
    return f ? f->GetText() : std::string();
}

void ItemWidgets::SetTyped(const ComponentRef<InputField>& field, std::string value) {
    if (InputField* f = field.Get()) f->SetText(std::move(value));
}

std::string ItemWidgets::Trim(std::string_view text) {
    // Returns how many bytes the blank at the chosen end takes, or 0 if there is none. It reads a
    // character straight away, so both loops below check for empty text before calling it.
    auto blankAt = [&](std::size_t i, bool back) -> std::size_t {
        // The ideographic space is three bytes in UTF-8.
        static constexpr std::string_view kWide = "\xE3\x80\x80";
        if (back ? text.ends_with(kWide) : text.starts_with(kWide)) return 3;
        char c = back ? text[text.size() - 1] : text[i];
        return (c == ' ' || c == '\t' || c == '\n' || c == '\r') ? 1 : 0;
    };
    while (!text.empty()) {
        std::size_t n = blankAt(0, false);
        if (!n) break;
        text.remove_prefix(n);
    }
    while (!text.empty()) {
        std::size_t n = blankAt(0, true);
        if (!n) break;
        text.remove_suffix(n);
    }
    return std::string(text);
}

void ItemWidgets::Toast(const std::string& content) {
    auto toast = std::make_shared<GameToastData>(content);
    // Through the scene's listener where there is one, so every toast takes one road.
    if (!Store::Root().Do("toast.pop", Value(toast))) UIGameToastController::AddToast(toast);
}

void ItemWidgets::Notice(const std::string& message) {
    auto box = MessageBox::Create(message, false, {ButtonData::Create("确定")});
    box->Title = "温馨提示";
    MessageBoxController::Show(box);
}

std::string ItemWidgets::ShowSprite(const ComponentRef<UIImage>& image, std::string_view atlas,
                                    std::string name) {
    if (UIImage* i = image.Get()) {
        GameHelper::SetSprite(i, atlas, name, false);
        i->GetNode().SetActive(true);
    }
    // The name comes back even when there was no image to show it on.
    return name;
}

void ItemWidgets::OnClick(Component& owner, const NodeHandle& node, std::function<void()> handler) {
    Node* target = node.Get() ? node.Get() : &owner.GetNode();
    auto* button = target->GetComponent<Button>();
    if (!button) return;
    // The button may outlive the owner, so the lambda keeps its own copy of the token and checks
    // it before running the handler. Each call adds one more subscription; hooking the same button
    // twice runs both handlers.
    auto alive = owner.AliveToken();
    button->onClick.Subscribe([alive, handler = std::move(handler)] {
        if (*alive) handler();
    });
}

Event<const Value&>::Id ItemWidgets::SubscribeData(Component& owner,
                                                   std::function<void(const Value&)> handler) {
    UIWindow* window = WindowOf(owner);
    // An id of 0 stands for "no window, nothing subscribed", and UnsubscribeData returns early on
    // it.
    return window ? window->OnSetWindowData.Subscribe(std::move(handler)) : 0;
}

void ItemWidgets::UnsubscribeData(Component& owner, Event<const Value&>::Id id) {
    if (!id) return;
    // The window is looked up afresh, so the owner must still sit under the window it subscribed
    // to for the id to match.
    if (UIWindow* window = WindowOf(owner)) window->OnSetWindowData.Unsubscribe(id);
}

void ItemWidgets::HideOnItemChanged(Component& owner) {
    Store::Root().Register(&owner, ItemController::ITEM_CHANGED,
                           [&owner](Store*, ObserverCallbackEventArgs&) { HideWindow(owner); });
}

void ItemWidgets::HideWindow(Component& owner) {
    if (UIWindow* window = WindowOf(owner)) window->HideWindow();
}

}  // namespace dova
