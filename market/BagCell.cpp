/*
 * Fills one bag cell from its batch and keeps that batch's expiry countdown running. UpdateData
 * looks up the item configuration, sets the texts and sprites, stops the old task and, for a batch
 * near its end, starts RefreshExpriteTime. That coroutine rewrites the text in ever smaller units
 * and finally raises the refresh event, which ItemController answers with a server request. The
 * record of batches that already asked lives in the grid's extra data, not in the cell, because
 * cells are reused for other batches.
 */
#include "market/BagCell.h"

#include <cmath>
#include <stdexcept>

#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "market/ItemController.h"
#include "market/ItemWidgets.h"
#include "ui/UIWindowController.h"

namespace dova {
namespace {

constexpr double kShowExpiryBelowSeconds = 604800;

// Negative once `later` lies in the past, which the countdown reads as expired.
double SecondsBetween(const DateTime& later, const DateTime& earlier) {
    return std::chrono::duration<double>(later - earlier).count();
}

}  // namespace

// Key and expiry together tell batches of one item apart: key "rose" with expireTime 1700 gives
// "rose@1700". Missing fields give "@0".
std::string BagCell::RefreshKey(const Value& batch) {
    return JsonUtil::GetString(batch, "key").value_or("") + "@" +
           std::to_string(JsonUtil::GetLong(batch, "expireTime", 0));
}

void BagCell::UpdateData() {
    std::string key = JsonUtil::GetString(itemData, "key").value_or("");
    curConfig = ItemController::GetItemConfig(key);
    Value config(curConfig);
    if (Name.Get())
        ItemWidgets::SetText(Name, DataUtil::SetOmissionString(
                                       JsonUtil::GetString(config, "name").value_or(""), 16));
    if (Amount.Get()) {
        std::string amount = DataUtil::FormatNumber(JsonUtil::GetLong(itemData, "amount", 0));
        if (!AmountFormat.empty()) amount = ItemWidgets::Format(AmountFormat, amount);
        ItemWidgets::SetText(Amount, std::move(amount));
    }
    // Without a configuration the sprite name is the bare prefix.
    ItemWidgets::ShowSprite(Icon, ItemAtlas,
                            IconPrefix + JsonUtil::GetString(config, "icon").value_or(""));
    if (Node* corner = Corner.Get()) {
        std::string label = JsonUtil::GetString(config, "corner").value_or("");
        corner->SetActive(!label.empty());
        if (!label.empty())
            if (auto* t = corner->GetComponentInChildren<Text>(true)) t->SetText(label);
    }
    // A recycled cell drops the countdown of its previous batch.
    StopAllTasks();
    // Looked up only after the tasks are stopped, so a cell without a mark also loses its old
    // countdown.
    Node* mark = ExpireMark.Get();
    if (!mark) return;
    double expireTime = JsonUtil::GetDouble(itemData, "expireTime", 0);
    // -1 marks a batch that does not expire; a missing expireTime reads as 0 and goes on to the
    // date check.
    if (expireTime == -1) {
        mark->SetActive(false);
        return;
    }
    DateTime expiry;
    try {
        expiry = DataUtil::ParseDateTime(expireTime);
    } catch (const std::out_of_range&) {
        // A time outside the convertible range is treated like an expireTime of 0.
        expiry = DataUtil::ParseDateTime(0.0);
    }
    // Three days left (259200) shows the mark, exactly seven days does not, and a past expiry,
    // being negative, does. The choice is made once per fill, so a batch that crosses the limit
    // while displayed gets its mark at the next UpdateData.
    bool soon = SecondsBetween(expiry, DataUtil::ServerTime()) < kShowExpiryBelowSeconds;
    mark->SetActive(soon);
    if (soon) StartTask(RefreshExpriteTime(expiry, expireCD.Get()));
}

// Switching the group off and on makes it arrange its children again after the countdown text has
// changed width.
void BagCell::Relayout() {
    if (auto* layout = Layout.Get()) {
        layout->SetEnabled(false);
        layout->SetEnabled(true);
    }
}

void BagCell::RequestRefreshOnce() {
    // One refresh per batch and bag session, so a batch the server has not moved yet cannot
    // make the bag ask again on every rebuild.
    if (extraData) {
        // Created by the first batch that asks. Without extra data nothing is remembered and each
        // call raises the event.
        auto refreshed = extraData->Get("refreshed").AsObject();
        if (!refreshed) {
            refreshed = JsonObject::Create();
            extraData->Set("refreshed", Value(refreshed));
        }
        std::string key = RefreshKey(itemData);
        if (refreshed->Contains(key)) return;
        refreshed->Set(key, true);
    }
    Store::Root().Do(ItemController::ITEM_REFRESH);
}

// Each pass shows the largest unit of which more than one is left, rounded down, then sleeps for
// one such unit. 200000 s shows 2 days; 5400 s shows 1 hour and, an hour later, 30 minutes.
// Exactly 3600 s is not more than one hour, so it shows 60 minutes.
Task BagCell::RefreshExpriteTime(DateTime expiry, Text* text) {
    auto alive = AliveToken();
    auto show = [text](std::string value) {
        if (text) text->SetText(std::move(value));
    };
    while (*alive) {
        double remaining = SecondsBetween(expiry, DataUtil::ServerTime());
        if (remaining <= 0) {
            show("已过期");
            co_await WaitForSeconds(10);
            show("已过期");
            co_await WaitForFrames(1);
            Relayout();
            RequestRefreshOnce();
            co_return;
        }
        double wait = 0;
        if (remaining / 86400 > 1) {
            show(std::to_string(static_cast<long long>(remaining / 86400)) + "天");
            wait = 86400;
        } else if (remaining / 3600 > 1) {
            show(std::to_string(static_cast<long long>(remaining / 3600)) + "小时");
            wait = 3600;
        } else if (remaining / 60 > 1) {
            show(std::to_string(static_cast<long long>(remaining / 60)) + "分钟");
            wait = 60;
        } else if (remaining > 1) {
            show("1分钟");
            // Under a minute the sleep is the time left: 45 s waits 45 s, and the next pass finds
            // the batch expired. Exactly 60 gives 0, so the loop just measures again after the
            // frame.
            wait = std::fmod(remaining, 60.0);
        } else {
            // In the last second `wait` stays 0, so the loop runs frame by frame until the
            // remaining time reaches 0 and the refresh branch is taken.
            show("已过期");
        }
        co_await WaitForFrames(1);
        Relayout();
        if (wait > 0) co_await WaitForSeconds(wait);
    }
}

void BagCell::OnClick() {
    auto batch = itemData.AsObject();
    if (!batch) return;
    // Batches listed by ItemController already carry "config"; this covers a batch from elsewhere.
    if (!batch->Contains("config")) batch->Set("config", Value(curConfig));
    UIWindowController::CreateWindow("ItemDetailWindow", UIWindowState::Show, Value(batch));
}

void BagCell::Awake() {
    ItemWidgets::OnClick(*this, {}, [this] { OnClick(); });
}

void BagCell::VisitFields(FieldVisitor& v) {
    v.Field("Name", Name);
    v.Field("Amount", Amount);
    v.Field("Icon", Icon);
    v.Field("IconPrefix", IconPrefix);
    v.Field("AmountFormat", AmountFormat);
    v.Field("ItemAtlas", ItemAtlas);
    v.Field("ExpireMark", ExpireMark);
    v.Field("Corner", Corner);
    v.Field("Layout", Layout);
    v.Field("expireCD", expireCD);
}

}  // namespace dova
