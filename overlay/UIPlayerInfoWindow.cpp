/*
 * Fills the window opened beside a tapped seat and closes it when that seat empties. Data arrives
 * through the enclosing UIWindow's OnSetWindowData event, subscribed in Awake; SetWindowData then
 * places the panel, copies the seat's record into labels and pictures, and hands emote items to
 * one of two button rows. Both OnEnable and SetWindowData call WatchSeat, so the seat is watched
 * whichever of them runs first.
 */
#include "overlay/UIPlayerInfoWindow.h"

#include <string>

#include "board/BoardInfo.h"
#include "board/BoardType.h"
#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "core/Operation.h"
#include "core/Store.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "overlay/UIExpressionButton.h"
#include "overlay/UIPlayerInfo.h"
#include "ui/GameHelper.h"
#include "ui/UIWindow.h"

namespace dova {

namespace {

// The window may sit on this node or on an ancestor; the own node wins. The result can be null, so
// callers test it.
UIWindow* WindowOf(Component& owner) {
    if (auto* window = owner.GetComponent<UIWindow>()) return window;
    return owner.GetNode().GetComponentInParent<UIWindow>();
}

void SetShown(const NodeHandle& handle, bool shown) {
    if (Node* n = handle.Get()) n->SetActive(shown);
}

void SetLabel(const ComponentRef<Text>& ref, const std::string& text) {
    if (Text* t = ref.Get()) t->SetText(text);
}

}  // namespace

void UIPlayerInfoWindow::Awake() {
    if (UIWindow* window = WindowOf(*this))
        dataId_ = window->OnSetWindowData.Subscribe([this](const Value& v) { SetWindowData(v); });
}

void UIPlayerInfoWindow::OnDestroy() {
    if (UIWindow* window = WindowOf(*this)) window->OnSetWindowData.Unsubscribe(dataId_);
    dataId_ = 0;
    // The flag is static and outlives this window, so it is cleared here whether or not a UIWindow
    // was found.
    UIPlayerInfo::ResetOpenFlag();
}

void UIPlayerInfoWindow::OnEnable() {
    WatchSeat();
    if (Button* close = CloseButton.Get()) closeId_ = close->onClick.Subscribe([this] { Close(); });
}

void UIPlayerInfoWindow::OnDisable() {
    Store::Root().Unregister(this);
    if (Button* close = CloseButton.Get()) close->onClick.Unsubscribe(closeId_);
    closeId_ = 0;
}

void UIPlayerInfoWindow::Close() {
    if (UIWindow* window = WindowOf(*this)) window->HideWindow();
}

// Replaces the earlier watch instead of adding to it: the old registration goes first, so a window
// moved from seat 1 to seat 3 no longer reacts to seat 1. An index of -1 (no data yet) or an
// inactive window leaves nothing registered.
void UIPlayerInfoWindow::WatchSeat() {
    Store::Root().Unregister(this);
    if (index_ < 0 || !IsActiveAndEnabled()) return;
    // A seat that empties (the player left) takes its window with it.
    Store::Root().Updated(this, "board.players[" + std::to_string(index_) + "].uid",
                          [this](Store*, ObserverCallbackEventArgs& e) {
                              if (JsonUtil::ConvertTo<int>(e.Context, 0) == 0) Close();
                          });
}

void UIPlayerInfoWindow::SetWindowData(const Value& data) {
    // The two tables differ only at seat 2: a panel tapped at (100, 300) puts the container at
    // (300, 125) with offset and at (-250, 205) with competitionOffset.
    const BoardType room = BoardInfo::RoomType();
    const auto& offsets = room == BoardType::Match || BoardInfo::GameType().value_or("") == "xzdd"
                              ? competitionOffset
                              : offset;
    const int index = JsonUtil::GetInt(data, "index", 0);
    Vec3 at{};
    if (JsonArrayPtr p = JsonUtil::GetArray(data, "localPosition")) {
        if (p->Count() > 0) at.x = JsonUtil::ConvertTo<float>((*p)[0], 0);
        if (p->Count() > 1) at.y = JsonUtil::ConvertTo<float>((*p)[1], 0);
    }
    if (Node* container = Container.Get()) {
        // An index outside 0 to 3 gets no offset, which also keeps the table lookup in range.
        const Vec2 o = index >= 0 && index < 4 ? offsets[static_cast<std::size_t>(index)] : Vec2{};
        container->SetLocalPosition({at.x + o.x, at.y + o.y, 0});
    }
    JsonArrayPtr seats = Store::Root().GetArray("board.players");
    // With no record for the seat an empty object stands in, so the reads below take their
    // defaults, for example "ID:0".
    _data = seats && index >= 0 && index < static_cast<int>(seats->Count())
                ? (*seats)[static_cast<std::size_t>(index)]
                : Value(JsonObject::Create());
    index_ = index;

    SetLabel(UID, "ID:" + std::to_string(JsonUtil::GetInt(_data, "uid", 0)));
    SetLabel(Name, DataUtil::SetOmissionString(JsonUtil::GetString(_data, "nickname").value_or(""), 12, 10));
    if (UIImage* avatar = Avatar.Get()) {
        const std::string url = JsonUtil::GetString(_data, "avatar").value_or("");
        // The texture load may finish after this component is gone, so the callback checks the
        // token before it touches a member.
        auto alive = AliveToken();
        auto fallback = [this, alive](OperationState state) {
            if (!*alive || state == OperationState::Successful) return;
            if (UIImage* a = Avatar.Get()) (void)GameHelper::SetSprite(a, "TableAtlas", "DefaultAvatar", false);
        };
        // The test is on the exact lower-case prefix; an empty or other address skips the load and
        // calls the fallback at once with Erred, which sets the default picture.
        if (url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0)
            GameHelper::SetTexture(avatar, url, fallback, false, true);
        else
            fallback(OperationState::Erred);
    }
    SetLabel(Location, DataUtil::SetOmissionString(
                           DataUtil::FormatLocation(JsonUtil::GetObject(_data, "location").AsObject()), 8, 8));
    SetShown(CurrencyContainer, index == 0);
    if (index == 0) SetLabel(CurrencyText, DataUtil::FormatNumber(JsonUtil::GetInt(_data, "score", 0)));
    if (UIImage* frame = AvatarFrame.Get()) {
        const std::string key = JsonUtil::GetString(_data, "headFrame").value_or("");
        frame->GetNode().SetActive(!key.empty());
        if (!key.empty()) (void)GameHelper::SetSprite(frame, "ItemAtlas", "m_" + key, false);
    }
    WatchSeat();

    JsonArrayPtr items = Store::Root().GetArray("resource.dova.emojiItems");
    if (!items || items->Count() == 0) {
        SetShown(MyEmoji, false);
        SetShown(OthersEmoji, false);
        return;
    }
    SetShown(MyEmoji, index == 0);
    SetShown(OthersEmoji, index != 0);
    auto& row = index == 0 ? Buttons : OthersButtons;
    // Counts matching items only, so the row fills from its first button without gaps: on seat 0,
    // items own, other, own go to buttons 0 and 1. Matches beyond the row's size are dropped.
    std::size_t next = 0;
    for (const Value& item : *items) {
        if (next >= row.size()) break;
        const bool own = JsonUtil::ConvertTo<bool>(JsonUtil::GetObject(item, "own"), false);
        if (own != (index == 0)) continue;
        if (UIExpressionButton* button = row[next].Get()) button->SetData(index, item);
        ++next;
    }
}

void UIPlayerInfoWindow::VisitFields(FieldVisitor& v) {
    v.Field("Avatar", Avatar);
    v.Field("AvatarFrame", AvatarFrame);
    v.Field("Name", Name);
    v.Field("UID", UID);
    v.Field("Location", Location);
    v.Field("Container", Container);
    v.Field("CurrencyContainer", CurrencyContainer);
    v.Field("CurrencyText", CurrencyText);
    v.Field("CloseButton", CloseButton);
    v.Field("MyEmoji", MyEmoji);
    v.Field("OthersEmoji", OthersEmoji);
    // Four buttons a row unless the template names more.
    if (Buttons.size() < 4) Buttons.resize(4);
    if (OthersButtons.size() < 4) OthersButtons.resize(4);
    // The loops run over the sizes, so the resize has to come first; names start at "Button0" and
    // "OthersButton0".
    for (std::size_t i = 0; i < Buttons.size(); ++i) v.Field("Button" + std::to_string(i), Buttons[i]);
    for (std::size_t i = 0; i < OthersButtons.size(); ++i)
        v.Field("OthersButton" + std::to_string(i), OthersButtons[i]);
}

}  // namespace dova
