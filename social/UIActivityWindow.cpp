#include "social/UIActivityWindow.h"

#include <algorithm>

#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "net/CommandController.h"
#include "net/NetworkSeam.h"
#include "social/ActivitiesController.h"
#include "social/SocialViewParts.h"
#include "ui/GameHelper.h"
#include "ui/UIButtonClicked.h"
#include "ui/UIGrid.h"
#include "ui/UIWindow.h"

namespace dova {

void ActivityDetail::SetData(const Value& activity) {
    if (UIImage* image = mImage.Get()) {
        const std::string url = JsonUtil::GetString(activity, "background").value_or("");
        const bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
        image->GetNode().SetActive(web);
        if (web) GameHelper::SetTexture(image, url);
    }
    const std::string content = JsonUtil::GetString(activity, "content").value_or("");
    social_view::Show(mContentScroll, mContent.Get() && !content.empty());
    social_view::SetText(mContent, content);
    JsonArrayPtr buttons = JsonUtil::GetArray(activity, "buttons");
    const bool any = buttons && !buttons->Empty();
    social_view::Show(mButton, any);
    click_.clear();
    if (any)
        for (const Value& b : *buttons) {
            social_view::SetText(mButtonText, JsonUtil::GetString(b, "text").value_or(""));
            click_ = JsonUtil::GetString(b, "click").value_or("");
        }
}

void ActivityDetail::OnClickButton() {
    if (!click_.empty()) CommandController::ProcessCommand(click_);
}

void ActivityDetail::Awake() { social_view::OnClick(mButton, AliveToken(), [this] { OnClickButton(); }); }

void ActivityDetail::VisitFields(FieldVisitor& v) {
    v.Field("mImage", mImage);
    v.Field("mButton", mButton);
    v.Field("mButtonText", mButtonText);
    v.Field("mContent", mContent);
    v.Field("mContentScroll", mContentScroll);
}

void ActivityTitleItem::UpdateData() {
    const std::string title = JsonUtil::GetString(itemData, "title").value_or("");
    social_view::SetText(Title, title);
    social_view::SetText(Title2, title);
    social_view::Show(NewIcon, JsonUtil::GetInt(itemData, "isNew") == 1);
    UIActivityWindow* window = nullptr;
    for (Node* n = GetNode().Parent(); n && !window; n = n->Parent()) window = n->GetComponent<UIActivityWindow>();
    social_view::Show(Selected, window && window->Current().ObjectPtr() == itemData.ObjectPtr());
}

void ActivityTitleItem::OnClicked() {
    if (!itemData.IsObject()) return;
    for (Node* n = GetNode().Parent(); n; n = n->Parent())
        if (auto* window = n->GetComponent<UIActivityWindow>()) {
            window->Show(itemData);
            break;
        }
    if (JsonUtil::GetInt(itemData, "isNew") == 1) {
        JsonUtil::Set(itemData, "isNew", 0);
        social_view::Show(NewIcon, false);
        auto message = JsonObject::Create();
        message->Set("type", "activity");
        message->Set("key", JsonUtil::GetInt(itemData, "id"));
        NetworkSeam::Request("lobby.records.savePlayerRecords", message, [](const JsonObjectPtr&) {});
    }
}

void ActivityTitleItem::Awake() {
    auto alive = AliveToken();
    EventTriggerListener::Get(GetNode())->onClick = [this, alive](Node*) {
        if (*alive) OnClicked();
    };
}

void ActivityTitleItem::VisitFields(FieldVisitor& v) {
    v.Field("Title", Title);
    v.Field("Title2", Title2);
    v.Field("NewIcon", NewIcon);
    v.Field("Selected", Selected);
}

void UIActivityWindow::Show(const Value& activity) {
    current_ = activity;
    if (ActivityDetail* detail = Detail.Get()) detail->SetData(activity);
    if (UIGrid* grid = Grid.Get()) grid->Refresh(-1);
}

void UIActivityWindow::GotActivities(const Value& context) {
    JsonArrayPtr list = JsonUtil::GetArray(context, "activities");
    if (!list) return;
    std::vector<Value> items(list->begin(), list->end());
    std::stable_sort(items.begin(), items.end(), [](const Value& a, const Value& b) {
        return JsonUtil::GetInt(a, "order") < JsonUtil::GetInt(b, "order");
    });
    list->Clear();
    for (const Value& v : items) list->Add(v);
    if (list->Empty()) {
        if (UIGrid* grid = Grid.Get()) grid->SetData(list, 0);
        return;
    }
    std::size_t chosen = 0;
    for (std::size_t i = 0; i < list->Count(); ++i)
        if (JsonUtil::GetInt(list->At(i), "isForce") == 1) {
            chosen = i;
            break;
        }
    current_ = list->At(chosen);
    if (UIGrid* grid = Grid.Get()) grid->SetData(list, static_cast<int>(chosen));
    if (ActivityDetail* detail = Detail.Get()) detail->SetData(current_);
}

void UIActivityWindow::Awake() {
    social_view::OnClick(CloseButton, AliveToken(), [this] {
        if (auto* window = GetComponent<UIWindow>()) window->HideWindow();
    });
}

void UIActivityWindow::OnEnable() {
    Store::Root().Register(this, ActivitiesController::GOT_ACTIVITIES,
                           [this](Store*, ObserverCallbackEventArgs& e) { GotActivities(e.Context); });
    auto context = JsonObject::Create();
    context->Set("identity", DataUtil::GenerateIdentity());
    Store::Root().Do(ActivitiesController::GET_ACTIVITIES, Value(context));
}

void UIActivityWindow::OnDisable() { Store::Root().Unregister(this); }

void UIActivityWindow::VisitFields(FieldVisitor& v) {
    v.Field("Grid", Grid);
    v.Field("Detail", Detail);
    v.Field("CloseButton", CloseButton);
}

}  // namespace dova
