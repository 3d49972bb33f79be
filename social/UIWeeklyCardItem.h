#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "json/JsonValue.h"

namespace dova {

class Text;
class UIImage;

/// One day cell of the weekly card: the reward, its amount and day, and by the day's state the
/// claim button, today's frame or a claimed or missed stamp. `ToSetData` draws a claimed day
/// with its claim effect and calls `done` when the effect and its pause have ended.
class UIWeeklyCardItem : public Component {
public:
    ComponentRef<UIImage> AwardItemIcon;
    ComponentRef<Text> Amount;
    ComponentRef<Text> DateDesc;
    NodeHandle ButtonView;
    ComponentRef<Text> ButtonText;
    NodeHandle SelectFrame;
    NodeHandle StateIcon;
    ComponentRef<Text> StateText;
    NodeHandle Animation;
    NodeHandle ViewContainer;

    /// Seconds the claim effect plays before its one-second pause.
    static constexpr float kEffectSeconds = 0.6f;

    /// flag: 1 today, 2 the day after today, 0 another day.
    void SetData(const Value& day, bool hasBuy, int flag);
    void ToSetData(const Value& day, bool hasBuy, int flag, std::function<void()> done);
    /// The claim button takes touches.
    [[nodiscard]] bool Clickable() const noexcept { return clickable_; }
    /// The caption the claim button shows.
    [[nodiscard]] std::string ButtonCaption() const;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnDisable() override;

private:
    void Draw(const Value& day, bool hasBuy, int flag, bool stepwise);
    void SetButton(const std::string& sprite);

    bool clickable_ = false;
    std::int32_t effectTimer_ = 0;
};

}  // namespace dova
