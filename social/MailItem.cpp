/*
 * Draws one mail as a list row and raises the read and claim actions for it. UpdateData sets the
 * fixed texts, and RefreshState derives the changeable parts from the record. The record is shared
 * with MailController, which updates it before raising its events, so the row only has to read it
 * again. Listening lasts from OnEnable to OnDisable.
 */
#include "social/MailItem.h"

#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "json/JsonLite.h"
#include "market/UIItemList.h"
#include "social/MailController.h"
#include "social/SocialViewParts.h"
#include "ui/UIButtonClicked.h"
#include "ui/UIWindowController.h"

namespace dova {
namespace {

// The envelope: warm while unread, grey once read.
const Color kUnread{0.91f, 0.62f, 0.18f, 1};
const Color kRead{0.62f, 0.60f, 0.57f, 1};

// MailController takes a context without "mails" as a request for every mail, so the single mail
// must be wrapped in an array here.
JsonObjectPtr WithMail(const Value& mail) {
    auto context = JsonObject::Create();
    context->Set("identity", DataUtil::GenerateIdentity());
    auto list = JsonArray::Create();
    list->Add(mail);
    context->Set("mails", list);
    return context;
}

}  // namespace

void MailItem::UpdateData() {
    social_view::SetText(Title, JsonUtil::GetString(itemData, "title").value_or(""));
    social_view::SetText(Time, social_view::LocalTime(JsonUtil::GetObject(itemData, "createTime")));
    RefreshState();
}

// Computes each changeable part anew from the record, so repeated calls do no harm; a successful
// claim raises two events and redraws the row twice. A row without a record is left as it stands.
void MailItem::RefreshState() {
    if (!itemData.IsObject()) return;
    const int state = JsonUtil::GetInt(itemData, "state");
    JsonArrayPtr attachments = JsonUtil::GetArray(itemData, "attachments");
    Node* list = AttachList.node.Get();
    if (attachments && !attachments->Empty()) {
        // With attachments, dimming follows the claim and not the read state: a mail that is read
        // but unclaimed keeps alpha 1 under a grey envelope, and drops to 0.5 once claimed.
        const bool claimed = JsonUtil::GetInt(itemData, "attachmentsState") != 0;
        social_view::Show(GotMark, claimed);
        social_view::SetAlpha(CGroup, claimed ? 0.5f : 1.f);
        if (list) list->SetActive(!claimed);
        if (UIItemList* items = AttachList.Get(); items && !claimed) items->SetData(attachments);
    } else {
        // Both nodes are switched off explicitly, since the row may have shown a mail with
        // attachments before.
        if (list) list->SetActive(false);
        social_view::Show(GotMark, false);
        social_view::SetAlpha(CGroup, state == 1 ? 0.5f : 1.f);
    }
    if (UIImage* icon = Icon.Get()) icon->color = state == 1 ? kRead : kUnread;
    social_view::Show(Red, state != 1);
    social_view::Show(Star, JsonUtil::GetInt(itemData, "lock") == 1);
}

void MailItem::OnItemClicked() {
    if (!itemData.IsObject()) return;
    auto data = JsonObject::Create();
    data->Set("isRecord", false);
    data->Set("mailData", itemData);
    UIWindowController::CreateWindow("MailReadWindow", UIWindowState::Show, Value(data));
    // A mail already read is opened again without another request. The state itself changes later,
    // when the server's reply succeeds.
    if (JsonUtil::GetInt(itemData, "state") == 0)
        Store::Root().Do(MailController::READ_MAILS, Value(WithMail(itemData)));
}

void MailItem::OnGetAwardClicked() {
    if (!itemData.IsObject()) return;
    Log::Information("OnGetAwardClicked:" + JsonLite::SerializeObject(itemData));
    Store::Root().Do(MailController::GET_ATTACHMENTS, Value(WithMail(itemData)));
}

void MailItem::Awake() {
    auto alive = AliveToken();
    // The token guards against a click that arrives after the row is destroyed.
    EventTriggerListener::Get(GetNode())->onClick = [this, alive](Node*) {
        if (*alive) OnItemClicked();
    };
    social_view::OnClick(GetBtn, alive, [this] { OnGetAwardClicked(); });
}

void MailItem::OnEnable() {
    Store& root = Store::Root();
    // The callback ignores which mails the event names, so each enabled row redraws from its own
    // record.
    auto refresh = [this](Store*, ObserverCallbackEventArgs&) { RefreshState(); };
    root.Register(this, MailController::READ_DONE_MAILS, refresh);
    root.Register(this, MailController::GOT_ATTACHMENTS, refresh);
    // Collecting changes the lock field alone, so updating the star is enough.
    root.Register(this, MailController::SET_CONLLECTSTATECALLBACK,
                  [this](Store*, ObserverCallbackEventArgs&) {
                      social_view::Show(Star, JsonUtil::GetInt(itemData, "lock") == 1);
                  });
}

// Removes the registrations made in OnEnable. Without it they would keep pointing to this row, and
// enabling it again would register them a second time.
void MailItem::OnDisable() { Store::Root().Unregister(this); }

void MailItem::VisitFields(FieldVisitor& v) {
    v.Field("Title", Title);
    v.Field("Time", Time);
    v.Field("Icon", Icon);
    v.Field("Red", Red);
    v.Field("Star", Star);
    v.Field("GetBtn", GetBtn);
    v.Field("GotMark", GotMark);
    v.Field("CGroup", CGroup);
    v.Field("AttachList", AttachList);
}

}  // namespace dova
