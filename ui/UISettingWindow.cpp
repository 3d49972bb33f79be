/*
 * Connects the settings toggles and buttons to SettingController, the store and other windows.
 * Awake first fills the controls from the stored settings through Init and then subscribes the
 * handlers, which write each change straight back. While enabled, the component also listens to
 * its UIWindow for the game type that "help" passes to the rule window.
 */
#include "ui/UISettingWindow.h"

#include "core/Store.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "net/CommandController.h"
#include "core/ButtonData.h"
#include "ui/Clipboard.h"
#include "core/MessageBox.h"
#include "ui/MessageBoxController.h"
#include "ui/SettingController.h"
#include "ui/UIGameToastController.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowController.h"

namespace dova {

// Static, so listeners need no instance of the window and stay subscribed when one closes.
Event<VoiceType> UISettingWindow::OnSetVoiceType;

void UISettingWindow::SetData(const Value& data) {
    // Data that is not a string clears the game type, and "help" then opens the rule window with a
    // null value.
    if (const auto s = data.TryGetString())
        curGameType = *s;
    else
        curGameType.clear();
}

void UISettingWindow::Init() {
    if (Toggle* t = MusicToggle.Get()) t->SetIsOn(SettingController::MusicEnable(), false);
    // This toggle shows the opposite of the stored setting: when click-to-play is enabled the
    // toggle is off. OnClickPlayCardChanged negates once more when saving, so the two places must
    // change together.
    if (Toggle* t = ClickPlayCardToggle.Get())
        t->SetIsOn(!SettingController::ClickPlayCardEnable(), false);
    if (Toggle* t = SoundToggle.Get()) t->SetIsOn(SettingController::SoundEnable(), false);
    if (Toggle* t = DialectToggle.Get())
        t->SetIsOn(SettingController::GetVoiceType() == VoiceType::Localized, false);
    if (Text* t = VersionCode.Get())
        t->SetText("版本号：" + Store::Root().GetString("resource.version").value_or(""));
    if (Text* t = QQGroup.Get())
        t->SetText(Store::Root().GetString("resource.dova.qqGroup").value_or(""));
}

void UISettingWindow::OnMusicToggleChanged(bool on) {
    SettingController::SetMusicEnable(on);
}
void UISettingWindow::OnSoundToggleChanged(bool on) {
    SettingController::SetSoundEnable(on);
}
void UISettingWindow::OnClickPlayCardChanged(bool on) {
    SettingController::SetClickPlayCardEnable(!on);
}
void UISettingWindow::OnClickDialectChanged(bool on) {
    VoiceType voice = on ? VoiceType::Localized : VoiceType::Official;
    // The setting is stored before the event goes out, so a listener that reads SettingController
    // already finds the new voice.
    SettingController::SetVoiceType(voice);
    if (OnSetVoiceType.HasSubscribers()) OnSetVoiceType.Raise(voice);
}

// The key is the name of the clicked node, so renaming a node in the scene changes or disables its
// action.
void UISettingWindow::OnButtonClicked(const std::string& key) {
    if (key == "qq") {
        CommandController::ProcessCommand(
            Store::Root().GetString("resource.dova.qqGroupUrl").value_or(""));
    } else if (key == "help") {
        UIWindowController::CreateWindow("RuleWindow", UIWindowState::Show,
                                         curGameType.empty() ? Value() : Value(curGameType));
    } else if (key == "logout") {
        // Logging out waits for the confirm button: only its callback runs "user.logout", while
        // the click on "logout" itself just opens the box.
        auto box = MessageBox::Create(
            "确认是否退出登录？", true,
            {ButtonData::Create("取 消", -1),
             ButtonData::Create("确 定", [] { Store::Root().Do("user.logout"); })});
        box->Title = "温馨提示";
        MessageBoxController::Show(box);
    }
}

void UISettingWindow::CopyQQ() {
    Clipboard::SetText(Store::Root().GetString("resource.dova.qqGroup").value_or(""));
    UIGameToastController::AddToast(std::make_shared<GameToastData>("", "", "复制成功!"));
}

// The order matters: Init sets the toggles while no handler is attached, so loading the settings
// does not write them back or raise the voice event.
void UISettingWindow::Awake() {
    Init();
    // The subscriptions made here are not removed again. Each callback holds this token and checks
    // it before touching the component, so a control that outlives the window does nothing.
    auto alive = AliveToken();
    auto hook = [&](ComponentRef<Toggle>& ref, void (UISettingWindow::*handler)(bool)) {
        if (Toggle* t = ref.Get())
            t->onValueChanged.Subscribe([this, alive, handler](bool on) {
                if (*alive) (this->*handler)(on);
            });
    };
    hook(MusicToggle, &UISettingWindow::OnMusicToggleChanged);
    hook(SoundToggle, &UISettingWindow::OnSoundToggleChanged);
    hook(ClickPlayCardToggle, &UISettingWindow::OnClickPlayCardChanged);
    hook(DialectToggle, &UISettingWindow::OnClickDialectChanged);
    for (auto& entry : Buttons)
        if (Node* node = entry.node.Get())
            if (auto* button = node->GetComponent<Button>()) {
                // The name is copied into the callback, so the key is fixed at this moment and a
                // later rename of the node has no effect.
                std::string key = node->Name();
                button->onClick.Subscribe([this, alive, key] {
                    if (*alive) OnButtonClicked(key);
                });
            }
    if (Node* copy = CopyButton.Get())
        if (auto* button = copy->GetComponent<Button>())
            button->onClick.Subscribe([this, alive] {
                if (*alive) CopyQQ();
            });
}

void UISettingWindow::OnEnable() {
    // This callback has no alive check and relies on OnDisable to unsubscribe it by dataId_.
    // Pairing the two also keeps repeated enabling from adding a second subscription.
    if (auto* window = GetComponent<UIWindow>())
        dataId_ = window->OnSetWindowData.Subscribe([this](const Value& v) { SetData(v); });
}

void UISettingWindow::OnDisable() {
    if (auto* window = GetComponent<UIWindow>()) window->OnSetWindowData.Unsubscribe(dataId_);
}

void UISettingWindow::VisitFields(FieldVisitor& v) {
    v.Field("MusicToggle", MusicToggle);
    v.Field("ClickPlayCardToggle", ClickPlayCardToggle);
    v.Field("SoundToggle", SoundToggle);
    v.Field("DialectToggle", DialectToggle);
    v.Field("VersionCode", VersionCode);
    v.Field("QQGroup", QQGroup);
    v.List("Buttons", Buttons);
    v.Field("CopyButton", CopyButton);
    v.Field("curGameType", curGameType);
}

}  // namespace dova
