#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/JsonValue.h"
#include "net/NativeObject.h"

namespace dova {

/// Settings of the Linux native layer. Read from the "native" object of the settings file
/// (`$DOVA_SETTINGS` or `$XDG_CONFIG_HOME/dova/settings.json`) and the environment, which
/// overrides it (docs/native-linux.md).
struct LinuxNativeSettings {
    /// The install channel; empty is the official build.
    std::string Channel;
    /// Answer of store and social sign-in (a JSON object); unset answers "not installed".
    JsonObjectPtr AuthorizeAnswer;
    /// "success", "cancel" or "failure"; unset answers "not installed".
    std::string PayAnswer;
    /// The store channel's payment token ("refreshMirtToken"); the stand-in accepts those that
    /// start with "dev-pay:".
    std::string PayToken = "dev-pay:linux";
    /// The location reported (latitude, longitude, ...); unset reports no location.
    JsonObjectPtr Location;
    /// Install attribution data (a JSON object) reported after login; unset reports nothing.
    JsonObjectPtr InstallData;
    /// Packages the device claims to have installed (store apps); none by default.
    std::vector<std::string> InstalledPackages;
    /// Folder where shared pictures and links are written.
    std::filesystem::path ShareDirectory;
    /// Where the link state is read (`/sys/class/net`).
    std::filesystem::path NetClassDirectory = "/sys/class/net";

    static LinuxNativeSettings Load();
};

/// The native layer on Linux: the answers a device without store or social apps gives, unless a
/// development setting supplies one; sharing writes to a folder; web pages open with xdg-open.
/// Answers come back on the main thread, through `Loom`, as `Bridge` callbacks.
class LinuxNative : public NativeObject {
public:
    /// Starts a program with arguments, without a shell (xdg-open).
    using Launcher = std::function<void(const std::vector<std::string>& argv)>;

    explicit LinuxNative(LinuxNativeSettings settings, Launcher launcher = {});
    /// The layer with the loaded settings and the real xdg-open.
    static std::unique_ptr<NativeObject> Create();

    std::string Call(const std::string& method, const std::vector<std::string>& args) override;

    /// Asked to end the application; the default stops the main frame loop.
    static inline std::function<void()> Quit;

    /// The reachability object of the real link state: {"type": "WIFI" while a network link
    /// other than loopback is up, else "NONE"; "signalStrength"}.
    static JsonObjectPtr ReadReachability(const std::filesystem::path& netClassDirectory);

private:
    static void Answer(std::string method, std::string argument);
    static void AnswerJson(std::string method, const JsonObjectPtr& answer);
    /// A successful payment whose data names a confirmation address ("confirmUrl", "orderId",
    /// "payToken") is reported there first, on loopback only, and answered by its outcome;
    /// false when the data names none.
    bool ConfirmPayment(const std::string& type, const std::string& data);
    static bool IsLoopbackHttp(std::string_view url);
    std::string Share(const std::vector<std::string>& args, bool isPicture);

    LinuxNativeSettings settings_;
    Launcher launcher_;
    int shareCount_ = 0;
};

}  // namespace dova
