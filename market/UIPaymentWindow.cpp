/*
 * Shows one slot with its payment ways and lets one purchase run at a time. SetData, reached
 * through the data subscription, fills the texts and binds a button per way; a press runs
 * BuyClicked, which stores a new identity in waitingIdentity_ and raises BUY. While that identity
 * is nonzero further presses are dropped; EndWait, the wait timer or OnDisable sets it back to
 * zero.
 */
#include "market/UIPaymentWindow.h"

#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "core/Loom.h"
#include "core/Store.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "json/JsonLite.h"
#include "market/ItemWidgets.h"
#include "market/MarketController.h"
#include "market/MarketWidgets.h"

namespace dova {

void UIPaymentWindow::Awake() {
    ItemWidgets::OnClick(*this, CloseButton, [this] { ItemWidgets::HideWindow(*this); });
}

void UIPaymentWindow::OnEnable() {
    dataId_ = ItemWidgets::SubscribeData(*this, [this](const Value& v) { SetData(v); });
    Store& root = Store::Root();
    root.Register(this, "payment.callback",
                  [this](Store*, ObserverCallbackEventArgs&) { OnPaymentCallback(); });
    root.Register(this, MarketController::BOUGHT, [this](Store*, ObserverCallbackEventArgs& e) {
        // Matching by identity keeps the answer to another purchase from releasing the lock. The
        // nonzero test is needed because a context without an identity reads as 0, which would
        // equal the idle state.
        if (waitingIdentity_ && JsonUtil::GetInt(e.Context, "identity", 0) == waitingIdentity_)
            EndWait();
    });
    float seconds = root.GetFloat("resource.paymentWindowSeconds", 120.0f);
    // The timer may fire after the component is gone, so the token is tested before any member is
    // touched. A setting of zero or less falls back to 120 seconds.
    auto alive = AliveToken();
    closeTimer_ = Loom::Instance().InvokeOnMainThread(
        [this, alive] {
            if (!*alive) return;
            // The timer is spent, so its id is cleared before hiding and OnDisable has nothing
            // left to cancel.
            closeTimer_ = 0;
            ItemWidgets::HideWindow(*this);
        },
        seconds > 0 ? seconds : 120.0f);
}

void UIPaymentWindow::OnDisable() {
    ItemWidgets::UnsubscribeData(*this, dataId_);
    dataId_ = 0;
    Store::Root().Unregister(this);
    if (Loom::Exists()) {
        Loom::Instance().CancelInvoke(closeTimer_);
        Loom::Instance().CancelInvoke(waitTimer_);
    }
    closeTimer_ = waitTimer_ = 0;
    // Disabling gives up the lock too, so the ways are usable when the window is enabled again.
    waitingIdentity_ = 0;
}

void UIPaymentWindow::SetData(const Value& data) {
    shelfType = JsonUtil::GetString(data, "type").value_or("");
    curData = JsonUtil::GetObject(data, "slot");
    MarketWidgets::ShowShopSprite(Icon, JsonUtil::GetString(curData, "icon").value_or(""), true);
    ItemWidgets::SetText(Name, JsonUtil::GetString(curData, "gain.item.desc").value_or(""));
    ItemWidgets::SetText(Cost, JsonUtil::GetString(curData, "costs[0].item.unit").value_or(""));
    costWays = JsonUtil::GetArray(curData, "costs[0].ways");
    InitPaymentWays(costWays);
}

void UIPaymentWindow::InitPaymentWays(const JsonArrayPtr& ways) {
    // The buttons are reused scene children, so old handlers must go first; otherwise a press
    // would also run the handler of an earlier way.
    for (auto& [button, id] : bindings_) button->onClick.Unsubscribe(id);
    bindings_.clear();
    Node* parent = Parent.Get();
    if (!ways || !parent) return;
    for (const Value& way : *ways) {
        std::string icon = JsonUtil::GetString(way, "items[0].icon").value_or("");
        if (icon.empty()) continue;
        Node* button = nullptr;
        for (std::size_t i = 0; i < parent->ChildCount(); ++i)
            if (parent->Child(i)->Name() == icon) button = parent->Child(i);
        if (!button) continue;
        button->SetActive(true);
        // Moving each match to the end in turn produces the order of the ways: children A B C with
        // ways C, A end as B C A.
        button->SetSiblingIndex(static_cast<int>(parent->ChildCount()) - 1);
        if (auto* b = button->GetComponent<Button>()) {
            auto alive = AliveToken();
            bindings_.emplace_back(b, b->onClick.Subscribe([this, alive, way] {
                if (*alive) BuyClicked(way);
            }));
        }
    }
}

void UIPaymentWindow::BuyClicked(const Value& way) {
    if (waitingIdentity_) return;
    auto message = JsonObject::Create();
    waitingIdentity_ = DataUtil::GenerateIdentity();
    message->Set("identity", waitingIdentity_);
    message->Set("slotId", JsonUtil::GetInt(curData, "id", 0));
    message->Set("costId", JsonUtil::GetInt(way, "id", 0));
    message->Set("amount", JsonUtil::GetInt(curData, "amount", 0));
    message->Set("type", shelfType);
    Log::Information("you select :" + JsonLite::SerializeObject(way) + ";\n" +
                     JsonLite::SerializeObject(Value(message)));
    float seconds = Store::Root().GetFloat("resource.paymentWaySeconds", 15.0f);
    auto alive = AliveToken();
    waitTimer_ = Loom::Instance().InvokeOnMainThread(
        [this, alive] {
            if (!*alive) return;
            waitTimer_ = 0;
            // Frees the ways without closing the window; a BOUGHT for this purchase that comes
            // later no longer matches.
            waitingIdentity_ = 0;
        },
        seconds > 0 ? seconds : 15.0f);
    // Raised last, so an answer that arrives during the call finds the identity set and the timer
    // ready to be cancelled.
    Store::Root().Do(MarketController::BUY, Value(message));
}

void UIPaymentWindow::EndWait() {
    waitingIdentity_ = 0;
    if (waitTimer_) Loom::Instance().CancelInvoke(waitTimer_);
    waitTimer_ = 0;
}

void UIPaymentWindow::OnPaymentCallback() {
    ItemWidgets::HideWindow(*this);
}

void UIPaymentWindow::VisitFields(FieldVisitor& v) {
    v.Field("Name", Name);
    v.Field("Cost", Cost);
    v.Field("Icon", Icon);
    v.Field("Parent", Parent);
    v.Field("CloseButton", CloseButton);
}

}  // namespace dova
