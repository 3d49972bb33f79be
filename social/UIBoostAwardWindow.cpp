#include "social/UIBoostAwardWindow.h"

#include <stdexcept>

#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "net/CommandController.h"
#include "net/NetworkSeam.h"
#include "social/SocialViewParts.h"
#include "ui/GameHelper.h"
#include "ui/UIGrid.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowController.h"

namespace dova {

namespace {

/// The array kept as JSON text at the key; empty when absent or unreadable.
JsonArrayPtr ListAt(const JsonObjectPtr& data, const char* key) {
    JsonArrayPtr list;
    try {
        list = DataUtil::GetStringToObj<JsonArrayPtr>(data, key);
    } catch (const std::runtime_error&) {
        list = nullptr;
    }
    return list ? list : JsonArray::Create();
}

std::string DateText(const Value& v, const char* key) {
    const Value member = JsonUtil::GetObject(v, key);
    if (member.IsString()) return member.AsString();
    if (member.IsNumber()) return std::to_string(JsonUtil::Get<std::int64_t>(v, key, 0));
    return "";
}

}  // namespace

void UIBoostAwardWindow::SetData(const Value& windowData) {
    data = windowData.AsObject();
    UpdateView();
    OnClickToggle(NewPlayers.Get());
}

void UIBoostAwardWindow::UpdateView() {
    const Value v(data);
    social_view::SetText(HistoryLuckCardNum,
                         DataUtil::FormatNumber(JsonUtil::Get<std::int64_t>(v, "historyLuckCard", 0)));
    social_view::SetText(SubPlayersCount,
                         std::to_string(JsonUtil::Get<std::int64_t>(v, "totalPlayersCount", 0)));
}

void UIBoostAwardWindow::OnClickToggle(Toggle* toggle) {
    if (!toggle) return;
    currentToggle = toggle;
    const char* key = nullptr;
    const char* list = nullptr;
    if (toggle == NewPlayers.Get()) {
        key = "NewPlayers";
        list = "playersInfo";
    } else if (toggle == BoostAward.Get()) {
        key = "BoostAward";
        list = "helpPlayersInfo";
    } else {
        return;
    }
    auto extra = JsonObject::Create();
    extra->Set("key", key);
    if (UIGrid* grid = ItemList.Get()) grid->SetData(ListAt(data, list), extra, 0);
}

void UIBoostAwardWindow::OnClickHelp() {
    UIWindowController::CreateWindow("KFileHelpWindow", UIWindowState::Hide);
}

void UIBoostAwardWindow::OnClickShare() {
    NetworkSeam::Request(kShareRoute, nullptr, [](const JsonObjectPtr& reply) {
        if (JsonUtil::Ok(reply))
            UIWindowController::CreateWindow("ShareTemplateWindow", UIWindowState::Show,
                                             Value(reply));
        CommandController::ProcessMessage(reply);
    });
}

void UIBoostAwardWindow::Awake() {
    auto alive = AliveToken();
    for (ComponentRef<Toggle>* ref : {&NewPlayers, &BoostAward})
        if (Toggle* toggle = ref->Get())
            toggle->onValueChanged.Subscribe([this, alive, toggle](bool on) {
                if (*alive && on) OnClickToggle(toggle);
            });
    social_view::OnClick(HelpButton, alive, [this] { OnClickHelp(); });
    social_view::OnClick(ShareButton, alive, [this] { OnClickShare(); });
    social_view::OnClick(CloseButton, alive, [this] {
        if (auto* window = GetComponent<UIWindow>()) window->HideWindow();
    });
}

void UIBoostAwardWindow::OnEnable() {
    if (auto* window = GetComponent<UIWindow>())
        dataId_ = window->OnSetWindowData.Subscribe([this](const Value& v) { SetData(v); });
}

void UIBoostAwardWindow::OnDisable() {
    if (auto* window = GetComponent<UIWindow>()) window->OnSetWindowData.Unsubscribe(dataId_);
}

void UIBoostAwardWindow::VisitFields(FieldVisitor& v) {
    v.Field("NewPlayers", NewPlayers);
    v.Field("BoostAward", BoostAward);
    v.Field("ItemList", ItemList);
    v.Field("HistoryLuckCardNum", HistoryLuckCardNum);
    v.Field("SubPlayersCount", SubPlayersCount);
    v.Field("HelpButton", HelpButton);
    v.Field("ShareButton", ShareButton);
    v.Field("CloseButton", CloseButton);
}

// ---- Row -------------------------------------------------------------------------------------

void UIBoostAwardItem::UpdateData() {
    const Value& v = itemData;
    GameHelper::SetTexture(Avatar.Get(), JsonUtil::GetString(v, "avatar").value_or(""), {}, false,
                           true);
    social_view::SetText(Nickname, DataUtil::SetOmissionString(
                                       JsonUtil::GetString(v, "nickname").value_or(""), 14));
    social_view::SetText(UID, "ID:" + std::to_string(JsonUtil::Get<std::int64_t>(v, "uid", 0)));
    social_view::SetText(LuckCardNum,
                         DataUtil::FormatNumber(JsonUtil::Get<std::int64_t>(v, "luckCard", 0)));
    social_view::SetText(ExperienceNum,
                         DataUtil::FormatNumber(JsonUtil::Get<std::int64_t>(v, "experience", 0)));
    const bool joined =
        extraData && JsonUtil::GetString(Value(extraData), "key").value_or("") == "NewPlayers";
    social_view::Show(ExperienceContainer, !joined);
    social_view::SetText(Date, (joined ? "加入:" : "最近活跃:") + DateText(v, "date"));
}

void UIBoostAwardItem::VisitFields(FieldVisitor& v) {
    v.Field("Avatar", Avatar);
    v.Field("Nickname", Nickname);
    v.Field("UID", UID);
    v.Field("Date", Date);
    v.Field("LuckCardNum", LuckCardNum);
    v.Field("ExperienceNum", ExperienceNum);
    v.Field("ExperienceContainer", ExperienceContainer);
}

}  // namespace dova
