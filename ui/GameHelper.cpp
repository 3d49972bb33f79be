/*
 * Puts pictures, alpha values, positions and layout numbers onto widgets and nodes, and builds
 * child nodes, lists and display texts. Web pictures are the part that keeps state: a request
 * files a ticket under its element's address, and when the download ends its picture is applied
 * only if that ticket is still on file. Both SetTexture overloads share this path and differ in
 * the function that receives the finished texture. The ticket map and counter have no lock, so
 * calls and download callbacks must stay on one thread. The other helpers act at once, or return a
 * tween that the engine's tween code carries on.
 */
#include "ui/GameHelper.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>

#include "core/Cache.h"
#include "core/DataUtil.h"
#include "core/Store.h"
#include "engine/platform/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/Handle.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CodePoints.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "ui/Navigation.h"

namespace dova {

namespace {

// Element identity -> ticket of the latest SetTexture call. A sequence number rather than the
// call's time: two calls within one clock tick must still be told apart.
std::map<std::uintptr_t, std::uint64_t>& TextureLastTimeMap() {
    // An entry lives from the request until the element's latest download ends, so the map holds
    // at most one entry per element. The key is a plain number and must not be turned back into a
    // pointer, since the element may be gone by then.
    static std::map<std::uintptr_t, std::uint64_t> map;
    return map;
}

std::uint64_t NextTicket() {
    static std::uint64_t ticket = 0;
    return ++ticket;
}

// Runs one SetTexture: files the ticket, fetches, and hands a finished download's texture to
// `apply` only while this call is still the element's latest.
template <class Element>
void FetchTexture(Element* element, const std::string& url, GameHelper::TextureCallback complete,
                  bool cache, std::function<void(Element&, std::shared_ptr<Texture>)> apply) {
    // An empty URL files no ticket, so a download already running for the element remains the
    // latest and can still apply its picture. The callback is not run for such a call.
    if (!element || url.empty()) return;
    auto identity = reinterpret_cast<std::uintptr_t>(element);
    std::uint64_t ticket = NextTicket();
    // Filed before the fetch starts, so the entry is already there even if the callback runs
    // during the GetWwwTexture call. It also replaces an older ticket: with tickets 1 and 2 on one
    // element, only 2 can match from here on.
    TextureLastTimeMap()[identity] = ticket;
    std::optional<std::string> memoryKey;
    // The scene name is read at the time of the call, so changing scenes during the download does
    // not change the key. Without caching the key stays unset.
    if (cache) memoryKey = Navigation::CurrentSceneName();
    // The callback may outlive the element, so it holds a handle and asks for the element again
    // instead of using the raw pointer.
    Handle<Element> handle(element);
    Cache::GetWwwTexture(
        url,
        [identity, ticket, handle, url, complete = std::move(complete),
         apply = std::move(apply)](const std::shared_ptr<Operation>& operation) {
            OperationState state = operation->State();
            // A notification from an operation that is still running leaves the ticket on file for
            // the final one.
            if (!operation->Done()) return;
            auto& map = TextureLastTimeMap();
            auto entry = map.find(identity);
            if (entry == map.end() || entry->second != ticket) return;  // a later call took over
            // Removed before apply and complete run: if complete starts another SetTexture on the
            // same element, the new ticket must not be erased by this call.
            map.erase(entry);
            if (state == OperationState::Successful) {
                auto image = operation->Result.AsRecord<Image>();
                // Both the element and the image record have to be present for the picture to be
                // applied. The completion callback below does not depend on this and still gets
                // the operation's state.
                if (Element* target = handle.Get(); target && image)
                    apply(*target, Texture::FromImage(url, *image));
            }
            if (complete) complete(state);
        },
        memoryKey, false);
}

// Drops the fraction toward zero: 127.5 gives 127 and -0.5 gives 0.
int Truncated(double value) {
    return static_cast<int>(std::trunc(value));
}

}  // namespace

void GameHelper::SetTexture(UIImage* image, const std::string& url,
                            TextureCallback completeCallback, bool setNativeSize, bool cache) {
    FetchTexture<UIImage>(image, url, std::move(completeCallback), cache,
                          [setNativeSize](UIImage& target, std::shared_ptr<Texture> texture) {
                              // Activation happens only here, on success, so an object hidden
                              // until its picture arrives stays hidden when the download fails.
                              target.GetNode().SetActive(true);
                              target.SetSprite(Sprite::Whole(std::move(texture)));
                              // Must follow SetSprite, because the native size is that of the
                              // sprite just assigned.
                              if (setNativeSize) target.SetNativeSize();
                          });
}

void GameHelper::SetTexture(RawImage* image, const std::string& url,
                            TextureCallback completeCallback, bool setNativeSize, bool cache) {
    (void)setNativeSize;  // every caller passes false; raw images keep their layout size
    FetchTexture<RawImage>(image, url, std::move(completeCallback), cache,
                           [](RawImage& target, std::shared_ptr<Texture> texture) {
                               target.SetTexture(std::move(texture));
                           });
}

std::size_t GameHelper::PendingTextureCount() {
    // Counts elements, not requests: three calls for one image count as one. An element destroyed
    // while waiting is counted until its download ends.
    return TextureLastTimeMap().size();
}

bool GameHelper::SetSprite(UIImage* image, std::string_view atlasName, std::string_view imageName,
                           bool setNativeSize) {
    if (!image || atlasName.empty() || imageName.empty()) return false;
    auto atlas = SpriteAtlas::Get(atlasName);
    if (!atlas) {
        SpriteAtlas::ReportMissing("no sprite atlas \"" + std::string(atlasName) + "\"");
        return false;
    }
    auto sprite = atlas->GetSprite(imageName);
    if (!sprite)
        SpriteAtlas::ReportMissing("sprite atlas \"" + std::string(atlasName) + "\" has no \"" +
                                   std::string(imageName) + "\"");
    // A null sprite is assigned too, so the previous picture does not stay on show under a name
    // that was not found.
    image->SetSprite(sprite);
    if (setNativeSize) image->SetNativeSize();
    return sprite != nullptr;
}

bool GameHelper::SetSprite(SpriteRenderer* renderer, std::string_view atlasName,
                           std::string_view imageName) {
    if (!renderer || atlasName.empty() || imageName.empty()) return false;
    auto atlas = SpriteAtlas::Get(atlasName);
    if (!atlas) {
        SpriteAtlas::ReportMissing("no sprite atlas \"" + std::string(atlasName) + "\"");
        return false;
    }
    auto sprite = atlas->GetSprite(imageName);
    if (!sprite)
        SpriteAtlas::ReportMissing("sprite atlas \"" + std::string(atlasName) + "\" has no \"" +
                                   std::string(imageName) + "\"");
    // As for images, a missing sprite clears the renderer, while an unknown atlas has already
    // returned above and leaves it as it was.
    renderer->SetSprite(sprite);
    return sprite != nullptr;
}

TweenPtr GameHelper::DOAlpha(Graphic& target, float endValue, float duration) {
    // The colour is read once: every step writes the colour of the call with the new alpha.
    Color end = target.color;
    end.a = endValue;
    return Tweens::ColorTo(target, end, duration);
}

TweenPtr GameHelper::DOAlpha(Graphic& target, float startValue, float endValue, float duration) {
    // The start value is written first because the tween runs from the graphic's current alpha.
    SetAlpha(target, startValue);
    return DOAlpha(target, endValue, duration);
}

TweenPtr GameHelper::DOAlpha(CanvasGroup& target, float endValue, float duration) {
    return Tweens::Fade(target, endValue, duration);
}

TweenPtr GameHelper::DOAlpha(CanvasGroup& target, float startValue, float endValue,
                             float duration) {
    target.alpha = startValue;
    return Tweens::Fade(target, endValue, duration);
}

void GameHelper::SetAlpha(Graphic& graphic, float value) {
    // The value is stored as given, with no clamping to 0..1.
    graphic.color.a = value;
}

namespace {

// Axis 0 is x, 1 is y and any other number is z. The node takes a whole vector, so the position is
// read, changed in one coordinate and written back: axis 1 with value 5 turns (1, 2, 3) into (1,
// 5, 3).
void SetLocalAxis(const NodeHandle& handle, int axis, float value) {
    Node* node = handle.Get();
    if (!node) return;
    Vec3 position = node->LocalPosition();
    (axis == 0 ? position.x : axis == 1 ? position.y : position.z) = value;
    node->SetLocalPosition(position);
}

}  // namespace

void GameHelper::SetLocalpositionX(const NodeHandle& node, float value) {
    SetLocalAxis(node, 0, value);
}

void GameHelper::SetLocalpositionY(const NodeHandle& node, float value) {
    SetLocalAxis(node, 1, value);
}

void GameHelper::SetLocalpositionZ(const NodeHandle& node, float value) {
    SetLocalAxis(node, 2, value);
}

void GameHelper::SetLocalRotation(const NodeHandle& node, float x, float y, float z) {
    if (Node* target = node.Get()) target->SetLocalEulerAngles({x, y, z});
}

void GameHelper::SetLeft(RectTransform& rect, float value) {
    rect.SetOffsetMin({value, rect.OffsetMin().y});
}

void GameHelper::SetBottom(RectTransform& rect, float value) {
    rect.SetOffsetMin({rect.OffsetMin().x, value});
}

void GameHelper::SetRight(RectTransform& rect, float value) {
    // The sign is flipped so that a positive value moves the edge inward, as it does for SetLeft:
    // 20 is stored as x = -20. SetTop does the same for y.
    rect.SetOffsetMax({-value, rect.OffsetMax().y});
}

void GameHelper::SetTop(RectTransform& rect, float value) {
    rect.SetOffsetMax({rect.OffsetMax().x, -value});
}

void GameHelper::SetWidth(RectTransform& rect, float value) {
    rect.sizeDelta.x = value;
}

void GameHelper::SetHeight(RectTransform& rect, float value) {
    rect.sizeDelta.y = value;
}

void GameHelper::SetAnchoredPosX(RectTransform& rect, float value) {
    rect.anchoredPosition.x = value;
}

void GameHelper::SetAnchoredPosY(RectTransform& rect, float value) {
    rect.anchoredPosition.y = value;
}

namespace {

void SetLayerBelow(Node& node, int layer) {
    node.SetLayer(layer);
    // Recurses depth first, one call level per level of the tree, whether or not a child is
    // active.
    for (std::size_t i = 0; i < node.ChildCount(); ++i) SetLayerBelow(*node.Child(i), layer);
}

}  // namespace

void GameHelper::SetChildLayer(const NodeHandle& node, int layer) {
    if (Node* root = node.Get()) SetLayerBelow(*root, layer);
}

Node* GameHelper::CreateChild(Node& parent, const Node& source) {
    Node* copy = Node::Instantiate(source, &parent);
    copy->SetLocalPosition({0, 0, 0});
    copy->SetLocalScale({1, 1, 1});
    // Switched on last, so the copy already has its place and scale when it becomes active,
    // whatever state the source was in.
    copy->SetActive(true);
    return copy;
}

Node* GameHelper::CreateEmptyChild(Node& parent, bool activeSelf) {
    auto node = Node::Create();
    // Set before the node joins the parent and before the CreateChild templates add their
    // component, so with false the component is added to an inactive object.
    node->SetActive(activeSelf);
    // The move hands the node over to the parent; from here on only the returned pointer may be
    // used.
    Node* child = parent.AddChild(std::move(node));
    child->SetLocalPosition({0, 0, 0});
    child->SetLocalScale({1, 1, 1});
    return child;
}

std::vector<JsonObjectPtr> GameHelper::ToList(const JsonArrayPtr& array) {
    std::vector<JsonObjectPtr> list;
    if (!array) return list;
    list.reserve(array->Count());
    for (const Value& item : *array) {
        if (item.IsNull()) {
            // Nulls keep their slot, so an index in the list is the same as in the array.
            list.push_back(nullptr);
        } else if (item.IsObject()) {
            list.push_back(item.AsObject());
        } else {
            // The list's size equals the failing item's index, since each earlier item added
            // exactly one entry: for [{}, null, 5] the message names item 2.
            throw std::invalid_argument("GameHelper::ToList: item " + std::to_string(list.size()) +
                                        " is not a JSON object");
        }
    }
    return list;
}

int GameHelper::GetTextWidth(const Text& text) {
    // One line of every character as written: breaks and rich-text tags count like letters,
    // and the widget's own style plays no part. Glyph advances are whole pixels.
    const FontMetrics& font = FontMetrics::Current();
    int width = 0;
    // Each advance is rounded before it is added, so three characters of 10.4 give 30, not the 31
    // that rounding the sum would give.
    for (char32_t c : CodePoints::Decode(text.GetText()))
        width += static_cast<int>(
            std::lround(font.Advance(c, static_cast<float>(text.fontSize), false)));
    return width;
}

std::string GameHelper::ToBBCode(const Color& color) {
    // Like "X2": at least two digits, more for a channel above 1; negatives as 32-bit patterns.
    auto channel = [](float c) { return static_cast<unsigned>(Truncated(c * 255.0)); };
    // Large enough for the worst case: 8 characters of prefix, four channels of up to 8 hex
    // digits, the closing bracket and the terminator make 42. Color (1, 0.5, 0, 1) gives
    // "<color=#FF7F00FF>".
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "<color=#%02X%02X%02X%02X>", channel(color.r),
                  channel(color.g), channel(color.b), channel(color.a));
    return buffer;
}

