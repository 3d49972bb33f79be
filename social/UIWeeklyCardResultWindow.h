#pragma once

#include <string>
#include <vector>

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"

namespace dova {

class Text;
class UIImage;

/// The summary of a finished weekly card ("WeeklyCardResultWindow", opened by the server's
/// window command with {"receiveCount", "rewardsTotal", "validDateInfo"}): the gold gained in
/// all, a perfect or a missed-days mark, and one claimed or missed stamp per day. Days beyond
/// the stamps are left out; stamps without a day are hidden.
class UIWeeklyCardResultWindow : public Component {
public:
    struct Stamp {
        ComponentRef<UIImage> image;
        void VisitFields(FieldVisitor& v) { v.Field("image", image); }
    };
    ComponentRef<Text> Info;
    std::vector<Stamp> StateIcons;
    ComponentRef<UIImage> ResultIcon;
    NodeHandle CloseButton;
    NodeHandle OkButton;

    void SetWindowData(const Value& data);
    /// The sprite each picture shows: the result mark and the day stamps, in order.
    [[nodiscard]] const std::string& ResultSprite() const noexcept { return resultSprite_; }
    [[nodiscard]] const std::vector<std::string>& StampSprites() const noexcept { return stampSprites_; }
    [[nodiscard]] const JsonObjectPtr& Data() const noexcept { return _data; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Paint(const ComponentRef<UIImage>& image, const std::string& sprite);

    JsonObjectPtr _data;
    std::string resultSprite_;
    std::vector<std::string> stampSprites_;
    Event<const Value&>::Id dataId_ = 0;
};

}  // namespace dova
