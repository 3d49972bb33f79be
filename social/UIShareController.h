#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "json/JsonValue.h"

namespace dova {

class UISharePanel;

/// The scene's one place for sharing: "ShowShare" (a share description, or none for the default
/// picture) opens the share panel with it, "HideShare" closes it. Also makes the share link, the
/// download page with the player's id, and its QR code pixels: with no download page configured
/// there is no link and no code.
class UIShareController : public Component {
public:
    ComponentRef<UISharePanel> SharePanel;

    /// The QR text cap in bytes: a longer text is refused, so no server value can ask for a
    /// code no camera reads.
    static constexpr std::size_t kMaxQrText = 512;

    /// "{DownloadUrl}?uid={id}"; empty when "resource.DownloadUrl" is not an http(s) address.
    [[nodiscard]] static std::string GetUrl();
    /// {"url", "iconUrl", "title", "text", "type": "link"}, logged; null when there is no link.
    [[nodiscard]] static JsonObjectPtr CreateShareLinkData(const std::string& title,
                                                           const std::string& text);
    /// The QR code of the text (error correction level M, byte mode) scaled to width x height,
    /// 0xRRGGBBAA a pixel, rows from the top, a quiet zone round it; empty for an empty text,
    /// a text over `kMaxQrText` or a size too small for the code's modules.
    [[nodiscard]] static std::vector<std::uint32_t> Encode(const std::string& text, int width,
                                                           int height);

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(const Value& description);
};

}  // namespace dova
