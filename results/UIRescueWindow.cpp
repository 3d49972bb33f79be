/*
 * Turns a top-up offer into up to three buttons and sends the chosen amount to the server.
 * SetWindowData stores the balances, finds the room's configuration and derives the cap; Refresh
 * then draws each button from Usable, the same test OnClick repeats before sending. The reply
 * updates the balances, redraws and informs the rest of the game through the Store. pending_ spans
 * the time from tap to reply, and the alive token guards the members when the reply outlasts the
 * window.
 */
#include "results/UIRescueWindow.h"

#include <cmath>

#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "market/ItemWidgets.h"
#include "net/CommandController.h"
#include "net/NetworkSeam.h"
#include "results/ResultWidgets.h"
#include "ui/GameHelper.h"

namespace dova {

UIRescueWindow::~UIRescueWindow() = default;

void UIRescueWindow::Awake() {
    // The index is captured by value, so each handler keeps its own position, which is also the
    // position of its offer in items_. A slot without a background image gets no handler.
    for (std::size_t i = 0; i < kButtons; ++i)
        if (UIImage* bg = ButtonBG[i].Get())
            ItemWidgets::OnClick(*this, NodeHandle(&bg->GetNode()),
                                 [this, i] { (void)OnClick(static_cast<int>(i)); });
    ItemWidgets::OnClick(*this, CloseButton, [this] { ItemWidgets::HideWindow(*this); });
}

void UIRescueWindow::OnEnable() {
    dataId_ = ItemWidgets::SubscribeData(*this, [this](const Value& v) { SetWindowData(v); });
}

void UIRescueWindow::OnDisable() {
    ItemWidgets::UnsubscribeData(*this, dataId_);
    dataId_ = 0;
}

// Halves go to the even neighbour: 0.5 × 5 = 2.5 gives 2, while 1.5 × 5 = 7.5 gives 8. Single
// precision shows in large values: 1 × 16777217 gives 16777216, so computing in double would
// change the cap.
std::int64_t UIRescueWindow::Cap(double maxSupplement, std::int64_t minScore) {
    const float product = static_cast<float>(maxSupplement) * static_cast<float>(minScore);
    return static_cast<std::int64_t>(std::nearbyint(product));
}

void UIRescueWindow::SetWindowData(const Value& data) {
    cashChip_ = JsonUtil::GetLong(data, "cashChip", 0);
    cash_ = JsonUtil::GetLong(data, "cash", 0);
    configId_ = JsonUtil::GetInt(data, "configId", 0);
    game_ = JsonUtil::GetString(data, "game").value_or("");
    // Cleared before the lookup, so the cap of an earlier offer cannot survive when no room
    // matches. pending_ is left alone: new data does not lift the block of a request still on its
    // way.
    configured_ = false;
    maxChip_ = 0;
    double factor = 0;
    std::int64_t minScore = 0;
    if (auto configs = Store::Root().GetArray("resource.dova.goldRoomConfigs." + game_)) {
        for (const Value& config : *configs)
            if (JsonUtil::GetInt(config, "id", -1) == configId_) {
                factor = JsonUtil::GetDouble(config, "maxSupplement", 0);
                minScore = JsonUtil::GetLong(config, "minScore", 0);
                configured_ = true;
                break;
            }
    }
    if (configured_) maxChip_ = Cap(factor, minScore);
    else Log::Warning("RescueWindow: no room configuration for " + game_ + " " + std::to_string(configId_));
    Log::Warning("MaxChip:" + std::to_string(maxChip_) + "   maxSupplement:" + ItemWidgets::Plain(factor) +
                 "   minScore:" + std::to_string(minScore));
    items_ = JsonUtil::GetArray(data, "supplement");
    Refresh();
}

std::int64_t UIRescueWindow::Amount(std::size_t i) const {
    return items_ && i < items_->Count() ? JsonUtil::GetLong(items_->At(i), "amount", 0) : 0;
}

// Both limits are inclusive. With 5000 gold, 3000 chips and a cap of 8000, an offer of 5000 passes
// exactly; with a cap of 7999 it fails. A missing amount reads as 0 and is refused.
bool UIRescueWindow::Usable(std::size_t i) const {
    if (!configured_ || !items_ || i >= items_->Count()) return false;
    const std::int64_t amount = Amount(i);
    return amount > 0 && cash_ >= amount && amount + cashChip_ <= maxChip_;
}

void UIRescueWindow::Refresh() {
    ItemWidgets::SetText(Gold, DataUtil::FormatNumber(cashChip_));
    ItemWidgets::SetText(TotalGold, DataUtil::FormatNumber(cash_));
    for (std::size_t i = 0; i < kButtons; ++i) {
        UIImage* bg = ButtonBG[i].Get();
        Text* label = ButtonText[i].Get();
        // The label's parent is taken as the button, with the background's node as the fallback,
        // so a slot with only one of the two can still be shown or hidden.
        Node* button = label && label->GetNode().Parent() ? label->GetNode().Parent()
                                                          : (bg ? &bg->GetNode() : nullptr);
        if (!items_ || i >= items_->Count()) {
            if (button) button->SetActive(false);
            continue;
        }
        // Needed when an earlier, shorter offer list had hidden this slot.
        if (button) button->SetActive(true);
        const std::int64_t amount = Amount(i);
        if (label) label->SetText("补充" + DataUtil::FormatNumber(amount));
        if (bg) GameHelper::SetSprite(bg, "NewCommondAtlas", Usable(i) ? "btnO" : "btnGray1", false);
        Log::Warning("========== amount + cashChip:" + std::to_string(amount + cashChip_));
    }
}

bool UIRescueWindow::OnClick(int buttonId) {
    if (buttonId < 0 || !Usable(static_cast<std::size_t>(buttonId))) return false;
    // One money move at a time: a tap while a top-up is on its way sends nothing.
    if (pending_) return false;
    // Set before the request goes out, so that even a reply delivered during the call finds the
    // flag set and clears it.
    pending_ = true;
    auto message = JsonObject::Create();
    message->Set("sceneId", "dova");
    message->Set("game", game_);
    message->Set("configId", configId_);
    message->Set("amount", Amount(static_cast<std::size_t>(buttonId)));
    // The identity names this one move: a re-sent request is recognised, never applied twice.
    JsonUtil::SetIdentity(message);
    auto alive = AliveToken();
    NetworkSeam::Request(
        "lobby.game.increaseChip", message,
        [this, alive](const JsonObjectPtr& reply) {
            // Released ahead of the checks below, so a null reply or a refusal also frees the
            // buttons for another try.
            if (*alive) pending_ = false;
            if (!reply) return;
            CommandController::ProcessMessage(reply);
            if (JsonUtil::GetInt(Value(reply), "code", 0) != 200) return;
            const std::int64_t chips = JsonUtil::GetLong(Value(reply), "cashChip", 0);
            const std::int64_t cash = JsonUtil::GetLong(Value(reply), "cash", 0);
            // Tested again because ProcessMessage has run since the first test. The new balances
            // sit in locals, which lets the last event go out without touching the window.
            if (*alive) {
                cashChip_ = chips;
                cash_ = cash;
                Refresh();
                // The score is stored before "UpdateCashChip" is raised, so its listeners can
                // already read the new value.
                Store::Root().Set("board.players[0].score", Value(chips));
                Store::Root().Do("UpdateCashChip");
            }
            Store::Root().Do("chip.increased", Value(chips));
        },
        true, true, true);
    return true;
}

void UIRescueWindow::VisitFields(FieldVisitor& v) {
    for (std::size_t i = 0; i < kButtons; ++i) {
        v.Field("ButtonText" + std::to_string(i), ButtonText[i]);
        v.Field("ButtonBG" + std::to_string(i), ButtonBG[i]);
    }
    v.Field("Gold", Gold);
    v.Field("TotalGold", TotalGold);
    v.Field("CloseButton", CloseButton);
}

}  // namespace dova
