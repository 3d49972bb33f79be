/*
 * Receives notices through the root store, keeps the latest one in `CurInfo` and shows it as a
 * message box, with a web page opened first when it is not of type "msgBox". `Show` leaves the
 * notice pending, and the box's button leads to `Answered`, which reports to the native layer and
 * clears it. Until then `Check` can show it again.
 */
#include "account/AntiAddictionController.h"

#include "account/OverdosePreventor.h"
#include "core/ButtonData.h"
#include "core/JsonUtil.h"
#include "core/MessageBox.h"
#include "core/SceneRequest.h"
#include "core/Store.h"
#include "engine/runtime/Log.h"
#include "net/Bridge.h"
#include "ui/MessageBoxController.h"

namespace dova {
namespace {

bool IsWebAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

AntiAddictionController::AntiAddictionController() {
    Store::Root().Register(this, TRIGGER_ACTION, [this](Store*, ObserverCallbackEventArgs& e) {
        auto info = e.Context.AsObject();
        if (!info) return;
        // A new notice replaces one still pending. It is stored before the scene test, so that
        // outside the lobby it waits for `Check`.
        CurInfo = info;
        if (SceneRequest::CurrentSceneName() == LOBBY_SCENE) Show(CurInfo);
    });
}

AntiAddictionController::~AntiAddictionController() {
    Store::Root().Unregister(this);
}

void AntiAddictionController::Check() {
    if (CurInfo) Show(CurInfo);
}

void AntiAddictionController::Answered(const JsonObjectPtr& info) {
    // Only the value 1 logs out; a missing "modal" reads as 0.
    if (JsonUtil::GetInt(Value(info), "modal", 0) == 1) Store::Root().Do("user.logout");
    Bridge::Instance().OnMirtAntiAddictionExecuted();
    // Compares the object itself: if a newer notice arrived while this box was open, that one
    // stays pending.
    if (CurInfo == info) CurInfo = nullptr;
}

void AntiAddictionController::Show(const JsonObjectPtr& info) {
    if (!info) return;
    if (!OverdosePreventor::Enable()) {
        CurInfo = nullptr;
        return;
    }
    auto type = JsonUtil::GetString(Value(info), "type").value_or("");
    if (type == "msgBox") {
        auto box = MessageBox::Create(JsonUtil::GetString(Value(info), "content").value_or(""),
                                      [this, info] { Answered(info); });
        box->Title = JsonUtil::GetString(Value(info), "title").value_or("");
        MessageBoxController::Show(box);
        return;
    }
    auto url = JsonUtil::GetString(Value(info), "url").value_or("");
    // Without a page there is nothing to open, and no box appears either; the notice stays in
    // `CurInfo`.
    if (url.empty()) return;
    if (!IsWebAddress(url)) {
        // Kept pending: only web pages are opened.
        Log::Warning("antiAddiction: a notice page that is not http(s) is not opened");
        return;
    }
    Bridge::Instance().OpenUrl(url);
    auto box = MessageBox::Create(JsonUtil::GetString(Value(info), "content").value_or(""), false,
                                  {ButtonData::Create("返回", [this, info] { Answered(info); })});
    box->Title = JsonUtil::GetString(Value(info), "title").value_or("");
    MessageBoxController::Show(box);
}

}  // namespace dova
