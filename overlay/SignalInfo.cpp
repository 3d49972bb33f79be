/*
 * Chooses a network icon from the native layer's answer and puts it on the image. Enabling
 * refreshes at once and starts a repeating refresh, which disabling cancels.
 */
#include "overlay/SignalInfo.h"

#include <algorithm>
#include <cctype>

#include "core/JsonUtil.h"
#include "core/Loom.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIImage.h"
#include "net/Bridge.h"

namespace dova {

std::string SignalInfo::SpriteFor(const JsonObjectPtr& answer) {
    if (!answer) return "signal_1";
    std::string type = JsonUtil::GetString(Value(answer), "type").value_or("");
    std::transform(type.begin(), type.end(), type.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (type.empty() || type == "NONE") return "signal_1";
    const int strength = JsonUtil::GetInt(Value(answer), "signalStrength", 0);
    // Strength is forced into the range of sprites: Wi-Fi 0 gives "wifi_1" and 7 gives "wifi_3",
    // while mobile goes up to 4.
    if (type == "WIFI") return "wifi_" + std::to_string(std::clamp(strength, 1, 3));
    return "signal_" + std::to_string(std::clamp(strength, 1, 4));
}

void SignalInfo::UpdateInfo() {
    UIImage* icon = SingnalIcon.Get();
    if (!icon) return;
    const std::string wanted = SpriteFor(Bridge::Instance().GetInternetReachability());
    // An unchanged icon skips the atlas lookup and the resize.
    if (const auto& current = icon->GetSprite(); current && current->name == wanted) return;
    auto atlas = SpriteAtlas::Get(CommonAtlas);
    auto sprite = atlas ? atlas->GetSprite(wanted) : nullptr;
    // Without the atlas or the sprite, the previous icon stays.
    if (!sprite) return;
    icon->SetSprite(sprite);
    icon->SetNativeSize();
}

void SignalInfo::OnEnable() {
    UpdateInfo();
    // The repeat holds a plain "this", so it checks the token before touching the component.
    auto alive = AliveToken();
    repeat_ = Loom::Instance().InvokeRepeatedly(
        [this, alive](float) {
            if (*alive) UpdateInfo();
        },
        kIntervalSeconds);
}

void SignalInfo::OnDisable() {
    Loom::Instance().CancelInvoke(repeat_);
    repeat_ = 0;
}

void SignalInfo::VisitFields(FieldVisitor& v) {
    v.Field("SingnalIcon", SingnalIcon);
    v.Field("CommonAtlas", CommonAtlas);
}

}  // namespace dova
