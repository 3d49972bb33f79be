#include "social/UIWeeklyCardWindow.h"

#include <cmath>
#include <memory>

#include "core/JsonUtil.h"
#include "core/Loom.h"
#include "core/Store.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "json/JsonLite.h"
#include "net/CommandController.h"
#include "net/NetworkSeam.h"
#include "social/SocialViewParts.h"
#include "social/UIWeeklyCardItem.h"
#include "ui/UIGrid.h"
#include "ui/UIWindow.h"

namespace dova {

JsonArrayPtr UIWeeklyCardWindow::Days() const {
    if (!_data) return JsonArray::Create();
    JsonArrayPtr days = JsonUtil::GetArray(Value(_data), "sevenDayInfo");
    return days ? days : JsonArray::Create();
}

void UIWeeklyCardWindow::SetWindowData(const Value& data) {
    _data = data.AsObject();
    if (!_data) _data = JsonObject::Create();
    SetDaysView();
    const bool bought = JsonUtil::GetInt(Value(_data), "buy") == 1;
    social_view::Show(BuyButton, !bought);
    social_view::Show(BuyInfoText, !bought);
    social_view::Show(GetInfoText, bought);
    ShowTotal(JsonUtil::GetLong(Value(_data), "gainsTotal"), false);
    social_view::SetText(WeeklyCardTip, JsonUtil::GetString(Value(_data), "weeklyCardTip").value_or(""));
    bool waiting = false;
    for (const Value& day : *Days()) waiting = waiting || JsonUtil::GetInt(day, "showState") == 1;
    social_view::Show(CompleteText, bought && !waiting);
    const std::string enclosure = JsonUtil::GetString(Value(_data), "payEnclosure").value_or("");
    social_view::Show(BuyButtonText2.node, !enclosure.empty());
    social_view::SetText(BuyButtonText2, enclosure);
}

void UIWeeklyCardWindow::SetDaysView() {
    // The days travel as JSON text; parsed once, they are kept as the array.
    Value raw = _data->Get("sevenDayInfo");
    if (raw.IsString()) {
        Value parsed = JsonLite::DeserializeObject(raw.AsString());
        _data->Set("sevenDayInfo", parsed.IsArray() ? parsed : Value(JsonArray::Create()));
    } else if (!raw.IsArray()) {
        _data->Set("sevenDayInfo", JsonArray::Create());
    }
    JsonArrayPtr days = Days();
    const bool bought = JsonUtil::GetInt(Value(_data), "buy") == 1;
    const std::string now = JsonUtil::GetString(Value(_data), "nowDate").value_or("");
    int todayIndex = -1;
    for (std::size_t j = 0; j < days->Count(); ++j)
        if (JsonUtil::GetString(days->At(j), "validDate").value_or("") == now) {
            todayIndex = static_cast<int>(j);
            break;
        }
    for (std::size_t j = 0; j < Items.size(); ++j) {
        UIWeeklyCardItem* cell = Items[j].item.Get();
        if (!cell) continue;
        // A card with fewer days than cells hides the cells it has no day for.
        cell->GetNode().SetActive(j < days->Count());
        if (j >= days->Count()) continue;
        const int flag = static_cast<int>(j) == todayIndex       ? 1
                         : static_cast<int>(j) == todayIndex + 1 ? 2
                                                                 : 0;
        cell->SetData(days->At(j), bought, todayIndex >= 0 ? flag : 0);
    }
}

void UIWeeklyCardWindow::ShowTotal(std::int64_t value, bool rounded) {
    const std::int64_t shown =
        rounded ? static_cast<std::int64_t>(std::nearbyint(static_cast<double>(value) / 10000.0))
                : value / 10000;
    social_view::SetText(TotalGetText, std::to_string(shown));
}

void UIWeeklyCardWindow::OnClickGetItem() {
    const std::uint64_t ticket = _claim.Begin();
    if (ticket == 0) {
        Log::Information("weekly card claim already in flight");
        return;
    }
    auto alive = AliveToken();
    NetworkSeam::Request(kClaimRoute, nullptr, [this, alive, ticket](const JsonObjectPtr& reply) {
        if (*alive) _claim.End(ticket);
        if (!*alive || !GetNode().ActiveInHierarchy()) {
            // The window is gone: nothing to draw, but the reply's rewards still come.
            if (reply) CommandController::ProcessMessage(reply, "cmds");
            return;
        }
        if (reply) GotReward(reply);
    });
}

void UIWeeklyCardWindow::GotReward(const JsonObjectPtr& reply) {
    if (!JsonUtil::Ok(reply) || !_data) {
        CommandController::ProcessMessage(reply, "cmds");
        return;
    }
    FinishClaim();
    Value info = JsonLite::DeserializeObject(JsonUtil::GetString(Value(reply), "validDateInfo").value_or(""));
    const std::string claimed = JsonUtil::GetString(info, "validDate").value_or("");
    const int state = JsonUtil::GetInt(info, "showState");
    const std::int64_t old = JsonUtil::GetLong(Value(_data), "gainsTotal");
    const std::int64_t total = JsonUtil::GetLong(Value(reply), "gainsTotal");
    _data->Set("gainsTotal", total);
    TweenValue(static_cast<float>(old), static_cast<float>(total), 1.f);
    _pendingReply = reply;
    const bool bought = JsonUtil::GetInt(Value(_data), "buy") == 1;
    const std::string now = JsonUtil::GetString(Value(_data), "nowDate").value_or("");
    JsonArrayPtr days = Days();
    auto alive = AliveToken();
    for (std::size_t j = 0; j < days->Count(); ++j) {
        Value day = days->At(j);
        if (JsonUtil::GetString(day, "validDate").value_or("") != claimed || claimed.empty()) continue;
        JsonUtil::Set(day, "showState", state);
        if (j < Items.size())
            if (UIWeeklyCardItem* cell = Items[j].item.Get()) {
                cell->ToSetData(day, bought, claimed == now ? 1 : 0, [this, alive] {
                    if (*alive) FinishClaim();
                });
                return;
            }
    }
    FinishClaim();
}

void UIWeeklyCardWindow::FinishClaim() {
    // Exactly once per reply, whether the effect ended or the window closed first.
    JsonObjectPtr reply = std::move(_pendingReply);
    _pendingReply = nullptr;
    if (reply) CommandController::ProcessMessage(reply, "cmds");
}

void UIWeeklyCardWindow::TweenValue(float startValue, float endValue, float duration) {
    if (Node* node = TotalGetText.node.Get()) Tweens::Scale(*node, 1.5f, 0.2f);
    if (_countTimer) Loom::Instance().CancelInvoke(_countTimer);
    auto elapsed = std::make_shared<float>(0.f);
    auto alive = AliveToken();
    _countTimer = Loom::Instance().InvokeRepeatedly(
        [this, alive, elapsed, startValue, endValue, duration](float dt) {
            if (!*alive) return;
            *elapsed += dt;
            if (*elapsed < duration) {
                const float value = startValue + (*elapsed / duration) * (endValue - startValue);
                ShowTotal(static_cast<std::int64_t>(std::nearbyint(value)), true);
                return;
            }
            ShowTotal(static_cast<std::int64_t>(endValue), true);
            if (Node* node = TotalGetText.node.Get()) Tweens::Scale(*node, 1.f, 0.1f);
            Loom::Instance().CancelInvoke(_countTimer);
            _countTimer = 0;
        },
        0.f);
}

void UIWeeklyCardWindow::OnClickBuyWeeklyCard() {
    auto context = JsonObject::Create();
    context->Set("key", "weeklyCard");
    Store::Root().Do("market.buy.item", Value(context));
}

void UIWeeklyCardWindow::OnClickWeeklyCardRecords() {
    _recordSate = !_recordSate;
    social_view::Show(RecordsContainer, _recordSate);
    if (_recordSate)
        if (UIGrid* grid = Records.Get()) {
            JsonArrayPtr periods = _data ? JsonUtil::GetArray(Value(_data), "periods") : nullptr;
            grid->SetData(periods ? periods : JsonArray::Create(), 0);
        }
}

void UIWeeklyCardWindow::OnClickWeeklyCardRule() {
    _ruleSate = !_ruleSate;
    social_view::Show(RuleInfo, _ruleSate);
}

void UIWeeklyCardWindow::Awake() {
    auto alive = AliveToken();
    social_view::OnClick(BuyButton, alive, [this] { OnClickBuyWeeklyCard(); });
    social_view::OnClick(RecordsButton, alive, [this] { OnClickWeeklyCardRecords(); });
    social_view::OnClick(RuleButton, alive, [this] { OnClickWeeklyCardRule(); });
    social_view::OnClick(CloseButton, alive, [this] {
        if (auto* window = GetComponent<UIWindow>()) window->HideWindow();
    });
    for (Cell& cell : Items)
        if (UIWeeklyCardItem* item = cell.item.Get())
            social_view::OnClick(item->ButtonView, alive, [this, item] {
                if (item->Clickable()) OnClickGetItem();
            });
    social_view::Show(RecordsContainer, false);
    social_view::Show(RuleInfo, false);
}

void UIWeeklyCardWindow::OnEnable() {
    if (auto* window = GetComponent<UIWindow>())
        dataId_ = window->OnSetWindowData.Subscribe([this](const Value& v) { SetWindowData(v); });
    Store::Root().Register(this, "OnUpdateWeeklyCardInfo",
                           [this](Store*, ObserverCallbackEventArgs& e) { SetWindowData(e.Context); });
}

void UIWeeklyCardWindow::OnDisable() {
    if (auto* window = GetComponent<UIWindow>()) window->OnSetWindowData.Unsubscribe(dataId_);
    Store::Root().Unregister(this);
    if (_countTimer && Loom::Exists()) Loom::Instance().CancelInvoke(_countTimer);
    _countTimer = 0;
    // The claim's rewards must not be lost with the window.
    FinishClaim();
}

void UIWeeklyCardWindow::VisitFields(FieldVisitor& v) {
    v.List("Items", Items);
    v.Field("RecordsContainer", RecordsContainer);
    v.Field("Records", Records);
    v.Field("BuyButton", BuyButton);
    v.Field("BuyInfoText", BuyInfoText);
    v.Field("GetInfoText", GetInfoText);
    v.Field("CompleteText", CompleteText);
    v.Field("RuleInfo", RuleInfo);
    v.Field("WeeklyCardTip", WeeklyCardTip);
    v.Field("BuyButtonText2", BuyButtonText2);
    v.Field("TotalGetText", TotalGetText);
    v.Field("RecordsButton", RecordsButton);
    v.Field("RuleButton", RuleButton);
    v.Field("CloseButton", CloseButton);
}

}  // namespace dova
