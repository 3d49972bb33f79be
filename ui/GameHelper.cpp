#include "ui/GameHelper.h"

#include <cstdio>

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace dova {

bool GameHelper::SetSprite(UIImage* image, std::string_view atlasName, std::string_view imageName,
                           bool setNativeSize) {
    if (!image || atlasName.empty() || imageName.empty()) return false;
    auto previous = image->GetSprite();
    if (!image->SetSprite(imageName)) {
        image->SetSprite(previous);
        return false;
    }
    if (setNativeSize) image->SetNativeSize();
    return true;
}

TweenPtr GameHelper::DOAlpha(Graphic& target, float endValue, float duration) {
    return Tweens::Fade(target, endValue, duration);
}

TweenPtr GameHelper::DOAlpha(CanvasGroup& target, float endValue, float duration) {
    return Tweens::Fade(target, endValue, duration);
}

void GameHelper::SetAlpha(Graphic& graphic, float value) {
    graphic.color.a = value;
}

Node* GameHelper::CreateChild(Node& parent, const Node& source) {
    Node* copy = Node::Instantiate(source, &parent);
    copy->SetLocalPosition({0, 0, 0});
    copy->SetLocalScale({1, 1, 1});
    copy->SetActive(true);
    return copy;
}

int GameHelper::GetTextWidth(const Text& text) {
    return static_cast<int>(text.PreferredWidth());
}

std::string GameHelper::ToBBCode(const Color& color) {
    auto channel = [](float c) {
        int v = static_cast<int>(c * 255);
        return v < 0 ? 0 : (v > 255 ? 255 : v);
    };
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "<color=#%02X%02X%02X%02X>", channel(color.r),
                  channel(color.g), channel(color.b), channel(color.a));
    return buffer;
}

}  // namespace dova
