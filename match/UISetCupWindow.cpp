/*
 * Shows pinned and past results and lets one be moved to the front of the pinned ones. Data
 * arrives through the host window's event while the component is enabled, is split into two lists
 * and drawn into the slots and the grid. A pin comes in through the root store and goes out as a
 * list of ids; an accepted reply then takes the same path as window data before the new pins are
 * published.
 */
#include "match/UISetCupWindow.h"

#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/scene/Node.h"
#include "json/JsonLite.h"
#include "match/KFileCells.h"
#include "match/KFileController.h"
#include "match/MatchViewParts.h"
#include "ui/UIGrid.h"
#include "ui/UIWindow.h"

namespace dova {

namespace {

// An id that is missing or not text gives an empty string. PinnedIds does not search for an empty
// id, so such records never match.
std::string IdOf(const Value& record) {
    const Value id = JsonUtil::GetObject(record, "id");
    return id.IsString() ? id.AsString() : std::string();
}

// A deep copy, so the window's own lists stay as the server sent them.
JsonArrayPtr Copy(const JsonArrayPtr& list) {
    Value parsed;
    // Goes through JSON text and back; a null list or a failed parse ends in an empty array, so
    // the caller can iterate without a null check.
    if (list && JsonLite::TryDeserializeObject(JsonLite::SerializeObject(Value(list)), parsed) &&
        parsed.AsArray())
        return parsed.AsArray();
    return JsonArray::Create();
}

}  // namespace

void UISetCupWindow::OnSetWindowData(const Value& windowData) {
    auto data = windowData.AsObject();
    awardCfg = KFileController::ReadArray(data, "awardCfg");
    awardHis = KFileController::ReadArray(data, "awardHis");
    SetCups();
    SetHis();
}

void UISetCupWindow::SetCups() {
    // Walks the slots, not the list: with two records, slot 2 gets null and nothing is read past
    // the list's end.
    for (std::size_t i = 0; i < Cups.size(); ++i)
        if (auto* cup = Cups[i].Get())
            cup->SetData(i < awardCfg->Count() ? (*awardCfg)[i].AsObject() : nullptr);
}

void UISetCupWindow::SetHis() {
    if (UIGrid* grid = MatchList.Get()) grid->SetData(awardHis, 0);
}

// With A, B, C pinned and D, E in the history, pinning C gives C, A, B. Pinning E first makes E,
// A, B, C, then C drops off the end, leaving E, A, B.
JsonArrayPtr UISetCupWindow::PinnedIds(const JsonArrayPtr& cfg, const JsonArrayPtr& his,
                                       const std::string& id) {
    JsonArrayPtr pinned = Copy(cfg);
    JsonArrayPtr history = Copy(his);
    std::vector<Value> p(pinned->begin(), pinned->end());
    std::vector<Value> h(history->begin(), history->end());
    bool found = false;
    if (!id.empty()) {
        for (std::size_t i = 0; i < p.size(); ++i)
            if (IdOf(p[i]) == id) {
                // Copied out before the erase, which shifts the following records down over this
                // position.
                Value record = p[i];
                p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
                p.insert(p.begin(), record);
                found = true;
                break;
            }
        if (!found)
            for (std::size_t i = 0; i < h.size(); ++i)
                if (IdOf(h[i]) == id) {
                    Value record = h[i];
                    h.erase(h.begin() + static_cast<std::ptrdiff_t>(i));
                    p.insert(p.begin(), record);
                    if (p.size() >= 4) {
                        h.push_back(p.back());
                        p.pop_back();
                    }
                    break;
                }
    }
    auto ids = JsonArray::Create();
    for (const Value& record : p) ids->Add(JsonUtil::GetObject(record, "id"));
    return ids;
}

void UISetCupWindow::OnSetTop(const Value& id) {
    auto message = JsonObject::Create();
    message->Set("id", PinnedIds(awardCfg, awardHis, id.IsString() ? id.AsString() : std::string()));
    auto alive = AliveToken();
    KFileController::Send(KFileController::MATCH_SETTING_ROUTE, message,
                          [this, alive](const JsonObjectPtr& reply) {
                              // The reply may come after the component is gone, so the token is
                              // tested before any member is touched. A refused pin leaves both
                              // lists as they were.
                              if (!*alive || !JsonUtil::Ok(reply)) return;
                              OnSetWindowData(Value(reply));
                              Store::Root().Do(KFileController::UPDATE_CUP_INFO, Value(awardCfg));
                          });
}

void UISetCupWindow::Awake() {
    match_view::OnClick(CloseButton, AliveToken(), [this] {
        if (auto* window = match_view::WindowOf(*this)) window->HideWindow();
    });
}

void UISetCupWindow::OnEnable() {
    if (auto* window = match_view::WindowOf(*this))
        dataId_ = window->OnSetWindowData.Subscribe([this](const Value& v) { OnSetWindowData(v); });
    Store::Root().Register(this, KFileController::ON_SET_TOP,
                           [this](Store*, ObserverCallbackEventArgs& e) { OnSetTop(e.Context); });
}

void UISetCupWindow::OnDisable() {
    if (auto* window = match_view::WindowOf(*this)) window->OnSetWindowData.Unsubscribe(dataId_);
    Store::Root().Unregister(this);
}

void UISetCupWindow::VisitFields(FieldVisitor& v) {
    for (std::size_t i = 0; i < Cups.size(); ++i) v.Field("Cup" + std::to_string(i), Cups[i]);
    v.Field("MatchList", MatchList);
    v.Field("CloseButton", CloseButton);
}

}  // namespace dova
