#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "json/JsonValue.h"

namespace dova {

class CanvasGroup;
class Text;
class UIImage;

/// Small helpers every result window shares: shown states, sprites that hide when the atlas
/// lacks them, score texts in the winning or losing look, fades of row groups, and the store
/// actions of windows by name. Main thread only.
class ResultWidgets {
public:
    static void SetActive(const NodeHandle& node, bool active);
    template <class T>
    static void SetActive(const ComponentRef<T>& ref, bool active) {
        if (T* c = ref.Get()) c->GetNode().SetActive(active);
    }
    [[nodiscard]] static bool IsActive(const NodeHandle& node);
    /// Sets the sprite and shows the image; an empty name or art the atlas lacks hides it.
    static void ShowSprite(const ComponentRef<UIImage>& image, std::string_view atlas,
                           const std::string& name);
    /// Sets the sprite and leaves the shown state alone; false when the atlas lacks it.
    static bool SetSprite(const ComponentRef<UIImage>& image, std::string_view atlas,
                          const std::string& name);
    /// A score text in the losing look for a loss, else the winning look.
    static void SetScore(const ComponentRef<Text>& text, const std::string& value, bool lose);
    /// "+12", "+0", "-5".
    [[nodiscard]] static std::string Signed(std::int64_t value);
    /// Fades the node's `CanvasGroup` from `from` (below 0: its current alpha) to `to`.
    static void Fade(Component& owner, const NodeHandle& node, float from, float to, float seconds);
    static void SetAlpha(const NodeHandle& node, float alpha);
    /// Raises "window.hide" {"name"} and "window.show" {"name", "context"}.
    static void HideWindow(const std::string& name);
    static void ShowWindow(const std::string& name, const Value& context = Value());
    /// The first string of an array member ("huTypeInfo"); empty without one.
    [[nodiscard]] static std::string First(const Value& object, std::string_view key);
    /// The number of entries of an array whose "type" is 1 (bonus-tile hits).
    [[nodiscard]] static int Hits(const JsonArrayPtr& bonuses);
};

}  // namespace dova
