#pragma once

#include <string>

#include "core/DataUtil.h"
#include "engine/scene/Component.h"

namespace dova {

class RectTransform;
class Text;
class UIImage;

/// The capture rectangle of a share card on the screen: the rectangle of `size` at local
/// position `position` of the 1334 x 750 design canvas, scaled to the screen as the canvas is.
[[nodiscard]] DataUtil::ScreenRect ShareCaptureRect(float width, float height, float x, float y,
                                                    float screenWidth, float screenHeight);

/// The lobby share window ("ShareWindow"): a poster with the player's avatar, nickname and
/// honour level over the downloaded background, captured and shared at once ("scene":
/// "lobby"); it closes when the share panel has closed. A background that fails to download
/// starts no share and leaves the share button.
class UIShareWindow : public Component {
public:
    NodeHandle ShareButton;
    ComponentRef<RectTransform> RectView;
    ComponentRef<UIImage> ShareBg;
    ComponentRef<UIImage> Avatar;
    ComponentRef<Text> Name;
    ComponentRef<Text> LevelName;

    void Init();
    void OpenWindowsRecords(const std::string& key);
    void OnClickShare();
    [[nodiscard]] bool Capturing() const noexcept { return capturing_; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool capturing_ = false;
};

}  // namespace dova
