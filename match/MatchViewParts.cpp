/*
 * Gives the competition views small helpers without state of their own, for nodes and for the
 * fields of a server record. The node helpers look their target up on each call and do nothing
 * when it is not there, so a template may leave a part out. The record helpers answer unusable
 * input with an empty string, nullopt or null.
 */
#include "match/MatchViewParts.h"

#include <algorithm>
#include <vector>

#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "json/JsonLite.h"
#include "ui/GameHelper.h"
#include "ui/UIButtonClicked.h"
#include "ui/UIWindow.h"

namespace dova::match_view {

void Show(const NodeHandle& handle, bool shown) {
    if (Node* node = handle.Get()) node->SetActive(shown);
}

void SetText(const ComponentRef<Text>& text, const std::string& value) {
    if (Text* t = text.Get()) t->SetText(value);
}

bool SetSprite(const ComponentRef<UIImage>& image, std::string_view atlas, std::string_view sprite,
               bool nativeSize) {
    UIImage* target = image.Get();
    if (!target) return false;
    return GameHelper::SetSprite(target, atlas, sprite, nativeSize);
}

// The flag is captured by value and so can still be read after the owner is gone. A button gets an
// additional handler, while the listener branch assigns onClick and replaces an earlier one, which
// matters if a node is bound twice.
void OnClick(const NodeHandle& handle, std::shared_ptr<const bool> alive, std::function<void()> fn) {
    Node* node = handle.Get();
    if (!node) return;
    if (auto* button = node->GetComponent<Button>()) {
        button->onClick.Subscribe([alive, fn] {
            if (*alive) fn();
        });
        return;
    }
    EventTriggerListener::Get(*node)->onClick = [alive, fn](Node*) {
        if (*alive) fn();
    };
}

UIWindow* WindowOf(Component& owner) {
    if (auto* window = owner.GetComponent<UIWindow>()) return window;
    return owner.GetNode().GetComponentInParent<UIWindow>();
}

std::optional<std::string> GameName(std::string_view gameType) {
    if (gameType == "dztdh") return "红中麻将";
    if (gameType == "xlmj") return "血流换三张";
    if (gameType == "xzdd") return "川麻·血战到底";
    return std::nullopt;
}

std::optional<DateTime> LocalTime(const Value& record, std::string_view key) {
    const double ms = JsonUtil::GetDouble(record, key, 0);
    return DataUtil::ToDateTime(ms, true, true);
}

std::string FormatMs(const Value& milliseconds, std::string_view pattern) {
    const double ms = milliseconds.IsNumber() ? milliseconds.NumberAsDouble() : 0;
    auto time = DataUtil::ToDateTime(ms, true, true);
    return time ? time->Format(pattern) : std::string();
}

std::string Fill(std::string pattern, const std::string& a, const std::string& b) {
    for (auto [mark, value] : {std::pair<const char*, const std::string*>{"{0}", &a}, {"{1}", &b}}) {
        // The search goes on behind the inserted text, so a value that contains its own mark
        // cannot loop forever. The 3 is the length of a mark.
        for (std::size_t at = pattern.find(mark); at != std::string::npos; at = pattern.find(mark, at + value->size()))
            pattern.replace(at, 3, *value);
    }
    return pattern;
}

std::string MatchId(const Value& record) {
    const Value id = JsonUtil::GetObject(record, "matchId");
    if (id.IsString()) return id.AsString();
    if (id.IsNumber()) return JsonLite::SerializeObject(id);
    return {};
}

// Sorts into a new array, leaving the record's own list in its order. Null stands for both a
// missing and an empty list, so callers can use the result as the test for a fee.
JsonArrayPtr OrderedCosts(const Value& record) {
    JsonArrayPtr costs = JsonUtil::GetArray(record, "costTypes");
    if (!costs || costs->Empty()) return nullptr;
    std::vector<Value> ordered(costs->begin(), costs->end());
    std::stable_sort(ordered.begin(), ordered.end(), [](const Value& a, const Value& b) {
        return JsonUtil::GetInt(a, "order") < JsonUtil::GetInt(b, "order");
    });
    auto out = JsonArray::Create();
    for (const Value& v : ordered) out->Add(v);
    return out;
}

}  // namespace dova::match_view
