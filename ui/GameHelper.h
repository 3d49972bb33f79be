#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/Observer.h"
#include "core/Operation.h"
#include "core/JsonUtil.h"
#include "json/JsonValue.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"

namespace dova {

class CanvasGroup;
class Graphic;
class RawImage;
class RectTransform;
class SpriteRenderer;
class Store;
class Text;
class UIImage;

/// Small widget helpers shared by the windows: pictures from atlases and the web, fades,
/// one-value setters of positions and layout rectangles, child objects, JSON lists and texts.
/// Main thread only.
class GameHelper {
public:
    /// What a `SetTexture` call reports once its download has ended (`Successful`, `Erred` or
    /// `Canceled`).
    using TextureCallback = std::function<void(OperationState)>;

    // ---- Pictures ---------------------------------------------------------------------------

    /// Shows the picture at `url` on the image, from the memory cache, the file cache or the
    /// network. Only the latest call for an image applies its picture and reports; an earlier
    /// call that ends later is dropped. On success the image's object is activated, and with
    /// `setNativeSize` the image takes the picture's size. With `cache` the picture is kept in
    /// memory under the current scene's name. A failed download leaves the image unchanged. A
    /// null image or an empty URL does nothing.
    static void SetTexture(UIImage* image, const std::string& url,
                           TextureCallback completeCallback = {}, bool setNativeSize = false,
                           bool cache = true);
    /// The same for a raw image: the texture itself is shown; the object is not activated and
    /// `setNativeSize` is accepted but not applied.
    static void SetTexture(RawImage* image, const std::string& url,
                           TextureCallback completeCallback = {}, bool setNativeSize = false,
                           bool cache = true);
    /// How many elements still wait for their latest `SetTexture` download.
    static std::size_t PendingTextureCount();

    /// Shows the sprite `imageName` of the registered atlas `atlasName` (resized to its native
    /// size when asked). False, with the image unchanged, when a name is empty or the atlas is
    /// unknown; false, with the image left without a sprite, when the atlas lacks the sprite.
    static bool SetSprite(UIImage* image, std::string_view atlasName, std::string_view imageName,
                          bool setNativeSize = true);
    /// The same for a sprite renderer.
    static bool SetSprite(SpriteRenderer* renderer, std::string_view atlasName,
                          std::string_view imageName);

    // ---- Alpha ------------------------------------------------------------------------------

    /// A tween of a graphic's alpha from its current value. The red, green and blue of the call
    /// are kept: a colour change made during the fade is undone by its next step.
    static TweenPtr DOAlpha(Graphic& target, float endValue, float duration);
    /// The same after setting the alpha to `startValue` at once.
    static TweenPtr DOAlpha(Graphic& target, float startValue, float endValue, float duration);
    /// A tween of a canvas group's alpha from its current value.
    static TweenPtr DOAlpha(CanvasGroup& target, float endValue, float duration);
    /// The same after setting the alpha to `startValue` at once.
    static TweenPtr DOAlpha(CanvasGroup& target, float startValue, float endValue, float duration);
    /// Sets a graphic's alpha, keeping its colour.
    static void SetAlpha(Graphic& graphic, float value);

    // ---- One-value setters (the other components keep their values) -------------------------

    /// One coordinate of the local position; nothing for a null or destroyed node. A plain
    /// `Node*` converts; a handle also covers a node whose memory is already freed.
    static void SetLocalpositionX(const NodeHandle& node, float value);
    static void SetLocalpositionY(const NodeHandle& node, float value);
    static void SetLocalpositionZ(const NodeHandle& node, float value);
    /// The local rotation from Euler angles in degrees; nothing for a null or destroyed node.
    static void SetLocalRotation(const NodeHandle& node, float x, float y, float z);
    /// The left edge: x of the lower-left offset.
    static void SetLeft(RectTransform& rect, float value);
    /// The bottom edge: y of the lower-left offset.
    static void SetBottom(RectTransform& rect, float value);
    /// The right edge: x of the upper-right offset := -value.
    static void SetRight(RectTransform& rect, float value);
    /// The top edge: y of the upper-right offset := -value.
    static void SetTop(RectTransform& rect, float value);
    /// x of the size delta.
    static void SetWidth(RectTransform& rect, float value);
    /// y of the size delta.
    static void SetHeight(RectTransform& rect, float value);
    static void SetAnchoredPosX(RectTransform& rect, float value);
    static void SetAnchoredPosY(RectTransform& rect, float value);