std::string GameHelper::GetDistance(const JsonObjectPtr& p1, const JsonObjectPtr& p2) {
    if (!p1 || !p2) return "";
    Value v1(p1), v2(p2);
    // Checked before the locations, so an entry without a uid gives an empty text rather than the
    // unknown-distance one.
    if (JsonUtil::GetInt(v1, "uid") == 0 || JsonUtil::GetInt(v2, "uid") == 0) return "";
    auto l1 = JsonUtil::GetJsonObject(v1, "location");
    auto l2 = JsonUtil::GetJsonObject(v2, "location");
    if (!l1 || !l2) return "距离未知";
    Value loc1(l1), loc2(l2);
    double d = DataUtil::Distance(
        JsonUtil::GetDouble(loc1, "latitude"), JsonUtil::GetDouble(loc1, "longitude"),
        JsonUtil::GetDouble(loc2, "latitude"), JsonUtil::GetDouble(loc2, "longitude"));
    // Kilometres are cut, not rounded: 1999 m reads as 1公里. Exactly 1000 m is not above the limit
    // and reads as 1000米.
    if (d > 1000) return "相距" + std::to_string(static_cast<long long>(d / 1000)) + "公里";
    return "相距" + std::to_string(static_cast<long long>(d)) + "米";
}

ObserverPtr GameHelper::Register(Store& store, const void* registrant, std::string key,
                                 ObserverCallback callback, std::int32_t priority) {
    auto observer = std::make_shared<Observer>();
    // A bare pointer that identifies the owner; it does not keep the owner alive.
    observer->Registrant = registrant;
    observer->Key = std::move(key);
    observer->Callback = std::move(callback);
    observer->Priority = priority;
    return store.Register(std::move(observer));
}

}  // namespace dova
