/*
 * Drives the profile panel, its head-frame cells and the nickname dialog, with the Store as their
 * common state. While enabled, the components observe Store values and redraw from them. Changing
 * the frame or the name sends a request to one shared route, and only a successful reply writes
 * the new value into the Store, from where the observers pick it up. No view is therefore changed
 * ahead of the server's answer.
 */
#include "lobby/UIUserInfo.h"

#include <cmath>
#include <memory>

#include "core/ButtonData.h"
#include "core/GameToastData.h"
#include "core/JsonUtil.h"
#include "core/MessageBox.h"
#include "core/Store.h"
#include "core/Utf8.h"
#include "engine/scene/Node.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "market/ItemController.h"
#include "net/CommandController.h"
#include "net/NetworkSeam.h"
#include "social/SocialViewParts.h"
#include "ui/Clipboard.h"
#include "ui/GameHelper.h"
#include "ui/MessageBoxController.h"
#include "ui/UIGrid.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowController.h"

namespace dova {
namespace {

// Shared by frames and names; the message key, "headFrame" or "name", says which one changes.
constexpr const char* kUpdateRoute = "lobby.handler.updateUserInfo";

UIWindow* WindowOf(Component& owner) {
    if (auto* window = owner.GetComponent<UIWindow>()) return window;
    return owner.GetNode().GetComponentInParent<UIWindow>();
}

void Say(const std::string& message) {
    MessageBoxController::Show(MessageBox::Create(message, std::function<void()>{}));
}

bool IsWebAddress(const std::string& url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

}  // namespace

// ---- UIUserInfo -----------------------------------------------------------------------------

std::string UIUserInfo::MaskPhone(const std::string& phone) {
    // Lengths count characters, while the tail is cut at a byte offset taken from the prefix, so
    // multi-byte text is not split. "13812345678" has 11 characters; the 9-character prefix leaves
    // "78", giving "138*******78". The seven stars are fixed and do not reflect the hidden length.
    // Below 5 characters head and tail would overlap.
    const std::size_t length = Utf8::Length(phone);
    if (length < 5) return phone;
    const std::string_view head = Utf8::Prefix(phone, 3);
    const std::string_view upToTail = Utf8::Prefix(phone, length - 2);
    return std::string(head) + "*******" + phone.substr(upToTail.size());
}

void UIUserInfo::Awake() {
    auto alive = AliveToken();
    social_view::OnClick(BtnID, alive, [this] { OnIDBingdingClick(); });
    social_view::OnClick(CopyBtn, alive, [this] { CopyID(); });
    // The returned handler stores only the pointer, so the name must outlive the button; string
    // literals do.
    auto open = [](const char* name) {
        return [name] { UIWindowController::CreateWindow(name, UIWindowState::Show, {}); };
    };
    social_view::OnClick(RenameBtn, alive, open("UserRenameWindow"));
    social_view::OnClick(AvatarBtn, alive, open("UserChangeAvatarWindow"));
    social_view::OnClick(RecordsBtn, alive, open("RecordsWindow"));
    social_view::OnClick(CloseBtn, alive, [this] {
        if (UIWindow* window = WindowOf(*this)) window->HideWindow();
    });
}

void UIUserInfo::Start() {
    if (UIGrid* grid = Grid.Get()) {
        auto frames = ItemController::GetHeadFrames();
        grid->SetData(frames ? frames : JsonArray::Create(), 0);
    }
}

void UIUserInfo::OnEnable() {
    Store& root = Store::Root();
    root.Updated(this, "user.identity.phone", [this](Store*, ObserverCallbackEventArgs& e) {
        social_view::SetText(Phone, e.Context.IsString() ? MaskPhone(e.Context.AsString()) : "");
    });
    root.Updated(this, "user.identity.idCard", [this](Store*, ObserverCallbackEventArgs& e) {
        // An empty string counts as not bound. Exactly one of the two nodes is asked to show.
        const bool bound = e.Context.IsString() && !e.Context.AsString().empty();
        social_view::Show(ConfirmID, bound);
        social_view::Show(BtnID, !bound);
    });
    root.Updated(this, "user.social.nickname", [this](Store*, ObserverCallbackEventArgs& e) {
        social_view::SetText(Nickname, e.Context.IsString() ? e.Context.AsString() : std::string());
    });
    root.Updated(this, "user.social.avatar", [this](Store*, ObserverCallbackEventArgs& e) {
        // A value that is not a web address leaves the current picture in place.
        if (e.Context.IsString() && IsWebAddress(e.Context.AsString()))
            GameHelper::SetTexture(Avatar.Get(), e.Context.AsString(), {}, false);
    });
    // The id is read on each enable and not observed; a missing one shows as "ID:0".
    social_view::SetText(Uid, "ID:" + std::to_string(root.GetLong("user.uid", 0)));
}

void UIUserInfo::OnDisable() { Store::Root().Unregister(this); }

void UIUserInfo::OnIDBingdingClick() {
    // The callback captures nothing, so it needs no alive token.
    NetworkSeam::Request("lobby.handler.idCardBounceUp", JsonObject::Create(),
                         [](const JsonObjectPtr& reply) { CommandController::ProcessMessage(reply); });
}

void UIUserInfo::CopyID() {
    // Copies the bare number, without the "ID:" prefix shown on the panel.
    Clipboard::SetText(std::to_string(Store::Root().GetLong("user.uid", 0)));
    Store::Root().Do("toast.pop", Value(std::make_shared<GameToastData>("", "", "复制成功!")));
}

void UIUserInfo::VisitFields(FieldVisitor& v) {
    v.Field("Phone", Phone);
    v.Field("BtnID", BtnID);
    v.Field("ConfirmID", ConfirmID);
    v.Field("Grid", Grid);
    v.Field("Nickname", Nickname);
    v.Field("Uid", Uid);
    v.Field("Avatar", Avatar);
    v.Field("CopyBtn", CopyBtn);
    v.Field("RenameBtn", RenameBtn);
    v.Field("AvatarBtn", AvatarBtn);
    v.Field("RecordsBtn", RecordsBtn);
    v.Field("CloseBtn", CloseBtn);
}

// ---- AvatarFrameItem ------------------------------------------------------------------------

void AvatarFrameItem::Awake() {
    auto* button = GetComponent<Button>();
    if (!button) return;
    auto alive = AliveToken();
    button->onClick.Subscribe([this, alive] {
        if (*alive) OnItemClicked();
    });
}

void AvatarFrameItem::OnEnable() {
    Store::Root().Updated(this, "user.social.headFrame",
                          [this](Store*, ObserverCallbackEventArgs& e) { OnWornChanged(e.Context); });
}

void AvatarFrameItem::OnDisable() { Store::Root().Unregister(this); }

void AvatarFrameItem::UpdateData() {
    const std::string icon = JsonUtil::GetString(itemData, "config.icon").value_or("");
    GameHelper::SetSprite(Icon.Get(), itemAtlas, "m_" + icon, false);
    // Without the empty check, a cell lacking an icon would look worn whenever no frame is worn,
    // because both strings would be empty.
    isOn = !icon.empty() && Store::Root().GetString("user.social.headFrame").value_or("") == icon;
    social_view::Show(CheckMark, isOn);
}

void AvatarFrameItem::OnWornChanged(const Value& worn) {
    const std::string value = worn.IsString() ? worn.AsString() : std::string();
    // An empty value means no frame is worn, so the mark goes off. If a frame is worn but this
    // cell has no data yet, the mark is left alone and UpdateData settles it later.
    if (value.empty() || itemData.IsNull()) {
        isOn = false;
        if (!itemData.IsNull() || value.empty()) social_view::Show(CheckMark, false);
        return;
    }
    isOn = value == JsonUtil::GetString(itemData, "config.icon").value_or("");
    social_view::Show(CheckMark, isOn);
}

void AvatarFrameItem::OnItemClicked() {
    // Clicking the worn frame sends an empty string, which takes it off. A cell that is not worn
    // and has no icon must stop here, or its empty string would remove the frame worn now.
    const std::string frame = isOn ? "" : JsonUtil::GetString(itemData, "config.icon").value_or("");
    if (!isOn && frame.empty()) return;
    auto message = JsonObject::Create();
    message->Set("headFrame", frame);
    NetworkSeam::Request(kUpdateRoute, message, [frame](const JsonObjectPtr& reply) {
        // Writing the Store reaches the enabled cells through OnWornChanged, so the old mark
        // clears and the new one appears without this cell touching the others.
        if (JsonUtil::Ok(reply)) Store::Root().Set("user.social.headFrame", frame);
        CommandController::ProcessMessage(reply);
    });
}

void AvatarFrameItem::VisitFields(FieldVisitor& v) {
    v.Field("Icon", Icon);
    v.Field("CheckMark", CheckMark);
    v.Field("itemAtlas", itemAtlas);
}

// ---- UIUserRename ---------------------------------------------------------------------------

std::string UIUserRename::CardText(const Value& amount) {
    if (amount.IsNull()) return "改名需要1张改名卡，您当前拥有<color=#E7141A>0</color>张";
    // Fractions are rounded down, so 2.7 shows as 2. Non-numbers count as 0, and zero or negative
    // amounts share the fixed "0" in the other colour.
    const auto n = static_cast<long long>(std::floor(amount.IsNumber() ? amount.NumberAsDouble() : 0));
    const std::string count = n > 0 ? "<color=#2e676b>" + std::to_string(n) + "</color>" : "<color=#E7141A>0</color>";
    return "改名需要1张改名卡，您当前拥有" + count + "张";
}

void UIUserRename::Awake() {
    auto alive = AliveToken();
    social_view::OnClick(ConfirmBtn, alive, [this] { OnClicked(); });
    social_view::OnClick(BuyBtn, alive, [this] { OnBuyClicked(); });
    social_view::OnClick(CloseBtn, alive, [this] {
        if (UIWindow* window = WindowOf(*this)) window->HideWindow();
    });
    // Limits typing to the same length that OnClicked and Rename check.
    if (InputField* input = Input.Get()) input->characterLimit = static_cast<int>(MAX_NAME_LENGTH);
}

void UIUserRename::OnEnable() {
    Store::Root().Updated(this, "user.items.cnCard.amount", [this](Store*, ObserverCallbackEventArgs& e) {
        social_view::SetText(cnCardNumber, CardText(e.Context));
    });
}

void UIUserRename::OnDisable() { Store::Root().Unregister(this); }

void UIUserRename::OnClicked() {
    InputField* input = Input.Get();
    const std::string name = input ? input->GetText() : "";
    // The first check that fails shows its message and ends the click, so at most one box appears.
    if (name.empty()) return Say("昵称不能为空");
    if (name == Store::Root().GetString("user.social.nickname").value_or("")) return Say("新昵称跟原来昵称相同");
    if (Utf8::Length(name) > MAX_NAME_LENGTH) return Say("昵称最多12个字");
    // Taken once, when the box is built, so the confirm button does what the question asked even
    // if the card count changes while the box is open.
    const bool hasCard = ItemController::GetItemAmount("cnCard") > 0;
    auto alive = AliveToken();
    auto confirm = ButtonData::Create("确定", [this, alive, hasCard] {
        if (!*alive) return;
        if (!hasCard) {
            OnBuyClicked();
            return;
        }
        // The field is read again on confirmation, so the name may differ from the one checked
        // above; Rename repeats the empty and length checks for that reason.
        InputField* field = Input.Get();
        Rename(field ? field->GetText() : "");
    });
    auto box = MessageBox::Create(hasCard ? "是否确定改名？" : "您当前没有改名卡，是否购买？", false,
                                  {ButtonData::Create("取消", -1, nullptr), confirm});
    MessageBoxController::Show(box);
}

void UIUserRename::Rename(const std::string& name) {
    // Must come before the mask is shown, since a return after "ShowMask" would leave it up with
    // no reply to remove it.
    if (name.empty() || Utf8::Length(name) > MAX_NAME_LENGTH) return;
    Store::Root().Do("ShowMask");
    auto message = JsonObject::Create();
    message->Set("name", name);
    auto alive = AliveToken();
    NetworkSeam::Request(kUpdateRoute, message, [this, alive, name](const JsonObjectPtr& reply) {
        // The mask is lifted before anything else, on success or failure and even if the window is
        // gone. The nickname is likewise stored without the alive check; only closing the window
        // needs the component.
        Store::Root().Do("HideMask");
        if (JsonUtil::Ok(reply)) {
            Store::Root().Set("user.social.nickname", name);
            if (*alive)
                if (UIWindow* window = WindowOf(*this)) window->HideWindow();
        }
        CommandController::ProcessMessage(reply);
    });
}

// Only starts the purchase; the rename is not resumed afterwards, so the player has to confirm the
// name again.
void UIUserRename::OnBuyClicked() {
    auto args = JsonObject::Create();
    args->Set("key", "cnCard");
    Store::Root().Do("market.buy.item", Value(args));
}

void UIUserRename::VisitFields(FieldVisitor& v) {
    v.Field("Input", Input);
    v.Field("cnCardNumber", cnCardNumber);
    v.Field("ConfirmBtn", ConfirmBtn);
    v.Field("BuyBtn", BuyBtn);
    v.Field("CloseBtn", CloseBtn);
}

}  // namespace dova
