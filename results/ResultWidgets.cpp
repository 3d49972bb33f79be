/*
 * Stateless helpers through which the result windows touch their nodes and the store. Each one
 * resolves its handle or reference at the moment of the call and does nothing, or returns false,
 * when it is empty, so callers need no checks of their own. `Fade` is the one whose work outlasts
 * the call, which is why it carries a life token. Window actions go out as named store actions
 * rather than direct calls.
 */
#include "results/ResultWidgets.h"

#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "ui/GameHelper.h"

namespace dova {

namespace {
// The winning and losing text colours `SetScore` picks from: a warm yellow and a light blue.
const Color kWin(1.0f, 0.85f, 0.2f, 1);
const Color kLose(0.55f, 0.75f, 1.0f, 1);
}  // namespace

void ResultWidgets::SetActive(const NodeHandle& node, bool active) {
    if (Node* n = node.Get()) n->SetActive(active);
}

bool ResultWidgets::IsActive(const NodeHandle& node) {
    return node.Get() && node.Get()->ActiveSelf();
}

void ResultWidgets::ShowSprite(const ComponentRef<UIImage>& image, std::string_view atlas,
                               const std::string& name) {
    // The node's shown state follows the result of the sprite lookup; an empty name
    // short-circuits, so the atlas is not asked at all.
    if (UIImage* i = image.Get())
        i->GetNode().SetActive(!name.empty() && GameHelper::SetSprite(i, atlas, name, true));
}

bool ResultWidgets::SetSprite(const ComponentRef<UIImage>& image, std::string_view atlas,
                              const std::string& name) {
    UIImage* i = image.Get();
    return i && !name.empty() && GameHelper::SetSprite(i, atlas, name, true);
}

void ResultWidgets::SetScore(const ComponentRef<Text>& text, const std::string& value, bool lose) {
    if (Text* t = text.Get()) {
        t->SetText(value);
        t->color = lose ? kLose : kWin;
    }
}

std::string ResultWidgets::Signed(std::int64_t value) {
    return value < 0 ? std::to_string(value) : "+" + std::to_string(value);
}

// Needs a `CanvasGroup` on the node and does nothing without one. The node is not switched on
// here, so a caller fading in must have shown it already. For example, from -1 to 0 starts at the
// present alpha and switches the node off at the end, while 0 to 1 leaves it on.
void ResultWidgets::Fade(Component& owner, const NodeHandle& node, float from, float to,
                         float seconds) {
    Node* n = node.Get();
    if (!n) return;
    auto* group = n->GetComponent<CanvasGroup>();
    if (!group) return;
    if (from >= 0) group->alpha = from;
    // The tween can finish after the owner or the node is gone. The callback therefore holds
    // copies of the token and the handle, checks the token first and resolves the node again
    // instead of keeping `n`.
    auto alive = owner.AliveToken();
    NodeHandle handle = node;
    GameHelper::DOAlpha(*group, to, seconds)->OnComplete([alive, handle, to] {
        if (*alive && to <= 0)
            if (Node* done = handle.Get()) done->SetActive(false);
    });
}

void ResultWidgets::SetAlpha(const NodeHandle& node, float alpha) {
    if (Node* n = node.Get())
        if (auto* group = n->GetComponent<CanvasGroup>()) group->alpha = alpha;
}

void ResultWidgets::HideWindow(const std::string& name) {
    auto args = JsonObject::Create();
    args->Set("name", name);
    Store::Root().Do("window.hide", Value(args));
}

void ResultWidgets::ShowWindow(const std::string& name, const Value& context) {
    auto args = JsonObject::Create();
    args->Set("name", name);
    // A null context leaves the key out altogether instead of sending a null.
    if (!context.IsNull()) args->Set("context", context);
    Store::Root().Do("window.show", Value(args));
}

std::string ResultWidgets::First(const Value& object, std::string_view key) {
    auto list = JsonUtil::GetArray(object, std::string(key));
    // A first element that is not a string gives the empty string, the same as a missing or empty
    // list.
    return list && !list->Empty() && list->At(0).IsString() ? list->At(0).AsString()
                                                            : std::string();
}

int ResultWidgets::Hits(const JsonArrayPtr& bonuses) {
    int hits = 0;
    // Each comparison adds 0 or 1: types 1, 0, 1 give 2. An entry without "type" reads as 0 and is
    // not counted, and a null array gives 0.
    if (bonuses)
        for (const Value& b : *bonuses) hits += JsonUtil::GetInt(b, "type", 0) == 1;
    return hits;
}

}  // namespace dova
