/*
 * Shows one mail and turns button clicks into store events. The mail arrives through the window's
 * OnSetWindowData event, subscribed in OnEnable; SetData stores the record flag, then InitData
 * keeps the mail and draws it. Claim, delete and collect send that mail back in a list, and the
 * later claim and lock events redraw from _data, not from what the event carries. In record mode
 * those three clicks return at once and the operation group is hidden.
 */
#include "social/UIMailReadWindow.h"

#include <algorithm>

#include "core/ButtonData.h"
#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "core/MessageBox.h"
#include "core/Store.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "market/UIItemList.h"
#include "social/MailController.h"
#include "social/SocialViewParts.h"
#include "ui/MessageBoxController.h"
#include "ui/UIWindow.h"

namespace dova {
namespace {

// An empty string counts as blank too, because all_of over an empty range is true.
bool Blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(),
                       [](unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

}  // namespace

// Builds {"identity", "mails": [mail]}, the shape shared by claim, delete and collect; the collect
// click adds "lock" to it.
JsonObjectPtr UIMailReadWindow::WithData(std::int32_t identity) const {
    auto context = JsonObject::Create();
    context->Set("identity", identity);
    auto list = JsonArray::Create();
    list->Add(_data);
    context->Set("mails", list);
    return context;
}

void UIMailReadWindow::SetData(const Value& data) {
    // Must be set before InitData, which chooses between the read-only look and the live claim
    // state by this flag.
    _isRecord = JsonUtil::GetBool(data, "isRecord", false);
    InitData(JsonUtil::GetObject(data, "mailData"));
}

void UIMailReadWindow::InitData(const Value& mail) {
    _data = mail;
    social_view::SetText(Title, JsonUtil::GetString(mail, "title").value_or(""));
    social_view::SetText(Content, JsonUtil::GetString(mail, "content").value_or(""));
    const std::string sender = JsonUtil::GetString(mail, "sender").value_or("");
    // A blank sender hides the time as well, so the mail then ends without either line. The
    // trailing underscore is needed because signed is a C++ keyword.
    const bool signed_ = !Blank(sender);
    social_view::Show(Sender.node, signed_);
    social_view::Show(CreateTime.node, signed_);
    if (signed_) {
        social_view::SetText(Sender, sender);
        social_view::SetText(CreateTime,
                             social_view::LocalTime(JsonUtil::GetObject(mail, "createTime"), false));
    }
    JsonArrayPtr attachments = JsonUtil::GetArray(mail, "attachments");
    if (attachments && !attachments->Empty()) {
        social_view::Show(CGroup, true);
        if (UIItemList* items = ItemList.Get()) items->SetData(attachments);
        // A record is dimmed whatever its attachmentsState says; for a live mail ShowClaimState
        // sets both the alpha and the buttons.
        if (_isRecord)
            social_view::SetAlpha(CGroup, 0.5f);
        else
            ShowClaimState();
    } else {
        // With nothing to claim, the mail is treated as already claimed, so it can be deleted at
        // once.
        social_view::Show(CGroup, false);
        social_view::Show(BtnGet, false);
        social_view::Show(BtnGot, true);
        social_view::Show(BtnDelete, true);
    }
    if (!_isRecord) ShowConllectState();
    social_view::Show(OperationParent, !_isRecord);
}

void UIMailReadWindow::ShowClaimState() {
    JsonArrayPtr attachments = JsonUtil::GetArray(_data, "attachments");
    // Keeps the buttons InitData chose for a mail without attachments. Otherwise a GOT_ATTACHMENTS
    // event could bring the Get button back when attachmentsState is 0.
    if (!attachments || attachments->Empty()) return;
    // State 0 shows Get at full alpha; 1, or another non-zero value, shows Got and Delete at half
    // alpha. An unclaimed mail therefore offers no Delete.
    const bool claimed = JsonUtil::GetInt(_data, "attachmentsState") != 0;
    social_view::Show(BtnGet, !claimed);
    social_view::Show(BtnGot, claimed);
    social_view::Show(BtnDelete, claimed);
    social_view::SetAlpha(CGroup, claimed ? 0.5f : 1.f);
}

void UIMailReadWindow::ShowConllectState() {
    const bool locked = JsonUtil::GetInt(_data, "lock") != 0;
    // One of the two buttons shows at a time. Both call OnConllectClick, which takes the direction
    // from "lock" and not from the button pressed.
    social_view::Show(BtnConllect, !locked);
    social_view::Show(BtnConllected, locked);
}

void UIMailReadWindow::OnClickGetButton() {
    if (_isRecord || !_data.IsObject()) return;
    // Kept so that LastIdentity can report the last claim or collect request.
    _identity = DataUtil::GenerateIdentity();
    Store::Root().Do(MailController::GET_ATTACHMENTS, Value(WithData(_identity)));
}

void UIMailReadWindow::OnDeleteClick() {
    if (_isRecord || !_data.IsObject()) return;
    // The confirm handler captures this context and not the window, so it needs no alive check.
    // Its identity is not stored, so LastIdentity does not change on a delete.
    auto context = WithData(DataUtil::GenerateIdentity());
    auto box = MessageBox::Create(
        "确定删除邮件吗？", true,
        {ButtonData::Create("取消", -1, nullptr), ButtonData::Create("确定", [context] {
             Store::Root().Do(MailController::DELETE_MAILS, Value(context));
         })});
    box->Title = "温馨提示";
    MessageBoxController::Show(box);
}

void UIMailReadWindow::OnConllectClick() {
    if (_isRecord || !_data.IsObject()) return;
    _identity = DataUtil::GenerateIdentity();
    auto context = WithData(_identity);
    // Sends the opposite state: lock 0 asks for 1 and lock 1 asks for 0. The buttons change when
    // SET_CONLLECTSTATECALLBACK comes, not here.
    context->Set("lock", JsonUtil::GetInt(_data, "lock") == 1 ? 0 : 1);
    Store::Root().Do(MailController::SET_CONLLECTSTATE, Value(context));
}

void UIMailReadWindow::Awake() {
    auto alive = AliveToken();
    social_view::OnClick(BtnGet, alive, [this] { OnClickGetButton(); });
    social_view::OnClick(BtnDelete, alive, [this] { OnDeleteClick(); });
    social_view::OnClick(BtnConllect, alive, [this] { OnConllectClick(); });
    social_view::OnClick(BtnConllected, alive, [this] { OnConllectClick(); });
    social_view::OnClick(CloseButton, alive, [this] {
        if (auto* window = GetComponent<UIWindow>()) window->HideWindow();
    });
}

void UIMailReadWindow::Start() {
    // The name is not part of the mail data, so it is set here and not in InitData.
    social_view::SetText(UserName, Store::Root().GetString("user.social.nickname").value_or(""));
}

void UIMailReadWindow::OnEnable() {
    if (auto* window = GetComponent<UIWindow>())
        dataId_ = window->OnSetWindowData.Subscribe([this](const Value& v) { SetData(v); });
    Store& root = Store::Root();
    root.Register(this, MailController::GOT_ATTACHMENTS, [this](Store*, ObserverCallbackEventArgs&) {
        if (!_isRecord) ShowClaimState();
    });
    root.Register(this, MailController::SET_CONLLECTSTATECALLBACK,
                  [this](Store*, ObserverCallbackEventArgs&) {
                      if (!_isRecord) ShowConllectState();
                  });
    root.Register(this, MailController::DELETED_MAILS, [this](Store*, ObserverCallbackEventArgs&) {
        if (auto* window = GetComponent<UIWindow>()) window->HideWindow();
    });
}

// Undoes both parts of OnEnable, the window event by its id and the store observers by their
// owner. Without this, each new enable would add another set of handlers.
void UIMailReadWindow::OnDisable() {
    if (auto* window = GetComponent<UIWindow>()) window->OnSetWindowData.Unsubscribe(dataId_);
    Store::Root().Unregister(this);
}

void UIMailReadWindow::VisitFields(FieldVisitor& v) {
    v.Field("Title", Title);
    v.Field("Content", Content);
    v.Field("Sender", Sender);
    v.Field("UserName", UserName);
    v.Field("CreateTime", CreateTime);
    v.Field("BtnDelete", BtnDelete);
    v.Field("BtnConllect", BtnConllect);
    v.Field("BtnConllected", BtnConllected);
    v.Field("BtnGot", BtnGot);
    v.Field("BtnGet", BtnGet);
    v.Field("ItemList", ItemList);
    v.Field("OperationParent", OperationParent);
    v.Field("CGroup", CGroup);
    v.Field("CloseButton", CloseButton);
}

}  // namespace dova
