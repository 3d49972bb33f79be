/*
 * Runs three independent lobby components: a panel of game buttons, a keypad key and a version
 * label. The panel takes its chosen index from the cache, both at start and after a click. A key
 * reaches its receivers through an interface, so it needs no knowledge of their classes.
 */
#include "ui/LobbyWidgets.h"

#include "core/Cache.h"
#include "core/Configuration.h"
#include "core/DataUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "net/ResourceController.h"
#include "core/GameToastData.h"
#include "ui/UIGameToastController.h"
#include "ui/UIWindowController.h"

namespace dova {

// Large and small buttons are paired by position: index 1 of three shows large 1 and small 0 and
// 2. An index outside the list shows no large button.
void UIShowButtonControl::SetButtonView(int index) {
    for (std::size_t i = 0; i < LargeButtons.size(); ++i) {
        bool chosen = static_cast<int>(i) == index;
        if (Node* n = LargeButtons[i].node.Get()) n->SetActive(chosen);
        if (i < SmallButtons.size())
            if (Node* n = SmallButtons[i].node.Get()) n->SetActive(!chosen);
    }
}

void UIShowButtonControl::Start() {
    SetButtonView(Cache::GetInt(DEFAULT_GAME_KEY, 0));
}

void UIShowButtonControl::OnIconClicked(const std::string& type) {
    if (type == "dztdh" || type == "xlmj") {
        auto data = std::make_shared<JsonObject>();
        data->Set("gameType", type);
        data->Set("boardType", 2);
        UIWindowController::CreateWindow("ShowRoomsWindow", UIWindowState::Show, Value(data));
    } else if (type == "xzdd") {
        UIGameToastController::AddToast(std::make_shared<GameToastData>("敬请期待！"));
    }
    // The view follows the cached index, not the type just clicked.
    SetButtonView(Cache::GetInt(DEFAULT_GAME_KEY, 0));
}

void UIShowButtonControl::VisitFields(FieldVisitor& v) {
    v.List("LargeButtons", LargeButtons);
    v.List("SmallButtons", SmallButtons);
}

void UICustomKey::OnClick() {
    Node* target = Target.Get();
    if (!target) return;
    for (std::size_t i = 0; i < target->ComponentCount(); ++i)
        if (auto* receiver = dynamic_cast<IInputCodeReceiver*>(target->ComponentAt(i)))
            receiver->InputCode(Key);
}

void UICustomKey::VisitFields(FieldVisitor& v) {
    v.Field("Key", Key);
    v.Field("Target", Target);
}

void UIVersionCodeSetter::UpdateText() {
    Text* label = VersionCodeLabel.Get();
    // Falls back to a text on the same node when no label is assigned.
    if (!label) label = GetComponent<Text>();
    if (!label) return;
    label->SetText("Ver." + DataUtil::ToVersionString(Configuration::VERSION_CODE) + ".r" +
                   std::to_string(ResourceController::VersionCode()));
}

void UIVersionCodeSetter::VisitFields(FieldVisitor& v) {
    v.Field("VersionCodeLabel", VersionCodeLabel);
}

}  // namespace dova
