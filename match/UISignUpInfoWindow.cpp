/*
 * Serves two windows and a list row. The sign-up window takes its competition from the host
 * window's event, asks for the first page and appends further pages as the player drags to the
 * end, with a guard and a start index carried from reply to request. The row draws one player of
 * that list, and the ticket window looks up an item's configuration and shows it. Both windows
 * listen to their host only while enabled.
 */
#include "match/UISignUpInfoWindow.h"

#include <cmath>

#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "market/ItemController.h"
#include "match/MatchController.h"
#include "match/MatchViewParts.h"
#include "ui/GameHelper.h"
#include "ui/UIButtonClicked.h"
#include "ui/UIGrid.h"
#include "ui/UIWindow.h"

namespace dova {

void UISignUpInfoWindow::Awake() {
    auto alive = AliveToken();
    match_view::OnClick(CloseButton, alive, [this] {
        if (UIWindow* window = match_view::WindowOf(*this)) window->HideWindow();
    });
    // The handler holds the scroll as a plain pointer. It sits on the same node as the listener,
    // while the token covers only this window's own lifetime.
    if (UIGrid* grid = PlayerList.Get())
        if (auto* scroll = grid->GetNode().GetComponent<ScrollRect>())
            EventTriggerListener::Get(grid->GetNode())->onEndDrag = [this, alive, scroll](Node*) {
                if (*alive) OnEndDrag(scroll->NormalizedPosition());
            };
}

void UISignUpInfoWindow::OnEnable() {
    if (UIWindow* window = match_view::WindowOf(*this))
        dataId_ = window->OnSetWindowData.Subscribe([this](const Value& v) { SetWindowData(v); });
}

void UISignUpInfoWindow::OnDisable() {
    if (UIWindow* window = match_view::WindowOf(*this)) window->OnSetWindowData.Unsubscribe(dataId_);
    dataId_ = 0;
}

void UISignUpInfoWindow::SetWindowData(const Value& obj) {
    _data = obj.AsObject();
    RequestSignUpInfo(0);
}

// Start index 0 replaces the rows, any other value appends. If the first reply carries startIndex
// 20, the next drag to the end asks from 20 and its players are added below.
void UISignUpInfoWindow::RequestSignUpInfo(int startIndex) {
    const std::uint64_t ticket = _requestMatchRewardRecord.Begin();
    // A zero ticket means that a request is still pending, so nothing is sent.
    if (ticket == 0) return;
    auto alive = AliveToken();
    MatchController::Instance().GetSignUpInfo(
        match_view::MatchId(Value(_data)), startIndex, [this, alive, ticket, startIndex](const JsonObjectPtr& reply) {
            if (!*alive) return;
            // Released before the reply is checked; otherwise a failed reply would keep blocking
            // the next page until the time-out.
            _requestMatchRewardRecord.End(ticket);
            if (!JsonUtil::Ok(reply)) return;
            const Value r(reply);
            // Without this field the earlier position is kept.
            if (reply->Contains("startIndex")) _startIndex = JsonUtil::GetInt(r, "startIndex");
            match_view::SetText(PlayerCount, "当前已报名人数：<color=#e66d15>" +
                                                 std::to_string(JsonUtil::GetLong(r, "signUpCount")) + "</color>");
            JsonArrayPtr players = JsonUtil::GetArray(r, "players");
            UIGrid* grid = PlayerList.Get();
            if (!players || !grid) return;
            // Tests the index that was asked for, not _startIndex, which the reply may just have
            // moved on.
            if (startIndex == 0) grid->SetData(players, 0);
            else grid->AddData(players, -1);
        });
}

void UISignUpInfoWindow::RequestMoreData() {
    UIGrid* grid = PlayerList.Get();
    if (!grid || grid->GetDataCount() < 1) return;
    // The limit is compared with the rows already loaded, so a page requested below it is still
    // added in full.
    if (grid->GetDataCount() >= match_view::kMaxPagedRows) return;
    RequestSignUpInfo(_startIndex);
}

void UISignUpInfoWindow::OnEndDrag(Vec2 position) {
    // A small tolerance absorbs rounding in the scroll position: y = 0.000005 counts as the end, y
    // = 0.01 does not.
    if (std::fabs(position.y) <= 0.00001f) RequestMoreData();
}

void UISignUpInfoWindow::VisitFields(FieldVisitor& v) {
    v.Field("PlayerList", PlayerList);
    v.Field("PlayerCount", PlayerCount);
    v.Field("CloseButton", CloseButton);
}

void UISignUpPlayerItem::UpdateData() {
    // Rows count from zero, players from one: index 0 shows "1".
    match_view::SetText(Index, std::to_string(index + 1));
    match_view::SetText(Nickname, DataUtil::SetOmissionString(JsonUtil::GetString(itemData, "nickname").value_or(""), 14, 12));
    const std::string avatar = JsonUtil::GetString(itemData, "avatar").value_or("");
    if (UIImage* image = Avatar.Get(); image && DataUtil::IsUrl(avatar)) {
        // Clears the picture first, so the one set before is not left standing for this player
        // while the new texture loads.
        image->SetSprite(std::shared_ptr<Sprite>());
        GameHelper::SetTexture(image, avatar, {}, false, true);
    }
    if (Location.Get())
        match_view::SetText(Location, DataUtil::SetOmissionString(
                                          DataUtil::FormatLocation(JsonUtil::GetJsonObject(itemData, "location")), 12, 10));
}

void UISignUpPlayerItem::VisitFields(FieldVisitor& v) {
    v.Field("Index", Index);
    v.Field("Nickname", Nickname);
    v.Field("Avatar", Avatar);
    v.Field("Location", Location);
}

void UIShowTicketInfoWindow::Awake() {
    match_view::OnClick(CloseButton, AliveToken(), [this] {
        if (UIWindow* window = match_view::WindowOf(*this)) window->HideWindow();
    });
}

void UIShowTicketInfoWindow::OnEnable() {
    if (UIWindow* window = match_view::WindowOf(*this))
        dataId_ = window->OnSetWindowData.Subscribe([this](const Value& v) { SetData(v); });
}

void UIShowTicketInfoWindow::OnDisable() {
    if (UIWindow* window = match_view::WindowOf(*this)) window->OnSetWindowData.Unsubscribe(dataId_);
    dataId_ = 0;
}

// The ticket supplies only the key; picture, name and source come from the item configuration.
// Absent texts become empty strings.
void UIShowTicketInfoWindow::SetData(const Value& ticketInfo) {
    const std::string key = JsonUtil::GetString(ticketInfo, "key").value_or("");
    const Value config(ItemController::GetItemConfig(key));
    match_view::SetSprite(Icon, "ItemAtlas", "m_" + JsonUtil::GetString(config, "icon").value_or(""), true);
    match_view::SetText(Name, JsonUtil::GetString(config, "name").value_or(""));
    match_view::SetText(SourceDesc, JsonUtil::GetString(config, "sourceDesc").value_or(""));
}

void UIShowTicketInfoWindow::VisitFields(FieldVisitor& v) {
    v.Field("Icon", Icon);
    v.Field("Name", Name);
    v.Field("SourceDesc", SourceDesc);
    v.Field("CloseButton", CloseButton);
}

}  // namespace dova
