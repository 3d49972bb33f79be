/*
 * Shows the ranking selected by Key and keeps it in step with the store. Ask only sends the
 * request; results arrive through the observers that Observe places on the players, bottom and my
 * entries of that ranking. Window data can switch the key while the window is enabled, which moves
 * the observers and asks again. OnDisable drops the observers and the window subscription, and
 * OnEnable sets both up anew.
 */
#include "lobby/UIRankWindow.h"

#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "lobby/RanksController.h"
#include "social/SocialViewParts.h"
#include "ui/UIGrid.h"
#include "ui/UIWindow.h"

namespace dova {
namespace {

UIWindow* WindowOf(Component& owner) {
    // The component's own node is tried before its ancestors. The result can be null, so callers
    // test it.
    if (auto* window = owner.GetComponent<UIWindow>()) return window;
    return owner.GetNode().GetComponentInParent<UIWindow>();
}

}  // namespace

void UIRankWindow::Awake() {
    auto alive = AliveToken();
    social_view::OnClick(MoreBtn, alive, [this] { Ask(true); });
    social_view::OnClick(CloseBtn, alive, [this] {
        if (UIWindow* window = WindowOf(*this)) window->HideWindow();
    });
}

void UIRankWindow::OnEnable() {
    if (UIWindow* window = WindowOf(*this))
        dataId_ = window->OnSetWindowData.Subscribe([this](const Value& data) {
            auto key = JsonUtil::GetString(data, "key");
            // An absent, invalid or unchanged key is ignored, so repeating the same window data
            // sends no second request.
            if (key && RanksController::IsValidKey(*key) && *key != Key) {
                Key = *key;
                // The old observers must go before Observe runs with the new key, or updates of
                // the previous ranking would still write into the same grid and texts.
                Store::Root().Unregister(this);
                Observe();
                Ask(false);
            }
        });
    Observe();
    Ask(false);
}

void UIRankWindow::OnDisable() {
    Store::Root().Unregister(this);
    if (UIWindow* window = WindowOf(*this)) window->OnSetWindowData.Unsubscribe(dataId_);
    dataId_ = 0;
}

void UIRankWindow::Observe() {
    if (!RanksController::IsValidKey(Key)) return;
    Store& root = Store::Root();
    const std::string base = "ranks." + Key;
    root.Updated(this, base + ".players", [this](Store*, ObserverCallbackEventArgs& e) {
        const Value& players = e.Context;
        // Anything but an array empties the grid.
        if (UIGrid* grid = Grid.Get()) grid->SetData(players.IsArray() ? players.AsArray() : JsonArray::Create(), 0);
    });
    root.Updated(this, base + ".bottom", [this](Store*, ObserverCallbackEventArgs& e) {
        // Only an explicit true hides the button; a missing or non-boolean value leaves it
        // visible.
        social_view::Show(MoreBtn, !(e.Context.IsBool() && *e.Context.TryGet<bool>()));
    });
    root.Updated(this, base + ".my", [this](Store*, ObserverCallbackEventArgs& e) {
        const Value& my = e.Context;
        // A missing place reads as 0 and counts as unranked.
        const std::int64_t number = JsonUtil::GetLong(my, "number", 0);
        social_view::SetText(MyNumber, number > 0 ? std::to_string(number) : "未上榜");
        social_view::SetText(MyName, JsonUtil::GetString(my, "nickname").value_or(""));
        social_view::SetText(MyScore, DataUtil::FormatNumber(JsonUtil::GetLong(my, "score", 0)));
    });
}

void UIRankWindow::Ask(bool nextPage) {
    if (!RanksController::IsValidKey(Key)) return;
    auto args = JsonObject::Create();
    args->Set("key", Key);
    args->Set("nextPage", nextPage);
    Store::Root().Do(RanksController::GET, Value(args));
}

void UIRankWindow::VisitFields(FieldVisitor& v) {
    v.Field("Grid", Grid);
    v.Field("MyNumber", MyNumber);
    v.Field("MyName", MyName);
    v.Field("MyScore", MyScore);
    v.Field("MoreBtn", MoreBtn);
    v.Field("CloseBtn", CloseBtn);
    v.Field("Key", Key);
}

void UIRankItem::UpdateData() {
    // A row without its own number falls back on its position: index 0 shows 1.
    social_view::SetText(Number, std::to_string(JsonUtil::GetLong(itemData, "number", index + 1)));
    social_view::SetText(Name, JsonUtil::GetString(itemData, "nickname").value_or(""));
    social_view::SetText(Score, DataUtil::FormatNumber(JsonUtil::GetLong(itemData, "score", 0)));
}

void UIRankItem::VisitFields(FieldVisitor& v) {
    v.Field("Number", Number);
    v.Field("Name", Name);
    v.Field("Score", Score);
}

}  // namespace dova
