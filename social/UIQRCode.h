#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace dova {

class RawImage;
class Text;
class Texture;

/// Shows the share link as a QR code on its first frame; with no link it keeps the template's
/// picture and logs "Share url is null!!".
class UIQRCode : public Component {
public:
    static constexpr int kSize = 256;
    ComponentRef<RawImage> QRCode;

    /// Draws the code of the share link into the raw image; false when there is no link.
    static bool CreatQr(RawImage* target);
    [[nodiscard]] bool Drawn() const noexcept { return drawn_; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Start() override;

private:
    bool drawn_ = false;
};

/// A test view: the space key (or its button) shows the next text of its list as a QR code.
class CreatQR : public Component {
public:
    std::vector<std::string> QrCodeStr{"http://127.0.0.1/a", "http://127.0.0.1/b",
                                       "http://127.0.0.1/c", "http://127.0.0.1/d"};
    ComponentRef<RawImage> image;
    ComponentRef<Text> Label;
    int Nmuber = 0;

    void Btn_CreatQr();

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Update(const FrameTime& time) override;
};

}  // namespace dova
