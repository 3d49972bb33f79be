#include "social/SocialViewParts.h"

#include <cstdio>
#include <stdexcept>

#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace dova::social_view {

void Show(NodeHandle& handle, bool shown) {
    if (Node* node = handle.Get()) node->SetActive(shown);
}

void SetText(ComponentRef<Text>& text, const std::string& value) {
    if (Text* t = text.Get()) t->SetText(value);
}

void OnClick(NodeHandle& handle, std::shared_ptr<const bool> alive, std::function<void()> fn) {
    if (Node* node = handle.Get())
        if (auto* button = node->GetComponent<Button>())
            button->onClick.Subscribe([alive = std::move(alive), fn = std::move(fn)] {
                if (*alive) fn();
            });
}

std::string AttachmentsText(const Value& attachments) {
    std::string out;
    if (!attachments.IsArray()) return out;
    for (const Value& item : *attachments.AsArray()) {
        std::string key = JsonUtil::GetString(item, "key").value_or("");
        std::string name = key == "cash"       ? "金币"
                           : key == "kCoin"    ? "K币"
                           : key == "luckCard" ? "福卡"
                           : key == "diamond"  ? "钻石"
                                               : JsonUtil::GetString(item, "name").value_or(key);
        if (!out.empty()) out += "  ";
        out += name + " ×" + DataUtil::FormatNumber(JsonUtil::GetLong(item, "amount"));
    }
    return out;
}

std::string LocalTime(const Value& milliseconds, bool seconds) {
    if (!milliseconds.IsNumber()) return "";
    try {
        DateTime t = DataUtil::ParseDateTime(milliseconds.NumberAsDouble());
        char buf[48];
        if (seconds)
            std::snprintf(buf, sizeof buf, "%d/%d/%d %02d:%02d:%02d", t.Year(), t.Month(), t.Day(),
                          t.Hour(), t.Minute(), t.Second());
        else
            std::snprintf(buf, sizeof buf, "%d/%d/%d %02d:%02d", t.Year(), t.Month(), t.Day(),
                          t.Hour(), t.Minute());
        return buf;
    } catch (const std::out_of_range&) {
        return "";
    }
}

void SetAlpha(NodeHandle& handle, float alpha) {
    if (Node* node = handle.Get())
        if (auto* group = node->GetComponent<CanvasGroup>()) group->alpha = alpha;
}

}  // namespace dova::social_view
