/*
 * Drives a window with two views over a list of share cards: an overview with arrows and a share
 * button, and a single-card view from which the picture is taken. SetData loads the cards;
 * OnClickShare starts Capture, which enters the single-card view, grabs the screen area and raises
 * "ShowShare" with the picture's path. "OnHideShareFinished" then brings back the overview or, for
 * one card, hides the window. state tells which view is on, and capturing_ blocks a second share
 * meanwhile.
 */
#include "social/UIShareTemplateWindow.h"

#include <stdexcept>

#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/input/Screen.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "social/SocialViewParts.h"
#include "social/UIShareWindow.h"
#include "ui/GameHelper.h"
#include "ui/PageView.h"
#include "ui/UIGrid.h"
#include "ui/UIWindow.h"

namespace dova {

// Each return gives an array, empty on failure, so SetData needs no null test.
JsonArrayPtr UIShareTemplateWindow::ReadShareInfo(const Value& data) {
    auto items = JsonArray::Create();
    JsonArrayPtr parsed;
    try {
        parsed = DataUtil::GetStringToObj<JsonArrayPtr>(data.AsObject(), "shareInfo");
    } catch (const std::runtime_error&) {
        parsed = nullptr;  // a text of another kind: no cards
    }
    if (!parsed) {
        Log::Warning("share cards: no readable \"shareInfo\"");
        return items;
    }
    // Entries of other kinds are dropped before counting: ["a", {...}] leaves one card, which
    // SetData then shares at once.
    for (const Value& item : *parsed)
        if (item.IsObject()) items->Add(item);
    return items;
}

// Zero also before the first SetData, when shareInfo is still null.
std::size_t UIShareTemplateWindow::Count() const { return shareInfo ? shareInfo->Count() : 0; }

void UIShareTemplateWindow::SetData(const Value& data) {
    shareInfo = ReadShareInfo(data);
    const std::size_t n = Count();
    if (n <= 1)
        for (Arrow& a : Arrows) social_view::Show(a.node, false);
    if (UIGrid* list = List.Get()) list->SetData(shareInfo, 0);
    if (PageView* pages = PagesContainer.Get()) {
        pages->Init();
        pages->pageTo(0);
    }
    social_view::Show(ShareButton, n > 1);
    GameHelper::SetLocalpositionY(ShareButton.Get(), n == 1 ? -320.0f : -290.0f);
    if (n == 1) OnClickShare();
}

void UIShareTemplateWindow::UpdateView() {
    // This is a toggle, not a setter: callers test state first, since an extra call would return
    // to the other view.
    state = !state;
    UIGrid* list = List.Get();
    if (list) {
        // Scrolling is off in the single-card view, so the current page cannot change under the
        // capture.
        if (ScrollRect* scroll = list->Scroll.Get()) scroll->SetEnabled(!state);
        const float scale = state ? 1.0f : 0.8f;
        list->GetNode().SetLocalScale({scale, scale, scale});
    }
    for (Arrow& a : Arrows) social_view::Show(a.node, !state && Count() > 1);
    social_view::Show(ShareButton, !state);
    // Tells the pages the new view; each then keeps or hides its card by its own index.
    Store::Root().Do("share.updateShareTemplate", Value(state));
}

void UIShareTemplateWindow::OnClickShare() {
    if (capturing_ || Count() == 0) return;
    capturing_ = true;
    StartTask(Capture());
}

Task UIShareTemplateWindow::Capture() {
    if (!state) {
        // The capture takes what is on the screen, so the changed view needs a frame to be drawn
        // first.
        UpdateView();
        co_await WaitForFrames(1);
    } else {
        social_view::Show(ShareButton, false);
    }
    RectTransform* rect = RectView.Get();
    UIGrid* list = List.Get();
    if (!rect || !list) {
        // An exit without a capture must clear the flag itself, or OnClickShare would refuse
        // further clicks.
        capturing_ = false;
        co_return;
    }
    const Vec2 size = rect->Size();
    const Vec3 at = list->GetNode().LocalPosition();
    // Named, not written inside the co_await: g++ 12 destroys a lambda temporary of a co_await
    // expression twice, which would release `alive` once too often.
    auto shared = [this, alive = AliveToken()](const std::string& path) {
        if (!*alive) return;
        capturing_ = false;
        Log::Warning(path);
        auto share = JsonObject::Create();
        share->Set("type", "imagePath");
        share->Set("path", path);
        Store::Root().Do("ShowShare", Value(share));
    };
    co_await DataUtil::CaptureByRect(
        ShareCaptureRect(size.x, size.y, at.x, at.y, static_cast<float>(Screen::Width()),
                         static_cast<float>(Screen::Height())),
        shared);
}

void UIShareTemplateWindow::Hide() {
    if (auto* window = GetComponent<UIWindow>()) window->HideWindow();
}

void UIShareTemplateWindow::OnClickReturn() {
    // With several cards, return first leads back to the overview. A single card has no overview
    // to go back to, so the window hides.
    if (state && Count() > 1)
        UpdateView();
    else
        Hide();
}

void UIShareTemplateWindow::Awake() {
    auto alive = AliveToken();
    social_view::OnClick(ShareButton, alive, [this] { OnClickShare(); });
    social_view::OnClick(ReturnButton, alive, [this] { OnClickReturn(); });
}

void UIShareTemplateWindow::OnEnable() {
    if (UIGrid* list = List.Get()) list->GetNode().SetLocalScale({0.8f, 0.8f, 0.8f});
    if (auto* window = GetComponent<UIWindow>())
        dataId_ = window->OnSetWindowData.Subscribe([this](const Value& v) { SetData(v); });
    Store::Root().Register(this, "OnHideShareFinished", [this](Store*, ObserverCallbackEventArgs&) {
        if (Count() == 1)
            Hide();
        else if (state)
            UpdateView();
    });
}

void UIShareTemplateWindow::OnDisable() {
    if (auto* window = GetComponent<UIWindow>()) window->OnSetWindowData.Unsubscribe(dataId_);
    Store::Root().Unregister(this);
    // Lets a reopened window share again even if the last capture did not report back.
    capturing_ = false;
}

void UIShareTemplateWindow::VisitFields(FieldVisitor& v) {
    v.Field("PagesContainer", PagesContainer);
    v.Field("List", List);
    v.List("Arrows", Arrows);
    v.Field("ShareButton", ShareButton);
    v.Field("ReturnButton", ReturnButton);
    v.Field("RectView", RectView);
}

}  // namespace dova