    // ---- Objects ----------------------------------------------------------------------------

    /// Puts the node and its whole subtree on the render layer; nothing for a null or
    /// destroyed node.
    static void SetChildLayer(const NodeHandle& node, int layer);
    /// A copy of `source` under `parent` at local position 0 and scale 1, active.
    static Node* CreateChild(Node& parent, const Node& source);
    /// A copy of the template's object under `parent`; its component T, or null when the copy
    /// has none.
    template <class T>
    requires std::is_base_of_v<Component, T>
    static T* CreateChild(Node& parent, const T& source) {
        return CreateChild(parent, source.GetNode())->template GetComponent<T>();
    }
    template <class T>
    requires std::is_base_of_v<Component, T>
    static T* CreateChild(Component& parent, const T& source) {
        return CreateChild<T>(parent.GetNode(), source);
    }
    /// A new empty object under `parent` at local position 0 and scale 1, active or not by
    /// `activeSelf`, with a new component T, which is returned.
    template <class T>
    requires std::is_base_of_v<Component, T>
    static T* CreateChild(Node& parent, bool activeSelf) {
        Node* child = CreateEmptyChild(parent, activeSelf);
        return child->AddComponent<T>();
    }
    template <class T>
    requires std::is_base_of_v<Component, T>
    static T* CreateChild(Component& parent, bool activeSelf) {
        return CreateChild<T>(parent.GetNode(), activeSelf);
    }

    // ---- JSON -------------------------------------------------------------------------------

    /// The array's objects in order; a null array gives an empty list, a null item stays null,
    /// and an item of another kind throws std::invalid_argument.
    static std::vector<JsonObjectPtr> ToList(const JsonArrayPtr& array);
    /// The array's items converted to T by `JsonUtil::ConvertTo` (T's default where an item
    /// does not convert); a null array gives an empty list.
    template <class T>
    static std::vector<T> ToList(const JsonArrayPtr& array) {
        std::vector<T> list;
        if (!array) return list;
        list.reserve(array->Count());
        for (const Value& item : *array) list.push_back(JsonUtil::ConvertTo<T>(item, T{}));
        return list;
    }
    /// The member `key` of the `index`-th item read by `JsonUtil::Get<T>`, T's default when the
    /// item is not an object or lacks it. An index outside the array (negative included, or any
    /// index of a null array) throws std::out_of_range.
    template <class T>
    static T Get(const JsonArrayPtr& array, int index, std::string_view key) {
        if (!array || index < 0 || static_cast<std::size_t>(index) >= array->Count())
            throw std::out_of_range("GameHelper::Get: index " + std::to_string(index) +
                                    " is outside the array");
        const Value& item = array->At(static_cast<std::size_t>(index));
        if (!item.IsObject()) return T{};
        return JsonUtil::Get<T>(item, key, T{});
    }

    // ---- Text -------------------------------------------------------------------------------

    /// The width of the widget's whole text as one line at its font size: the sum of the
    /// characters' advances in the normal style, line breaks and tags counted as characters.
    static int GetTextWidth(const Text& text);
    /// "<color=#RRGGBBAA>" with each channel times 255, truncated, in upper-case hex of at
    /// least two digits.
    static std::string ToBBCode(const Color& color);
    /// The distance between two players as text: empty when either "uid" is 0 or missing,
    /// "距离未知" when either lacks a "location", else "相距{km}公里" above 1000 m and
    /// "相距{m}米" otherwise.
    static std::string GetDistance(const JsonObjectPtr& p1, const JsonObjectPtr& p2);

    /// Registers an action observer with these fields on the store and returns it.
    static ObserverPtr Register(Store& store, const void* registrant, std::string key,
                                ObserverCallback callback, std::int32_t priority = 0);

private:
    static Node* CreateEmptyChild(Node& parent, bool activeSelf);
};

}  // namespace dova
