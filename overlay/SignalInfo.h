#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Handle.h"
#include "json/JsonValue.h"

namespace dova {

class UIImage;

/// The network icon of the table overlay: Wi-Fi bars on Wi-Fi, mobile bars otherwise, one bar
/// with no network. It asks the native layer when it becomes visible and every 10 seconds.
class SignalInfo : public Component {
public:
    ComponentRef<UIImage> SingnalIcon;
    /// Where the "wifi_<n>" and "signal_<n>" sprites come from.
    std::string CommonAtlas = "CommonAtlas";

    static constexpr float kIntervalSeconds = 10;

    void UpdateInfo();
    /// The sprite for a native answer ({"type", "signalStrength"}; null for none).
    [[nodiscard]] static std::string SpriteFor(const JsonObjectPtr& answer);

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::int32_t repeat_ = 0;
};

}  // namespace dova
