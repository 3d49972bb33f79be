/*
 * Lists avatars in a grid, shows the selected one with its price or free-change state, and asks
 * the server to change to it. Cells and window talk through the Store action
 * "user.change.avatar.select": a cell sends its whole entry, the window redraws its detail panel
 * from it, and the cells compare ids to move the selection mark. The cell in use sends itself when
 * it is filled, so loading a list also makes the first selection. A successful change reloads the
 * list, which runs the same path again.
 */
#include "lobby/UIUserChangeAvatar.h"

#include "core/DataUtil.h"
#include "core/DateTime.h"
#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "market/ItemController.h"
#include "net/Bridge.h"
#include "net/CommandController.h"
#include "net/NetworkSeam.h"
#include "social/SocialViewParts.h"
#include "ui/GameHelper.h"
#include "ui/UIGrid.h"
#include "ui/UIWindow.h"

namespace dova {
namespace {

constexpr const char* kSelect = "user.change.avatar.select";

UIWindow* WindowOf(Component& owner) {
    if (auto* window = owner.GetComponent<UIWindow>()) return window;
    return owner.GetNode().GetComponentInParent<UIWindow>();
}

// Accepts only http and https addresses; for anything else, an empty string included, the image
// keeps the picture it has.
void ShowPicture(const ComponentRef<UIImage>& image, const std::string& url) {
    if (url.starts_with("http://") || url.starts_with("https://"))
        GameHelper::SetTexture(image.Get(), url, {}, false);
}

void ShowNode(NodeHandle& handle, bool shown) { social_view::Show(handle, shown); }

}  // namespace

// ---- UIUserChangeAvatar ---------------------------------------------------------------------

void UIUserChangeAvatar::Awake() {
    auto alive = AliveToken();
    social_view::OnClick(BtnUse, alive, [this] { OnUseButtonClicked(); });
    social_view::OnClick(DescBtn, alive, [this] { OnShowDesClicked(); });
    social_view::OnClick(CloseBtn, alive, [this] {
        if (UIWindow* window = WindowOf(*this)) window->HideWindow();
    });
}

void UIUserChangeAvatar::Start() { RequestList(); }

void UIUserChangeAvatar::OnEnable() {
    Store::Root().Register(this, kSelect, [this](Store*, ObserverCallbackEventArgs& e) { OnRightInfoUpdate(e.Context); });
    ShowPicture(Avatar, Store::Root().GetString("user.social.avatar").value_or(""));
    if (UIWindow* window = WindowOf(*this))
        dataId_ = window->OnSetWindowData.Subscribe([this](const Value& data) {
            // Data without an "avatarList" array is ignored, so it cannot empty a grid that is
            // already filled.
            if (JsonUtil::GetArray(data, "avatarList")) ShowList(data);
        });
}

void UIUserChangeAvatar::OnDisable() {
    Store::Root().Unregister(this);
    if (UIWindow* window = WindowOf(*this)) window->OnSetWindowData.Unsubscribe(dataId_);
    dataId_ = 0;
}

// A good reply takes the same path as window data. A failed one empties the grid but leaves the
// two counters alone. ProcessMessage stands outside the alive check, so the reply's commands are
// handled even after the component is gone.
void UIUserChangeAvatar::RequestList() {
    auto message = JsonObject::Create();
    message->Set("channel", Bridge::GetChannel());
    auto alive = AliveToken();
    NetworkSeam::Request("lobby.item.getAvatarList", message, [this, alive](const JsonObjectPtr& reply) {
        if (*alive) {
            if (JsonUtil::Ok(reply)) ShowList(Value(reply));
            else if (UIGrid* grid = Grid.Get()) grid->SetData(JsonArray::Create(), 0);
        }
        CommandController::ProcessMessage(reply);
    });
}

void UIUserChangeAvatar::ShowList(const Value& list) {
    // The counters must be set before the grid is filled: a cell in use dispatches its selection
    // from UpdateData, and OnRightInfoUpdate reads both counters to draw the panel.
    freeChangeCount = JsonUtil::GetInt(list, "freeChangeCount", 0);
    freeChangeTotal = JsonUtil::GetInt(list, "freeChangeTotal", 0);
    if (UIGrid* grid = Grid.Get()) grid->SetData(JsonUtil::GetArray(list, "avatarList", JsonArray::Create()), 0);
}

void UIUserChangeAvatar::OnRightInfoUpdate(const Value& entry) {
    // An entry that yields no object clears the selection, after which OnUseButtonClicked does
    // nothing; the panel keeps what it last showed.
    curSelectData = entry.AsObject();
    if (!curSelectData) return;
    ShowPicture(Avatar, JsonUtil::GetString(entry, "avatar").value_or(""));
    // The order of the tests matters: an avatar in use offers neither button nor price, whatever
    // its "free" and "own" flags say. Next come the avatars that are not free, then the free ones.
    if (JsonUtil::GetInt(entry, "use") == 1) {
        ShowNode(BtnUse, false);
        ShowNode(PayInfo, false);
        social_view::SetText(ChangeCount, "");
    } else if (JsonUtil::GetInt(entry, "free") == 0) {
        const bool owned = JsonUtil::GetInt(entry, "own") == 1;
        ShowNode(PayInfo, !owned);
        if (!owned)
            if (auto payments = JsonUtil::GetArray(entry, "payments"); payments && !payments->Empty()) {
                // Only the first payment option is displayed.
                const Value& pay = payments->At(0);
                const std::string icon = ItemController::GetItemIcon(JsonUtil::GetString(pay, "key").value_or(""));
                GameHelper::SetSprite(CostIcon.Get(), ItemAtlas, "s_" + icon, false);
                social_view::SetText(Cost, DataUtil::FormatNumber(JsonUtil::GetLong(pay, "amount", 0)));
            }
        social_view::SetText(ChangeCount, "");
        ShowNode(BtnUse, true);
    } else {
        // A free avatar can be used while free changes remain. With freeChangeCount 0 and
        // freeChangeTotal 3 the button is hidden and the text reads "每日可修改头像3次", then "今天已使用完" on
        // a second line.
        ShowNode(BtnUse, freeChangeCount > 0);
        social_view::SetText(ChangeCount, freeChangeCount > 0 ? std::string()
                                                              : "每日可修改头像" + std::to_string(freeChangeTotal) +
                                                                    "次\n今天已使用完");
        ShowNode(PayInfo, false);
    }
}

void UIUserChangeAvatar::OnUseButtonClicked() {
    if (!curSelectData) return;
    auto message = JsonObject::Create();
    message->Set("channel", Bridge::GetChannel());
    message->Set("id", curSelectData->Get("id"));
    auto alive = AliveToken();
    NetworkSeam::Request("lobby.item.changeAvatar", message, [this, alive](const JsonObjectPtr& reply) {
        // Success asks for the list again instead of editing it here, so the "use" flags and the
        // remaining free changes come from the server.
        if (*alive && JsonUtil::Ok(reply)) RequestList();
        CommandController::ProcessMessage(reply);
    });
}

void UIUserChangeAvatar::OnShowDesClicked() {
    if (Node* desc = Desc.Get()) desc->SetActive(!desc->ActiveSelf());
}

void UIUserChangeAvatar::VisitFields(FieldVisitor& v) {
    v.Field("Avatar", Avatar);
    v.Field("PayInfo", PayInfo);
    v.Field("CostIcon", CostIcon);
    v.Field("Cost", Cost);
    v.Field("Desc", Desc);
    v.Field("Grid", Grid);
    v.Field("ItemAtlas", ItemAtlas);
    v.Field("ChangeCount", ChangeCount);
    v.Field("BtnUse", BtnUse);
    v.Field("DescBtn", DescBtn);
    v.Field("CloseBtn", CloseBtn);
}

// ---- UIUserChangeAvatarItem -----------------------------------------------------------------

std::string UIUserChangeAvatarItem::RemainingText(std::int64_t remainingMs) {
    // Whole units are rounded down and the comparisons are strict. 90000000 ms (25 hours) gives
    // "1天", exactly 86400000 ms gives "24小时", and anything from 0 to one hour gives "1小时". Only a
    // negative value reads "已过期".
    constexpr std::int64_t hour = 3600000, day = 24 * hour;
    if (remainingMs > day) return std::to_string(remainingMs / day) + "天";
    if (remainingMs < 0) return "已过期";
    if (remainingMs > hour) return std::to_string(remainingMs / hour) + "小时";
    return "1小时";
}

void UIUserChangeAvatarItem::Awake() {
    auto* button = GetComponent<Button>();
    if (!button) return;
    auto alive = AliveToken();
    button->onClick.Subscribe([this, alive] {
        if (*alive) OnItemClicked();
    });
}

void UIUserChangeAvatarItem::OnEnable() {
    Store::Root().Register(this, kSelect, [this](Store*, ObserverCallbackEventArgs& e) {
        // The fallback ids differ (-1 and -2), so two entries without an id do not count as equal.
        // A cell without data hides its mark.
        social_view::Show(SlectMark, !itemData.IsNull() &&
                                         JsonUtil::GetLong(e.Context, "id", -1) == JsonUtil::GetLong(itemData, "id", -2));
    });
}

void UIUserChangeAvatarItem::OnDisable() { Store::Root().Unregister(this); }

void UIUserChangeAvatarItem::UpdateData() {
    ShowPicture(Avatar, JsonUtil::GetString(itemData, "avatar").value_or(""));
    social_view::Show(Using, JsonUtil::GetInt(itemData, "use") == 1);
    // Locked means neither free nor owned.
    social_view::Show(Lock, JsonUtil::GetInt(itemData, "free") == 0 && JsonUtil::GetInt(itemData, "own") != 1);
    social_view::Show(WechatMark, JsonUtil::GetInt(itemData, "id") == 1);
    // The whole parent node of CD is switched, so whatever else sits under it appears and
    // disappears with the text.
    Node* frame = CD.Get() ? CD.Get()->GetNode().Parent() : nullptr;
    if (JsonUtil::GetInt(itemData, "own") == 1) {
        if (frame) frame->SetActive(true);
        const std::int64_t now = DataUtil::ServerTime().Ticks() / DateTime::TicksPerMillisecond;
        auto end = DataUtil::ToDateTime(JsonUtil::GetDouble(itemData, "expired", 0));
        // Ticks are reduced to milliseconds, the unit RemainingText expects. If "expired" cannot
        // be converted, the end falls back to now, the difference is 0 and the cell shows "1小时".
        const std::int64_t endMs = end ? end->Ticks() / DateTime::TicksPerMillisecond : now;
        social_view::SetText(CD, RemainingText(endMs - now));
    } else {
        if (frame) frame->SetActive(false);
        social_view::SetText(CD, "");
    }
    // Selects the avatar in use without a click. Refilling that cell therefore moves the selection
    // back to it, even if the player had picked another.
    if (JsonUtil::GetInt(itemData, "use") == 1) Store::Root().Do(kSelect, itemData);
}

void UIUserChangeAvatarItem::OnItemClicked() {
    if (!itemData.IsNull()) Store::Root().Do(kSelect, itemData);
}

void UIUserChangeAvatarItem::VisitFields(FieldVisitor& v) {
    v.Field("Avatar", Avatar);
    v.Field("Lock", Lock);
    v.Field("Using", Using);
    v.Field("CD", CD);
    v.Field("WechatMark", WechatMark);
    v.Field("SlectMark", SlectMark);
}

}  // namespace dova
