/*
 * Lists mails page by page and turns the bulk buttons into store events. The rows come from
 * MailController::Mails(): a first-page reply sets the grid from that list, while a next-page
 * reply is read just to learn whether it brought mails, and then the grid is refreshed. OnEnable
 * registers the observers, shows the mails already held and asks for the first page; a delete asks
 * for it again. gotLastMail stops further paging until such a restart.
 */
#include "social/UIMailWindow.h"

#include "core/ButtonData.h"
#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "core/MessageBox.h"
#include "core/Store.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "social/MailController.h"
#include "social/SocialViewParts.h"
#include "ui/MessageBoxController.h"
#include "ui/UIButtonClicked.h"
#include "ui/UIGrid.h"
#include "ui/UIWindow.h"

namespace dova {
namespace {

// The common start of the bulk contexts; a caller adds its own fields, as ReadAll does with
// "mails".
JsonObjectPtr WithIdentity() {
    auto context = JsonObject::Create();
    context->Set("identity", DataUtil::GenerateIdentity());
    return context;
}

}  // namespace

void UIMailWindow::ReadAll() {
    auto context = WithIdentity();
    // The list is present but empty, since this button names no single mail.
    context->Set("mails", JsonArray::Create());
    Store::Root().Do(MailController::READ_MAILS, Value(context));
}

// Sends no "mails" key, whereas the reading window raises the same event with its one mail in that
// list.
void UIMailWindow::GetAll() { Store::Root().Do(MailController::GET_ATTACHMENTS, Value(WithIdentity())); }

void UIMailWindow::DeleteAll() {
    auto box = MessageBox::Create(
        "确定删除所有已读邮件吗？", true,
        {ButtonData::Create("取消", -1, nullptr), ButtonData::Create("确定", [] {
             // The context is made when the player confirms, so a cancelled box generates no
             // identity. The lambda captures nothing and does not depend on this window still
             // being there.
             Store::Root().Do(MailController::DELETE_GOT_MAILS, Value(WithIdentity()));
         })});
    box->Title = "温馨提示";
    MessageBoxController::Show(box);
}

void UIMailWindow::OnToggleValueChanged(bool on) {
    Log::Information(std::string("OnToggleValueChanged :") + (on ? "True" : "False"));
    social_view::Show(RecordsNode, on);
    // The records are asked for again each time the toggle goes on, and the answer arrives in
    // GotRecords. Switching it off just hides the node.
    if (on) Store::Root().Do(MailController::GET_GAINRECORDS, Value(WithIdentity()));
}

void UIMailWindow::RequestFirstPage() {
    // A new first page is a new list: its end is not known yet.
    gotLastMail = false;
    // The last argument makes this window the owner of the waiting reply. The callback holds a raw
    // this, so it depends on OnDisable withdrawing the request by that owner.
    Store::Root().Request(
        MailController::GET_MAILS, JsonObject::Create(), MailController::GOT_MAILS,
        [this](Store*, ObserverCallbackEventArgs& e) { GotMails(e.Context); }, this);
}

void UIMailWindow::OnEndDrag() {
    if (gotLastMail) return;
    ScrollRect* scroll = Scroll.Get();
    // A y of 0 or below means the drag ended at the bottom; at 0.2 there are still rows below, so
    // no page is asked for.
    if (!scroll || scroll->NormalizedPosition().y > 0) return;
    JsonArrayPtr mails = MailController::Mails();
    // The next page is requested relative to the last mail held. An empty list has no such mail,
    // and the index Count() - 1 would be invalid.
    if (!mails || mails->Empty()) return;
    auto args = JsonObject::Create();
    args->Set("lastMail", mails->At(mails->Count() - 1));
    // Waits for the same GOT_MAILS event as the first page; the different callback is what
    // refreshes the grid instead of setting its data anew.
    Store::Root().Request(
        MailController::GET_NEXT_MAILS, args, MailController::GOT_MAILS,
        [this](Store*, ObserverCallbackEventArgs& e) { GotNetxtMails(e.Context); }, this);
}

void UIMailWindow::GotMails(const Value& context) {
    if (UIGrid* grid = Grid.Get()) {
        // The list is taken from the controller, not from the reply. A null list is replaced by an
        // empty array, so the grid is not handed null.
        JsonArrayPtr mails = MailController::Mails();
        grid->SetData(mails ? mails : JsonArray::Create(), 0);
    }
}

void UIMailWindow::GotNetxtMails(const Value& context) {
    JsonArrayPtr page = JsonUtil::GetArray(context, "mails");
    // A missing list ends the paging just like an empty one. OnEndDrag then returns at its first
    // check until RequestFirstPage clears the flag.
    if (!page || page->Empty()) {
        gotLastMail = true;
        return;
    }
    // Refresh sets no new data, so this relies on the new mails being in the array the grid was
    // given before.
    if (UIGrid* grid = Grid.Get()) grid->Refresh(-1);
}

// Starts the list over, so pages loaded by dragging have to be asked for again.
void UIMailWindow::DeletedMails() { RequestFirstPage(); }

void UIMailWindow::GotRecords(const Value& context) {
    if (UIGrid* grid = RecordsGrid.Get()) {
        JsonArrayPtr list = JsonUtil::GetArray(context, "list");
        grid->SetData(list ? list : JsonArray::Create(), 0);
    }
}

void UIMailWindow::Awake() {
    auto alive = AliveToken();
    social_view::OnClick(ReadAllButton, alive, [this] { ReadAll(); });
    social_view::OnClick(GetAllButton, alive, [this] { GetAll(); });
    social_view::OnClick(DeleteAllButton, alive, [this] { DeleteAll(); });
    social_view::OnClick(CloseButton, alive, [this] {
        if (auto* window = GetComponent<UIWindow>()) window->HideWindow();
    });
    if (Node* node = RecordsToggle.Get())
        if (auto* toggle = node->GetComponent<Toggle>())
            toggle->onValueChanged.Subscribe([this, alive](bool on) {
                if (*alive) OnToggleValueChanged(on);
            });
    // The drag handler is assigned, not subscribed, so a later assignment on the same listener
    // would replace it.
    if (Node* node = Scroll.node.Get())
        EventTriggerListener::Get(*node)->onEndDrag = [this, alive](Node*) {
            if (*alive) OnEndDrag();
        };
    // The toggle handler sets this node when the toggle changes, so the starting state has to be
    // set here.
    social_view::Show(RecordsNode, false);
}

void UIMailWindow::OnEnable() {
    Store& root = Store::Root();
    root.Register(this, MailController::DELETED_MAILS,
                  [this](Store*, ObserverCallbackEventArgs&) { DeletedMails(); });
    root.Register(this, MailController::GOT_GAINRECORDS,
                  [this](Store*, ObserverCallbackEventArgs& e) { GotRecords(e.Context); });
    // What the box already holds shows at once; the first page replaces it when it comes.
    if (JsonArrayPtr mails = MailController::Mails(); mails && !mails->Empty())
        if (UIGrid* grid = Grid.Get()) grid->SetData(mails, 0);
    RequestFirstPage();
}

// Unregistering also withdraws the page requests still waiting, so a late reply finds no window.
void UIMailWindow::OnDisable() { Store::Root().Unregister(this); }

void UIMailWindow::VisitFields(FieldVisitor& v) {
    v.Field("Grid", Grid);
    v.Field("Scroll", Scroll);
    v.Field("RecordsGrid", RecordsGrid);
    v.Field("RecordsNode", RecordsNode);
    v.Field("ReadAllButton", ReadAllButton);
    v.Field("GetAllButton", GetAllButton);
    v.Field("DeleteAllButton", DeleteAllButton);
    v.Field("RecordsToggle", RecordsToggle);
    v.Field("CloseButton", CloseButton);
    // OnEnable resets this through RequestFirstPage, so a value put in by a visitor before that
    // does not last.
    v.Field("gotLastMail", gotLastMail);
}

}  // namespace dova
