#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"

namespace dova {

class InputField;
class Text;
class UIImage;
class UIWindow;

/// Small helpers the item windows share: texts, typed texts, notices, item sprites and the
/// window-data subscription. Main thread only.
class ItemWidgets {
public:
    /// The format with every "{0}" replaced by the argument.
    [[nodiscard]] static std::string Format(std::string_view format, std::string_view arg0);
    /// The format with "{0}" and "{1}" replaced.
    [[nodiscard]] static std::string Format(std::string_view format, std::string_view arg0,
                                            std::string_view arg1);
    /// A number in its shortest plain form (3, 2.5).
    [[nodiscard]] static std::string Plain(double value);
    /// Sets a text when the reference is set.
    static void SetText(const ComponentRef<Text>& text, std::string value);
    /// The typed text; empty without a field.
    [[nodiscard]] static std::string Typed(const ComponentRef<InputField>& field);
    static void SetTyped(const ComponentRef<InputField>& field, std::string value);
    /// The text without leading and trailing blanks (spaces, tabs, line breaks, ideographic
    /// space).
    [[nodiscard]] static std::string Trim(std::string_view text);
    /// A plain toast with content only ("toast.pop", else straight to the toast stacks).
    static void Toast(const std::string& content);
    /// A notice box titled "温馨提示" with one "确定" button that only closes it.
    static void Notice(const std::string& message);
    /// Shows the sprite of the atlas on the image; the name is returned for the caller to keep.
    static std::string ShowSprite(const ComponentRef<UIImage>& image, std::string_view atlas,
                                  std::string name);
    /// Hooks a button on a node (or its own node) to a handler that runs while the component
    /// lives.
    static void OnClick(Component& owner, const NodeHandle& node, std::function<void()> handler);
    /// Subscribes to the window data of the owner's window; `Unsubscribe` with the id undoes it.
    static Event<const Value&>::Id SubscribeData(Component& owner,
                                                 std::function<void(const Value&)> handler);
    static void UnsubscribeData(Component& owner, Event<const Value&>::Id id);
    /// Registers a handler of "item_changed" on the root store that hides the owner's window.
    static void HideOnItemChanged(Component& owner);
    /// Hides the window of a component (its own or an ancestor's).
    static void HideWindow(Component& owner);
};

}  // namespace dova
