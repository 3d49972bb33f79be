/*
 * Runs one share from a stored description to the native bridge and back. SetData keeps the
 * description, a platform button passes its platform to OnShareClicked, and the answer to a
 * default or image share returns through ShareCallback, which closes the panel or leaves it open
 * for another try. Closing goes through OnClose and HideFinished, whose store event the share
 * windows wait for. OnEnable, OnClose and HideFinished share closing_, which keeps a second
 * fade-out from starting during the first.
 */
#include "social/UISharePanel.h"

#include <filesystem>
#include <system_error>

#include "core/DataUtil.h"
#include "core/GameToastData.h"
#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "net/Bridge.h"
#include "net/WebAddress.h"
#include "social/SocialViewParts.h"
#include "ui/GameHelper.h"

namespace dova {

namespace fs = std::filesystem;

namespace {

void Toast(const std::string& text) {
    Store::Root().Do("toast.pop", Value(std::make_shared<GameToastData>(text)));
}

// A key without a readable string gives an empty text, so a missing "type" matches no branch in
// OnShareClicked.
std::string Member(const JsonObjectPtr& data, const char* key) {
    return JsonUtil::GetString(Value(data), key).value_or("");
}

}  // namespace

bool UISharePanel::IsOwnPicture(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    const fs::path folder = fs::weakly_canonical(DataUtil::ScreenshotDirectory(), ec);
    if (ec) return false;
    // Links resolved, so a path cannot step out through ".." or a link planted in the folder.
    const fs::path file = fs::canonical(path, ec);
    if (ec || !fs::is_regular_file(file, ec)) return false;
    auto f = file.begin();
    // Compares whole path elements, not characters: with the folder /data/shots, /data/shots/a.png
    // passes and /data/shots2/a.png fails at "shots2", although a plain text prefix would match.
    for (auto d = folder.begin(); d != folder.end(); ++d, ++f)
        if (f == file.end() || *f != *d) return false;
    if (f == file.end()) return false;
    std::string ext = file.extension().string();
    // The extension test ignores case, so "A.PNG" passes. The cast matters because tolower is
    // undefined for negative char values.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".jpg" || ext == ".jpeg" || ext == ".png";
}

// OnShareClicked reads this at the click; null selects the platform's default share.
void UISharePanel::SetData(const Value& data) { curData = data.AsObject(); }

void UISharePanel::OnShareClicked(const std::string& platform) {
    auto alive = AliveToken();
    // The answer may come after the panel is destroyed, so the token is tested before `this` is
    // used.
    auto callback = [this, alive](const std::shared_ptr<Operation>& operation) {
        if (*alive) ShareCallback(operation);
    };
    if (!curData) {
        Bridge::Instance().ShareDefault(platform, callback);
        return;
    }
    const std::string type = Member(curData, "type");
    if (type == "imagePath") {
        const std::string path = Member(curData, "path");
        Log::Information("++++++++++imgPath:" + path);
        // A server "call" can raise "ShowShare": only pictures this client wrote may leave.
        if (!IsOwnPicture(path)) {
            Log::Warning("share refused: the picture is not in the data folder");
            return;
        }
        Bridge::Instance().ShareImagePath(platform, path, callback);
    } else if (type == "link") {
        const std::string url = Member(curData, "url");
        Log::Information("++++++++++link:" + url);
        if (!IsWebAddress(url)) {
            Log::Warning("share refused: the link is not an http(s) address");
            return;
        }
        // No callback is passed here, so a link share brings no toast and does not close the
        // panel.
        Bridge::Instance().ShareUrl(platform, Member(curData, "title"), Member(curData, "text"), url,
                                    Member(curData, "iconUrl"));
    }
}

void UISharePanel::ShareCallback(const std::shared_ptr<Operation>& operation) {
    if (!operation) return;
    switch (operation->State()) {
        case OperationState::Successful:
            Toast("分享成功！");
            OnClose();
            return;
        case OperationState::Canceled:
            Toast("分享取消！");
            return;
        default: {
            const std::string why =
                operation->Result.IsString() ? operation->Result.AsString() : std::string();
            // A text result "timeout" gives "分享失败,timeout"; a result of another kind gives the
            // plain failure text.
            Toast(why.empty() ? std::string("分享失败！") : "分享失败," + why);
            return;
        }
    }
}

void UISharePanel::OnClose() {
    // A second click during the fade would otherwise start another tween and raise the hide event
    // twice.
    if (closing_) return;
    CanvasGroup* group = Group.Get();
    if (!group || !GetNode().ActiveInHierarchy()) {
        HideFinished();
        return;
    }
    closing_ = true;
    auto alive = AliveToken();
    GameHelper::DOAlpha(*group, 0, 0.25f)->OnComplete([this, alive] {
        if (*alive) HideFinished();
    });
}

void UISharePanel::HideFinished() {
    closing_ = false;
    GetNode().SetActive(false);
    Store::Root().Do("OnHideShareFinished");
}

void UISharePanel::Awake() {
    auto alive = AliveToken();
    for (PlatformButton& p : Platforms) {
        // Copied for the handler, which runs long after the loop reference `p` has ended.
        const std::string platform = p.platform;
        social_view::OnClick(p.button, alive, [this, platform] { OnShareClicked(platform); });
    }
    social_view::OnClick(CloseButton, alive, [this] { OnClose(); });
}

void UISharePanel::OnEnable() {
    // Were the flag still set from an earlier fade, OnClose would return at once.
    closing_ = false;
    if (CanvasGroup* group = Group.Get()) {
        group->alpha = 0;
        GameHelper::DOAlpha(*group, 1, 0.5f);
    }
}

void UISharePanel::VisitFields(FieldVisitor& v) {
    v.Field("Group", Group);
    v.List("Platforms", Platforms);
    v.Field("CloseButton", CloseButton);
}

}  // namespace dova
