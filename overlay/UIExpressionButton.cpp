/*
 * Sends one emote request at a time through the store and keeps further taps out until the reply
 * arrives. SetData fills in the emote and the target seat, OnClick checks the seat and sends, and
 * the reply callback unlocks the button. OnDisable drops the pending callback and unlocks too, so
 * the lock does not outlast the window.
 */
#include "overlay/UIExpressionButton.h"

#include <memory>

#include "board/BoardController.h"
#include "core/GameToastData.h"
#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "ui/GameHelper.h"

namespace dova {

namespace {

void Toast(const std::string& text) {
    Store::Root().Do("toast.pop", Value(std::make_shared<GameToastData>("", 2.0f, text, "")));
}

}  // namespace

void UIExpressionButton::SetData(int index, const Value& data) {
    Index = index;
    data_ = data;
    Key = JsonUtil::GetString(data, "type").value_or("");
    if (UIImage* icon = Icon.Get()) (void)GameHelper::SetSprite(icon, "ExpressionAtlas", Key, false);
    const std::string cost = JsonUtil::GetString(data, "costInfo").value_or("");
    if (Text* label = Cost.Get()) label->SetText(cost);
    // Any text other than the one for free shows the badge, including an empty cost.
    if (UIImage* badge = CostBG.Get()) badge->GetNode().SetActive(cost != "免费");
}

void UIExpressionButton::OnClick() {
    const std::string seat = "board.players[" + std::to_string(Index) + "]";
    if (Store::Root().GetInt(seat + ".winAndLeave", 0) == 1) {
        Toast("该玩家已离开房间，无法发送表情");
        return;
    }
    // Tested after the left-the-room check, so that toast appears even while a request is pending.
    if (coolDowm_) return;
    const std::int64_t uid = Store::Root().GetInt(seat + ".uid", 0);
    // Locked before the request goes out: were the reply to arrive inside Request, setting the
    // flag afterwards would leave the button locked.
    coolDowm_ = true;
    auto args = JsonObject::Create();
    args->Set("type", Key);
    args->Set("target", uid);
    auto alive = AliveToken();
    const bool sent = Store::Root().Request(
        BoardController::EMOJI, args, BoardController::DONE,
        [this, alive](Store*, ObserverCallbackEventArgs& e) {
            // The token is read before any member, since the reply may come after the button is
            // destroyed.
            if (!*alive) return;
            const Value response = JsonUtil::GetObject(e.Context, "response");
            if (JsonUtil::GetInt(response, "code", 0) == 404) Toast("牌局已结束，无法发送");
            coolDowm_ = false;
        },
        this);
    // Without a board nothing answers: the button must not stay locked.
    if (!sent) coolDowm_ = false;
}

void UIExpressionButton::OnEnable() {
    if (auto* button = GetNode().GetComponent<Button>()) click_ = button->onClick.Subscribe([this] { OnClick(); });
}

void UIExpressionButton::OnDisable() {
    if (auto* button = GetNode().GetComponent<Button>()) button->onClick.Unsubscribe(click_);
    click_ = 0;
    // A reply that comes after the window closed finds nobody; the next window starts free.
    Store::Root().Unregister(this);
    coolDowm_ = false;
}

void UIExpressionButton::VisitFields(FieldVisitor& v) {
    v.Field("Key", Key);
    v.Field("Index", Index);
    v.Field("Icon", Icon);
    v.Field("CostBG", CostBG);
    v.Field("Cost", Cost);
}

}  // namespace dova
