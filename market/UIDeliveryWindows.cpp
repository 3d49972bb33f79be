/*
 * Three windows collect or confirm delivery details and pass them to ItemController as an apply or
 * an exchange request. Each receives its data through a subscription held from OnEnable to
 * OnDisable, keeps it in curData and ignores OK while that is null. Pressing OK does not hide the
 * window; that is left to HideOnItemChanged, set up in OnEnable, or to the close button.
 */
#include "market/UIDeliveryWindows.h"

#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/scene/Node.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "market/ItemController.h"
#include "market/ItemWidgets.h"

namespace dova {

// ---- Address entry -------------------------------------------------------------------------

void UIInputAddressWindow::SetData(const Value& data) {
    curData = data.AsObject();
    InitAddressInfo();
}

void UIInputAddressWindow::InitAddressInfo() {
    // The reply can arrive after the window is destroyed, so the token is tested before the member
    // call.
    auto alive = AliveToken();
    ItemController::Instance().RequestLastAuditInfo([this, alive](const JsonObjectPtr& reply) {
        if (*alive) OnAuditInfo(reply);
    });
}

void UIInputAddressWindow::OnAuditInfo(const JsonObjectPtr& reply) { form_.Prefill(reply); }

void UIInputAddressWindow::OnClicked() {
    if (!curData) return;
    std::string name = ItemWidgets::Typed(Name);
    std::string phone = ItemWidgets::Typed(Phone);
    std::string address = ItemWidgets::Typed(Address);
    // Trimming serves the checks alone: a field of blanks counts as empty, but the message carries
    // the text as read. The first failing field, in the order name, phone, address, shows its
    // toast and ends the click.
    if (ItemWidgets::Trim(name).empty()) return ItemWidgets::Toast("收件人姓名不能为空！");
    if (ItemWidgets::Trim(phone).empty()) return ItemWidgets::Toast("手机号不能为空！");
    if (ItemWidgets::Trim(address).empty()) return ItemWidgets::Toast("收件人地址不能为空！");
    auto message = JsonObject::Create();
    message->Set("key", JsonUtil::GetString(Value(curData), "key").value_or(""));
    message->Set("phone", phone);
    message->Set("name", name);
    message->Set("applyDesc", address);
    ItemController::Instance().RequestItemApply(message);
}

void UIInputAddressWindow::Awake() {
    ItemWidgets::OnClick(*this, OkButton, [this] { OnClicked(); });
    ItemWidgets::OnClick(*this, CloseButton, [this] { ItemWidgets::HideWindow(*this); });
    form_.Watch(AliveToken());
}

void UIInputAddressWindow::OnEnable() {
    dataId_ = ItemWidgets::SubscribeData(*this, [this](const Value& v) { SetData(v); });
    ItemWidgets::HideOnItemChanged(*this);
}

void UIInputAddressWindow::OnDisable() {
    // Two registrations end here: the data subscription by its id, and the store's by its owner.
    ItemWidgets::UnsubscribeData(*this, dataId_);
    Store::Root().Unregister(this);
}

void UIInputAddressWindow::VisitFields(FieldVisitor& v) {
    v.Field("Name", Name);
    v.Field("Phone", Phone);
    v.Field("Address", Address);
    v.Field("OkButton", OkButton);
    v.Field("CloseButton", CloseButton);
}

// ---- Address confirmation ------------------------------------------------------------------

void UIConfirmAddressWindow::SetData(const Value& data) {
    // The object behind the labels is the one OnClicked sends. Data that is not an object sets
    // this to null, which disables OK.
    curData = data.AsObject();
    ItemWidgets::SetText(Name, JsonUtil::GetString(data, "name").value_or(""));
    ItemWidgets::SetText(Phone, JsonUtil::GetString(data, "phone").value_or(""));
    ItemWidgets::SetText(Address, JsonUtil::GetString(data, "applyDesc").value_or(""));
}

void UIConfirmAddressWindow::OnClicked() {
    // The received object goes out as it is, so fields that the window does not display are sent
    // too.
    if (curData) ItemController::Instance().RequestItemExchange(curData);
}

void UIConfirmAddressWindow::Awake() {
    ItemWidgets::OnClick(*this, OkButton, [this] { OnClicked(); });
    ItemWidgets::OnClick(*this, CloseButton, [this] { ItemWidgets::HideWindow(*this); });
}

void UIConfirmAddressWindow::OnEnable() {
    dataId_ = ItemWidgets::SubscribeData(*this, [this](const Value& v) { SetData(v); });
    ItemWidgets::HideOnItemChanged(*this);
}

void UIConfirmAddressWindow::OnDisable() {
    ItemWidgets::UnsubscribeData(*this, dataId_);
    Store::Root().Unregister(this);
}

void UIConfirmAddressWindow::VisitFields(FieldVisitor& v) {
    v.Field("Name", Name);
    v.Field("Phone", Phone);
    v.Field("Address", Address);
    v.Field("OkButton", OkButton);
    v.Field("CloseButton", CloseButton);
}

// ---- Phone entry ---------------------------------------------------------------------------

void UIAddPhoneWindow::SetData(const Value& data) {
    // Data that is not an object leaves the earlier object in place, whereas the other two windows
    // would drop to null.
    if (auto object = data.AsObject()) curData = object;
    std::string desc = JsonUtil::GetString(Value(curData), "config.skipUrlParam").value_or("");
    // Found by node name instead of through a bound field, so the layout must keep a descendant
    // called "desc"; without it the text is silently not shown.
    if (Node* node = GetNode().FindInDescendants("desc"))
        if (auto* text = node->GetComponentInChildren<Text>(true)) text->SetText(desc);
}

void UIAddPhoneWindow::OnClicked() {
    if (!curData) return;
    std::string phone = ItemWidgets::Typed(Phone1);
    if (phone.empty()) return ItemWidgets::Toast("请输入正确的手机号！");
    // The two entries are compared as strings, so they must match character for character.
    if (phone != ItemWidgets::Typed(Phone2)) return ItemWidgets::Toast("两次输入的手机号不一致！");
    // With fromExchange set, the received object is itself the exchange request and just gains the
    // phone. Otherwise a fresh apply message is built with nothing but key and phone.
    if (JsonUtil::GetBool(Value(curData), "fromExchange", false)) {
        // Written into curData itself, so a second press after a correction overwrites the earlier
        // number.
        curData->Set("phone", phone);
        ItemController::Instance().RequestItemExchange(curData);
        return;
    }
    auto message = JsonObject::Create();
    message->Set("key", JsonUtil::GetString(Value(curData), "key").value_or(""));
    message->Set("phone", phone);
    ItemController::Instance().RequestItemApply(message);
}

void UIAddPhoneWindow::Awake() {
    ItemWidgets::OnClick(*this, OkButton, [this] { OnClicked(); });
    ItemWidgets::OnClick(*this, CloseButton, [this] { ItemWidgets::HideWindow(*this); });
}

void UIAddPhoneWindow::OnEnable() {
    dataId_ = ItemWidgets::SubscribeData(*this, [this](const Value& v) { SetData(v); });
    ItemWidgets::HideOnItemChanged(*this);
}

void UIAddPhoneWindow::OnDisable() {
    ItemWidgets::UnsubscribeData(*this, dataId_);
    Store::Root().Unregister(this);
}

void UIAddPhoneWindow::VisitFields(FieldVisitor& v) {
    v.Field("Phone1", Phone1);
    v.Field("Phone2", Phone2);
    v.Field("OkButton", OkButton);
    v.Field("CloseButton", CloseButton);
}

}  // namespace dova
