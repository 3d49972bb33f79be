#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Operation.h"
#include "core/UndeadSingleton.h"
#include "engine/platform/Image.h"
#include "net/NativeObject.h"

namespace dova {

/// The client's only link to the native layer. Calls go to one `NativeObject`; its answers come
/// back through `OnNativeMessage` and either complete the `Operation` of the one caller waiting
/// for that kind (WeChat sign-in, store sign-in, share, payment), raise a store action, or keep a
/// value (`Location`). Main thread only.
class Bridge : public UndeadSingleton<Bridge> {
public:
    using OperationCallback = std::function<void(const std::shared_ptr<Operation>&)>;

    static constexpr std::int32_t MAX_IMAGE_HEIGHT_FOR_SHARE = 720;

    /// Receives the links tapped inside native pages.
    std::function<void(const std::string&)> OnLinkClickedEvent;

    /// The last location reported without error, or null; every accepted report is a new
    /// object.
    JsonObjectPtr Location;

    /// Replaces the native object (tests; a platform other than the default).
    void SetNative(std::unique_ptr<NativeObject> native);
    NativeObject& Native() { return *_bridge; }

    // ---- Calls -----------------------------------------------------------------------------
    void OnInited();
    void ForceQuit();
    void ShowExit();
    /// The distribution channel; empty for the official build.
    static std::string GetChannel();
    /// Makes `GetChannel` answer this instead of asking the native layer (empty: ask again).
    void SetChannel(std::string channel) { channel_ = std::move(channel); }
    void HideSplash();
    void AuthorizeWechat(OperationCallback callback);
    /// `type`: the login type's name in lower case.
    void Authorize(const std::string& type, OperationCallback callback);
    std::string GetPayToken();
    void ShareImageUrl(const std::string& platform, const std::string& url,
                       OperationCallback callback = {});
    /// Shares the server environment's "shareGameImgUrl".
    void ShareDefault(const std::string& platform, OperationCallback callback = {});
    void ShareImagePath(const std::string& platform, const std::string& path,
                        OperationCallback callback = {});
    /// Shares a picture: one taller than `MAX_IMAGE_HEIGHT_FOR_SHARE` is scaled down to it, then
    /// saved as JPEG in the file cache ("ScreenShotForShare") and shared by path.
    void ShareImage(const std::string& platform, const ImagePtr& texture,
                    OperationCallback callback = {});
    /// The file the picture of `ShareImage` is saved to.
    static std::string ShareImageFile();
    void ShareUrl(const std::string& platform, const std::string& title, const std::string& text,
                  const std::string& url, const std::string& imageUrl,
                  OperationCallback callback = {});
    /// Asks the native layer for location updates.
    static void StartLocation();
    /// Whether location updates were asked for.
    bool LocationStarted() const noexcept { return locationStarted_; }
    void StopLocation();
    /// Makes the caller the waiting payment caller and pays; false, and nothing sent, while an
    /// earlier payment still waits for its answer (its caller is kept).
    [[nodiscard]] bool Pay(const std::string& type, const std::string& json,
                           OperationCallback callback);
    /// Whether a payment waits for its answer.
    [[nodiscard]] bool PaymentWaiting() const noexcept { return static_cast<bool>(_payCallback); }
    /// The reachability object ({"type", "signalStrength"}), or null for an empty answer.
    JsonObjectPtr GetInternetReachability();
    std::int32_t ScreenNotchWidth() const { return 0; }
    void OnGetInstall(std::int32_t uid);
    void OnMirtAntiAddictionExecuted();
    void OnLoginSuccess();
    void OnLogout();
    /// Opens the channel's app store, or starts the native update check.
    void CheckPackageUpdate();
    void DeliverProduct(const std::string& inAppPurchaseString);
    void CheckTransaction();
    /// Opens a web page in the system browser; anything but http and https is refused.
    void OpenUrl(const std::string& url);
    /// The host itself when it is an IP address; else its first IPv6, else first IPv4 address.
    static std::optional<std::string> ParseIPAddress(const std::string& host);

    // ---- Stores ----------------------------------------------------------------------------
    /// Opens the store page of this application in the store app `marketPkg`, or tells the user
    /// the store is missing (the box's button ends the application).
    void GotoAppMarket(const std::string& marketPkg);
    bool IsInstallApp(const std::string& appPkg);
    /// Display name of a store package; empty for an unknown one.
    std::string GetMarkName(const std::string& appPkg);
    /// The store app of the channel "mirt": a deployment setting.
    static inline std::string MirtMarketPackage = "com.mirt.market";
    static inline std::string MirtMarketName = "Mirt应用商店";
    /// The application identifier the store pages are opened for.
    static inline std::string ApplicationIdentifier = "com.dova.mahjong";

    // ---- Answers ---------------------------------------------------------------------------
    /// A callback of the native layer: the method name and its one text argument.
    void OnNativeMessage(const std::string& method, const std::string& argument);

    void OnDebugLog(const std::string& argument);
    void OnDo(const std::string& argument);
    void OnLinkClicked(const std::string& argument);
    void OnWechatAuthorized(const std::string& argument);
    void OnAuthorized(const std::string& argument);
    void OnShared(const std::string& argument);
    void OnLocationUpdated(const std::string& argument);
    void OnPayed(const std::string& argument);
    void OnGetInstallCallback(const std::string& argument);

protected:
    void OnDestroy() override {}

private:
    friend class UndeadSingleton<Bridge>;
    Bridge();

    std::string CallNative(const std::string& method, std::vector<std::string> args = {});
    void BeginShare(OperationCallback callback);
    /// The answer as a JSON object, or null (logged) when it is not one.
    static JsonObjectPtr ReadAnswer(const std::string& method, const std::string& argument);

    std::unique_ptr<NativeObject> _bridge;
    OperationCallback _authorizeWechatCallback;
    OperationCallback _authorizeCallback;
    OperationCallback _shareCallback;
    OperationCallback _payCallback;
    std::string channel_;
    bool locationStarted_ = false;
};

}  // namespace dova
