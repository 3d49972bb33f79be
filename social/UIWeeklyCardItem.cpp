#include "social/UIWeeklyCardItem.h"

#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "core/Loom.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "social/SocialViewParts.h"

namespace dova {
namespace {

// Button pictures drawn as a caption on a coloured plate.
struct Plate { const char* sprite; const char* caption; Color color; };
constexpr Plate kPlates[] = {
    {"buttonGet", "领取", {0.55f, 0.55f, 0.55f, 1}},
    {"buttonGet2", "领取", {0.86f, 0.36f, 0.18f, 1}},
    {"buttonTomorrow", "明日可领", {0.23f, 0.48f, 0.78f, 1}},
    {"buttonWaitting", "待领取", {0.60f, 0.52f, 0.40f, 1}},
};

}  // namespace

void UIWeeklyCardItem::SetButton(const std::string& sprite) {
    for (const Plate& p : kPlates)
        if (sprite == p.sprite) {
            social_view::SetText(ButtonText, p.caption);
            if (Node* node = ButtonView.Get())
                if (auto* image = node->GetComponent<UIImage>()) image->color = p.color;
        }
}

std::string UIWeeklyCardItem::ButtonCaption() const {
    if (Text* t = ButtonText.Get()) return t->GetText();
    return "";
}

void UIWeeklyCardItem::SetData(const Value& day, bool hasBuy, int flag) {
    Draw(day, hasBuy, flag, false);
}

void UIWeeklyCardItem::ToSetData(const Value& day, bool hasBuy, int flag, std::function<void()> done) {
    Draw(day, hasBuy, flag, true);
    if (hasBuy && JsonUtil::GetInt(day, "showState") == 2) {
        if (effectTimer_) Loom::Instance().CancelInvoke(effectTimer_);
        effectTimer_ = Loom::Instance().InvokeOnMainThread(
            [this, alive = AliveToken(), done] {
                if (*alive) {
                    effectTimer_ = 0;
                    social_view::Show(Animation, false);
                }
                if (done) done();
            },
            kEffectSeconds + 1.f);
        return;
    }
    if (done) done();
}

void UIWeeklyCardItem::Draw(const Value& day, bool hasBuy, int flag, bool stepwise) {
    social_view::SetText(Amount, DataUtil::FormatNumber(
                                     JsonUtil::GetLong(day, "gains[0].amount")));
    social_view::SetText(DateDesc, JsonUtil::GetString(day, "validDateDesc").value_or(""));
    if (!hasBuy) {
        social_view::Show(Animation, false);
        social_view::Show(SelectFrame, false);
        social_view::Show(StateIcon, false);
        social_view::Show(ButtonView, true);
        SetButton("buttonGet");
        clickable_ = false;
        return;
    }
    const int state = JsonUtil::GetInt(day, "showState");
    clickable_ = state == 0;
    switch (state) {
        case 0:
            social_view::Show(ButtonView, true);
            SetButton("buttonGet2");
            if (!stepwise) social_view::Show(StateIcon, false);
            social_view::Show(SelectFrame, flag == 1);
            social_view::SetAlpha(ViewContainer, 1);
            break;
        case 1:
            social_view::Show(ButtonView, true);
            SetButton(flag == 2 ? "buttonTomorrow" : "buttonWaitting");
            if (!stepwise) social_view::Show(StateIcon, false);
            social_view::Show(SelectFrame, false);
            social_view::SetAlpha(ViewContainer, 1);
            break;
        case 2:
        case -1:
            social_view::Show(ButtonView, false);
            social_view::Show(SelectFrame, false);
            social_view::SetAlpha(ViewContainer, 0.3f);
            if (stepwise && state == 2) {
                social_view::Show(Animation, true);
                // The stamp comes with the effect.
                social_view::Show(StateIcon, true);
                social_view::SetText(StateText, "已领取");
                return;
            }
            social_view::Show(StateIcon, true);
            social_view::SetText(StateText, state == 2 ? "已领取" : "已错过");
            break;
        default:
            return;
    }
    social_view::Show(Animation, false);
}

void UIWeeklyCardItem::OnDisable() {
    // A closing window ends the effect at once; its owner finishes the claim itself.
    if (effectTimer_ && Loom::Exists()) Loom::Instance().CancelInvoke(effectTimer_);
    effectTimer_ = 0;
}

void UIWeeklyCardItem::VisitFields(FieldVisitor& v) {
    v.Field("AwardItemIcon", AwardItemIcon);
    v.Field("Amount", Amount);
    v.Field("DateDesc", DateDesc);
    v.Field("ButtonView", ButtonView);
    v.Field("ButtonText", ButtonText);
    v.Field("SelectFrame", SelectFrame);
    v.Field("StateIcon", StateIcon);
    v.Field("StateText", StateText);
    v.Field("Animation", Animation);
    v.Field("ViewContainer", ViewContainer);
}

}  // namespace dova
