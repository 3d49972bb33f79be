/*
 * Requests the latest exchange records once at start and shows them in a panel that slides in,
 * fills its grid when the slide ends, and slides out again before the window hides. Control runs
 * from Start through OnReply to ShowWindow; the click and the timer both end in CloseWindow. The
 * row type further down turns one record into its texts and icon, leaving the date blank when it
 * can't be parsed.
 */
#include "market/UIExchangeListWindow.h"

#include "core/DataUtil.h"
#include "core/DateTime.h"
#include "core/JsonUtil.h"
#include "core/Loom.h"
#include "core/Store.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "json/JsonLite.h"
#include "market/ItemController.h"
#include "market/ItemWidgets.h"
#include "market/MarketWidgets.h"
#include "net/CommandController.h"
#include "net/NetworkSeam.h"
#include "ui/GameHelper.h"
#include "ui/UIGrid.h"

namespace dova {

void UIExchangeListWindow::Start() {
    auto alive = AliveToken();
    NetworkSeam::Request(ROUTE, JsonObject::Create(), [this, alive](const JsonObjectPtr& reply) {
        // The reply can arrive after this component is gone, so the token is tested before `this`
        // is used; the reply's general processing runs either way.
        if (*alive) OnReply(reply);
        CommandController::ProcessMessage(reply);
    });
    ItemWidgets::OnClick(*this, Button, [this] { CloseWindow(); });
    if (Store::Root().GetInt(AUTO_CLOSE_PATH) == 1) {
        // Reset before the timer starts, so the next opening stays up unless the flag is set
        // again.
        Store::Root().Set(AUTO_CLOSE_PATH, Value(0));
        autoClose_ = Loom::Instance().InvokeOnMainThread(
            [this, alive] {
                if (!*alive) return;
                // The task has run, so its id is dropped and OnDisable has nothing left to cancel.
                autoClose_ = 0;
                CloseWindow();
            },
            15.0f);
    }
}

void UIExchangeListWindow::OnDisable() {
    if (autoClose_) Loom::Instance().CancelInvoke(autoClose_);
    autoClose_ = 0;
}

void UIExchangeListWindow::OnReply(const JsonObjectPtr& reply) {
    // A failed reply leaves null here, which the grid later receives as an empty array.
    GridData = JsonUtil::Ok(reply) ? JsonUtil::GetArray(Value(reply), "exchangeRecordInfo") : nullptr;
    ShowWindow();
}

void UIExchangeListWindow::ShowWindow() {
    Node* panel = MainGo.Get();
    auto fill = [this] {
        if (UIGrid* grid = Grid.Get()) grid->SetData(GridData ? GridData : JsonArray::Create(), 0);
    };
    // With no panel to slide, the grid is filled at once.
    if (!panel) return fill();
    panel->SetActive(true);
    auto alive = AliveToken();
    Tweens::LocalMoveY(*panel, panel->LocalPosition().y - 800, 0.3f)
        ->SetEase(Ease::Linear)
        .OnComplete([alive, fill] {
            if (*alive) fill();
        });
}

void UIExchangeListWindow::CloseWindow() {
    // A click and the timer can both arrive; a second slide would start from the already moving
    // panel.
    if (closing_) return;
    closing_ = true;
    Node* panel = MainGo.Get();
    if (!panel) return ItemWidgets::HideWindow(*this);
    auto alive = AliveToken();
    Tweens::LocalMoveY(*panel, panel->LocalPosition().y + 800, 0.2f)
        ->SetEase(Ease::Linear)
        .OnComplete([this, alive] {
            if (*alive) ItemWidgets::HideWindow(*this);
        });
}

void UIExchangeListWindow::VisitFields(FieldVisitor& v) {
    v.Field("Grid", Grid);
    v.Field("MainGo", MainGo);
    v.Field("Button", Button);
}

std::string UIExchangeListItem::DayText(const DateTime& t, const DateTime& now) {
    // Calendar days are compared, not elapsed hours: 23:50 on March 1 seen at 00:10 on March 2
    // gives "昨天".
    if (t.Format("yyyy-MM-dd") == now.Format("yyyy-MM-dd")) return "今天";
    if (t.AddDays(1).Format("yyyy-MM-dd") == now.Format("yyyy-MM-dd")) return "昨天";
    return t.Format("M月d日");
}

void UIExchangeListItem::UpdateData() {
    ItemWidgets::SetText(UserName, DataUtil::SetOmissionString(
                                       JsonUtil::GetString(itemData, "nickname").value_or(""), 18));
    // The amount may be a string or a number; a string is used bare, since serializing it would
    // add quotes.
    Value amount = itemData.IsObject() ? itemData.AsObject()->Get("amount") : Value();
    ItemWidgets::SetText(Num, "x" + (amount.IsString() ? amount.AsString()
                                                       : JsonLite::SerializeObject(amount)));
    std::string icon = "m_" + ItemController::GetItemIcon(JsonUtil::GetString(itemData, "key").value_or(""));
    // A bare "m_" means the item has no icon name.
    bool shown = icon != "m_" && MarketWidgets::HasSprite("ItemAtlas", icon);
    if (UIImage* image = Icon.Get()) {
        if (shown) GameHelper::SetSprite(image, "ItemAtlas", icon, false);
        image->GetNode().SetActive(shown);
    }
    try {
        DateTime t = DataUtil::ParseDateTime(JsonUtil::GetDouble(itemData, "createTime", 0));
        ItemWidgets::SetText(Date, DayText(t, DataUtil::ServerTime()));
        ItemWidgets::SetText(Time, t.Format("HH:mm"));
    } catch (const std::exception&) {
        ItemWidgets::SetText(Date, "");
        ItemWidgets::SetText(Time, "");
    }
}

void UIExchangeListItem::VisitFields(FieldVisitor& v) {
    v.Field("UserName", UserName);
    v.Field("Icon", Icon);
    v.Field("ItemName", ItemName);
    v.Field("Num", Num);
    v.Field("Date", Date);
    v.Field("Time", Time);
}

}  // namespace dova
