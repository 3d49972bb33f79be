/*
 * Keeps one list of competitions up to date inside another screen. Start draws it and begins a
 * repeating refresh; replies pass through the cache and then to the grid. Scrolling starts a
 * separate countdown that brings the list back to its top.
 */
#include "match/UIShowMatchList.h"

#include "core/JsonUtil.h"
#include "core/Loom.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScrollRect.h"
#include "match/MatchController.h"
#include "ui/UIGrid.h"

namespace dova {

void UIShowMatchList::Start() {
    SetData();
    if (UIGrid* grid = MatchContainer.Get())
        if (auto* scroll = grid->GetNode().GetComponent<ScrollRect>()) {
            auto alive = AliveToken();
            scrollId_ = scroll->onValueChanged.Subscribe([this, alive](Vec2 p) {
                if (*alive) ScrollRectChange(p);
            });
        }
}

void UIShowMatchList::OnDestroy() {
    Loom::Instance().CancelInvoke(_timer);
    _timer = 0;
}

void UIShowMatchList::SetData() {
    const MatchConfig config = MatchConfig::Read();
    // Cancelled before the check for types, so calling this again never leaves two timers running,
    // nor an old one when no types remain.
    Loom::Instance().CancelInvoke(_timer);
    _timer = 0;
    if (config.Types->Empty()) return;
    _currentKey = JsonUtil::GetInt(config.Types->At(0), "type");
    auto alive = AliveToken();
    RefreshItmes();
    _timer = Loom::Instance().InvokeRepeatedly(
        [this, alive](float) {
            if (*alive) RefreshItmes();
        },
        config.RefreshSeconds, config.RefreshSeconds);
}

void UIShowMatchList::RefreshItmes() { GetMatchListByKey(_currentKey); }

void UIShowMatchList::GetMatchListByKey(int key) {
    // Only a change of type hands the grid a null list; a refresh keeps the old rows until the
    // reply.
    if (key != _currentKey) CreateCompetitionList(nullptr);
    _currentKey = key;
    auto alive = AliveToken();
    MatchController::Instance().GetMatchList(key, _cache.Token(key), [this, alive, key](const JsonObjectPtr& reply) {
        if (!*alive || !JsonUtil::Ok(reply)) return;
        _cache.Apply(key, reply);
        // A reply for a type that is no longer current is still cached but not drawn.
        if (key == _currentKey) CreateCompetitionList(_cache.List(key));
    });
}

void UIShowMatchList::CreateCompetitionList(const JsonArrayPtr& datas) {
    if (UIGrid* grid = MatchContainer.Get()) grid->UpdateData(datas, -1);
}

void UIShowMatchList::ScrollRectChange(Vec2) {
    Loom& loom = Loom::Instance();
    // Each scroll restarts the wait: movements at 0 and 10 seconds lead to one refocus at 25.
    loom.CancelInvoke(invokeId);
    ComponentRef<UIGrid> grid = MatchContainer;
    auto alive = AliveToken();
    invokeId = loom.InvokeOnMainThread(
        [grid, alive] {
            if (!*alive) return;
            if (UIGrid* g = grid.Get(); g && g->GetDataCount() > 0) g->FocusIndex(0);
        },
        15.f);
}

void UIShowMatchList::VisitFields(FieldVisitor& v) { v.Field("MatchContainer", MatchContainer); }

}  // namespace dova
