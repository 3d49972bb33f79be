/*
 * Fills a label with a group number from the store and wires two buttons, one that opens the
 * group's page and one that copies the number. Both settings are read at the moment of use, so a
 * click works with the current value while the label keeps the text it was given in Awake.
 */
#include "social/UIDownloadTolsaWindow.h"

#include <memory>

#include "core/GameToastData.h"
#include "core/Store.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "net/CommandController.h"
#include "ui/Clipboard.h"
#include "ui/UIGameToastController.h"

namespace dova {

// Keeps the ASCII digits in order: "12-34 a5" gives "12345", and a missing setting gives an empty
// string.
std::string UIDownloadTolsaWindow::GroupNumberText() {
    std::string digits;
    for (char c : Store::Root().GetString("resource.dova.qqGroup").value_or(""))
        if (c >= '0' && c <= '9') digits += c;
    return digits;
}

void UIDownloadTolsaWindow::OnClickDownload() {
    const std::string url = Store::Root().GetString("resource.dova.qqGroupUrl").value_or("");
    // Only a web page opens; any other text would run as a command link.
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        // An empty setting ends here too, and the prefix test is case-sensitive.
        Log::Warning("group page is not a web address");
        return;
    }
    CommandController::ProcessCommand(url);
}

void UIDownloadTolsaWindow::OnClickCopy() {
    Clipboard::SetText(GroupNumberText());
    UIGameToastController::AddToast(std::make_shared<GameToastData>("", "", "复制成功!"));
}

void UIDownloadTolsaWindow::Awake() {
    if (Text* t = GroupNumber.Get()) t->SetText("群号：" + GroupNumberText());
    auto alive = AliveToken();
    // The click lambda takes its own copy of the token, so the reference to the local ends with
    // Awake and a click does nothing once the token reads false.
    auto hook = [this, &alive](NodeHandle& handle, void (UIDownloadTolsaWindow::*handler)()) {
        if (Node* node = handle.Get())
            if (auto* button = node->GetComponent<Button>())
                button->onClick.Subscribe([this, alive, handler] {
                    if (*alive) (this->*handler)();
                });
    };
    hook(DownloadButton, &UIDownloadTolsaWindow::OnClickDownload);
    hook(CopyButton, &UIDownloadTolsaWindow::OnClickCopy);
}

void UIDownloadTolsaWindow::VisitFields(FieldVisitor& v) {
    v.Field("GroupNumber", GroupNumber);
    v.Field("DownloadButton", DownloadButton);
    v.Field("CopyButton", CopyButton);
}

}  // namespace dova
