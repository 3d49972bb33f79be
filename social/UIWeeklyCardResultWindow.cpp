#include "social/UIWeeklyCardResultWindow.h"

#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "social/SocialViewParts.h"
#include "ui/UIWindow.h"

namespace dova {
namespace {

// The marks are drawn as a caption on a coloured plate (the child "Label" of the picture).
struct Plate { const char* sprite; const char* caption; Color color; };
constexpr Plate kPlates[] = {
    {"perfectIcon2", "完美达成", {0.91f, 0.57f, 0.17f, 1}},
    {"shameIcon", "略有遗憾", {0.55f, 0.55f, 0.58f, 1}},
    {"iconGot2", "已领", {0.86f, 0.36f, 0.18f, 1}},
    {"iconMiss2", "错过", {0.62f, 0.60f, 0.57f, 1}},
};

}  // namespace

void UIWeeklyCardResultWindow::Paint(const ComponentRef<UIImage>& image, const std::string& sprite) {
    UIImage* target = image.Get();
    if (!target) return;
    for (const Plate& p : kPlates)
        if (sprite == p.sprite) {
            target->color = p.color;
            if (Node* label = target->GetNode().FindInDescendants("Label"))
                if (auto* text = label->GetComponent<Text>()) text->SetText(p.caption);
        }
}

void UIWeeklyCardResultWindow::SetWindowData(const Value& data) {
    _data = data.AsObject();
    if (!_data) return;
    const int count = JsonUtil::GetInt(data, "receiveCount", 0);
    if (auto totals = JsonUtil::GetArray(data, "rewardsTotal"))
        for (const Value& total : *totals)
            if (JsonUtil::GetString(total, "key").value_or("") == "cash")
                social_view::SetText(
                    Info, "恭喜您\n<size=34>活动期间累计领取<color=#e9922c>" +
                              DataUtil::FormatNumber(JsonUtil::GetLong(total, "amount", 0)) +
                              "</color>金币</size>");
    resultSprite_ = count == 7 ? "perfectIcon2" : "shameIcon";
    Paint(ResultIcon, resultSprite_);
    stampSprites_.clear();
    auto days = JsonUtil::GetArray(data, "validDateInfo");
    const std::size_t shown = days ? days->Count() : 0;
    for (std::size_t i = 0; i < StateIcons.size(); ++i) {
        UIImage* image = StateIcons[i].image.Get();
        if (image) image->GetNode().SetActive(i < shown);
        if (i >= shown) continue;
        stampSprites_.push_back(JsonUtil::GetInt(days->At(i), "showState", 0) == 2 ? "iconGot2" : "iconMiss2");
        Paint(StateIcons[i].image, stampSprites_.back());
    }
}

void UIWeeklyCardResultWindow::Awake() {
    auto alive = AliveToken();
    auto hide = [this] {
        if (auto* window = GetComponent<UIWindow>()) window->HideWindow();
    };
    social_view::OnClick(CloseButton, alive, hide);
    social_view::OnClick(OkButton, alive, hide);
}

void UIWeeklyCardResultWindow::OnEnable() {
    if (auto* window = GetComponent<UIWindow>())
        dataId_ = window->OnSetWindowData.Subscribe([this](const Value& v) { SetWindowData(v); });
}

void UIWeeklyCardResultWindow::OnDisable() {
    if (auto* window = GetComponent<UIWindow>()) window->OnSetWindowData.Unsubscribe(dataId_);
    dataId_ = 0;
}

void UIWeeklyCardResultWindow::VisitFields(FieldVisitor& v) {
    v.Field("Info", Info);
    v.List("StateIcons", StateIcons);
    v.Field("ResultIcon", ResultIcon);
    v.Field("CloseButton", CloseButton);
    v.Field("OkButton", OkButton);
}

}  // namespace dova
