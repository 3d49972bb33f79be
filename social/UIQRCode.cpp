/*
 * Turns text into a QR texture on a raw image. Both components go through Draw, which gets packed
 * pixels from UIShareController::Encode and unpacks them into an RGBA image. UIQRCode draws the
 * share link in Start and remembers the result, while CreatQR steps through its own list with the
 * space key.
 */
#include "social/UIQRCode.h"

#include "engine/input/Input.h"
#include "engine/platform/Image.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "social/UIShareController.h"

namespace dova {

namespace {

/// Writes the code of the text into the raw image; false when the text makes no code.
bool Draw(RawImage* target, const std::string& text) {
    const int size = UIQRCode::kSize;
    const std::vector<std::uint32_t> pixels = UIShareController::Encode(text, size, size);
    if (pixels.empty()) return false;
    Image encoded(size, size, PixelFormat::RGBA32);
    std::uint8_t* out = encoded.Pixels().data();
    // Each pixel is packed as 0xRRGGBBAA and written from the top byte down: 0x000000FF becomes 0,
    // 0, 0, 255, opaque black. Shifting keeps this order whatever the machine's byte order.
    for (std::uint32_t p : pixels) {
        *out++ = static_cast<std::uint8_t>(p >> 24);
        *out++ = static_cast<std::uint8_t>(p >> 16);
        *out++ = static_cast<std::uint8_t>(p >> 8);
        *out++ = static_cast<std::uint8_t>(p);
    }
    // A null target skips just this step; the result still tells whether the text could be
    // encoded.
    if (target) target->SetTexture(Texture::FromImage("qr", encoded));
    return true;
}

}  // namespace

bool UIQRCode::CreatQr(RawImage* target) {
    const std::string text = UIShareController::GetUrl();
    if (text.empty()) {
        Log::Warning("Share url is null!!");
        return false;
    }
    return Draw(target, text);
}

void UIQRCode::Start() { drawn_ = CreatQr(QRCode.Get()); }

void UIQRCode::VisitFields(FieldVisitor& v) { v.Field("QRCode", QRCode); }

void CreatQR::Btn_CreatQr() {
    if (QrCodeStr.empty()) return;
    // Brings an index outside the list, such as -1, or 4 with four texts, back to 0 before it is
    // used.
    if (Nmuber < 0 || Nmuber >= static_cast<int>(QrCodeStr.size())) Nmuber = 0;
    const std::string& text = QrCodeStr[static_cast<std::size_t>(Nmuber)];
    if (text.size() < 2) {
        if (Text* label = Label.Get()) label->SetText("没有生成信息");
        return;
    }
    Draw(image.Get(), text);
}

void CreatQR::Update(const FrameTime&) {
    World* world = GetWorld();
    if (!world || !world->GetInput().GetKeyDown(Key::Space)) return;
    Btn_CreatQr();
    // Advances after drawing, so four texts show as 0, 1, 2, 3, 0. Btn_CreatQr called on its own
    // does not advance.
    if (++Nmuber >= static_cast<int>(QrCodeStr.size())) Nmuber = 0;
}

void CreatQR::VisitFields(FieldVisitor& v) {
    v.Field("QrCodeStr", QrCodeStr);
    v.Field("image", image);
    v.Field("Label", Label);
    v.Field("Nmuber", Nmuber);
}

}  // namespace dova
