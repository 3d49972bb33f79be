/*
 * Builds the share link and its QR pixels, and opens or closes the share panel on store events.
 * GetUrl is the source of the link: CreateShareLinkData wraps it and turns an empty link into
 * null. Encode works on whatever text it is given and touches no store or scene state. The event
 * side runs from OnEnable to OnDisable and needs a bound panel to have an effect.
 */
#include "social/UIShareController.h"

#include <qrencode.h>

#include <memory>

#include "account/UserController.h"
#include "core/Store.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "json/JsonLite.h"
#include "net/WebAddress.h"
#include "social/UISharePanel.h"

namespace dova {

std::string UIShareController::GetUrl() {
    const std::string page = Store::Root().GetString("resource.DownloadUrl").value_or("");
    // Without a download page there is nothing to lead to: a bare "?uid=" would be a broken
    // link and a code that scans to nothing.
    if (!IsWebAddress(page)) return "";
    return page + "?uid=" + std::to_string(UserController::Id());
}

JsonObjectPtr UIShareController::CreateShareLinkData(const std::string& title,
                                                     const std::string& text) {
    const std::string url = GetUrl();
    if (url.empty()) return nullptr;
    auto data = JsonObject::Create();
    data->Set("url", url);
    data->Set("iconUrl", Store::Root().GetString("resource.IconUrl").value_or(""));
    data->Set("title", title);
    data->Set("text", text);
    data->Set("type", "link");
    Log::Warning("======= share:" + JsonLite::SerializeObject(Value(data)));
    return data;
}

std::vector<std::uint32_t> UIShareController::Encode(const std::string& text, int width,
                                                     int height) {
    if (text.empty() || text.size() > kMaxQrText || width <= 0 || height <= 0) return {};
    // The unique_ptr frees the code on every return below. Version 0 lets libqrencode pick the
    // smallest symbol that fits, so the module count grows with the text.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(static_cast<int>(text.size()),
                          reinterpret_cast<const unsigned char*>(text.data()), 0, QR_ECLEVEL_M),
        &QRcode_free);
    if (!code) return {};
    // Four modules of quiet zone on each side, as scanners expect.
    const int modules = code->width + 8;
    // Below one pixel per module, some modules would be skipped in scaling. A code 25 modules wide
    // needs 25 + 8 = 33 pixels, so 32 are refused.
    if (width < modules || height < modules) return {};
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0xFFFFFFFFu);
    for (int y = 0; y < height; ++y) {
        // Maps a pixel row to a module row by integer division, less the margin. With 33 modules
        // over 256 pixels, row 0 gives -4, in the margin, and row 128 gives 16 - 4 = 12, the
        // middle of a 25-module code.
        const int my = y * modules / height - 4;
        if (my < 0 || my >= code->width) continue;
        for (int x = 0; x < width; ++x) {
            const int mx = x * modules / width - 4;
            if (mx < 0 || mx >= code->width) continue;
            // The lowest bit of a libqrencode byte is the colour, 1 for black; the other bits
            // describe the module's role and must be masked out.
            if (code->data[my * code->width + mx] & 1)
                pixels[static_cast<std::size_t>(y) * width + x] = 0x000000FFu;
        }
    }
    return pixels;
}

void UIShareController::Show(const Value& description) {
    UISharePanel* panel = SharePanel.Get();
    if (!panel) return;
    // Activated first, so SetData works on a panel that is already active.
    panel->GetNode().SetActive(true);
    panel->SetData(description);
}

void UIShareController::OnEnable() {
    Store& root = Store::Root();
    root.Register(
        this, "ShowShare", [this](Store*, ObserverCallbackEventArgs& e) { Show(e.Context); }, 1);
    root.Register(this, "HideShare", [this](Store*, ObserverCallbackEventArgs&) {
        if (UISharePanel* panel = SharePanel.Get()) panel->OnClose();
    });
}

// The observers hold a raw this, so they must not outlive the component.
void UIShareController::OnDisable() { Store::Root().Unregister(this); }

void UIShareController::VisitFields(FieldVisitor& v) { v.Field("SharePanel", SharePanel); }

}  // namespace dova
