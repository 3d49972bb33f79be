/*
 * Answers the client's native calls by name on a desktop that has no store or social apps.
 * Settings are loaded once from a JSON file, then overlaid with environment variables, and `Call`
 * picks its answers from them. Some methods return their text directly; the others return an empty
 * string and send a JSON object through `AnswerJson` and `Answer`, which hand it to `Bridge` on
 * the main thread. A successful payment may first take a detour through a confirmation request,
 * whose outcome then becomes the answer.
 */
#include "net/LinuxNative.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "core/Loom.h"
#include "json/JsonLite.h"
#include "core/JsonUtil.h"
#include "engine/platform/Paths.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/Log.h"
#include "net/Bridge.h"
#include "net/HttpExchange.h"
#include "net/WebAddress.h"

extern char** environ;

namespace dova {

namespace {

// Keeps an unset variable (nullopt) apart from one set to an empty text, which `Load` relies on
// when it overrides settings.
std::optional<std::string> Env(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

// Null when the text does not parse, so callers treat broken JSON like a setting that was not
// given.
JsonObjectPtr ParseObject(const std::string& text) {
    Value parsed;
    if (!JsonLite::TryDeserializeObject(text, parsed)) return nullptr;
    return parsed.AsObject();
}

// An empty DOVA_SETTINGS counts as unset and falls back to the configuration directory.
std::filesystem::path SettingsFile() {
    if (auto named = Env("DOVA_SETTINGS"); named && !named->empty()) return *named;
    return Paths::ConfigDirectory() / "settings.json";
}

// Looks the program up in PATH and passes each argument as it stands, with no shell to interpret
// it. `argv` needs at least the program name, as its first entry is read both for the start and
// for the warning.
void SpawnDetached(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    // These pointers refer to the strings in `argv`, which must outlive the spawn call; the list
    // has to end with a null pointer.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) {
        Log::Warning("could not start " + argv[0]);
        return;
    }
    // xdg-open returns once the browser was handed the page.
    int status = 0;
    // Waiting also reaps the child, which would otherwise stay behind as a zombie. The exit status
    // is not looked at.
    waitpid(pid, &status, 0);
}

// Returns the line without its newline, so "up\n" compares equal to "up". A file that cannot be
// read gives an empty string, which matches none of the values the callers look for.
std::string ReadFirstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

}  // namespace

// Builds the settings in three layers: defaults, then the "native" object of the file, then the
// environment. A file that is missing or does not parse leaves the defaults in place. Install data
// and installed packages come from the file alone.
LinuxNativeSettings LinuxNativeSettings::Load() {
    LinuxNativeSettings settings;
    settings.ShareDirectory = Paths::DataDirectory() / "shared";
    std::ifstream in(SettingsFile(), std::ios::binary);
    if (in) {
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (auto file = ParseObject(text)) {
            if (auto native = JsonUtil::GetJsonObject(file, "native")) {
                settings.Channel = JsonUtil::GetString(native, "channel").value_or("");
                settings.AuthorizeAnswer = JsonUtil::GetJsonObject(native, "authorizeAnswer");
                settings.PayAnswer = JsonUtil::GetString(native, "payAnswer").value_or("");
                // Falls back to the value already there, so a file without "payToken" keeps the
                // default token rather than clearing it.
                settings.PayToken =
                    JsonUtil::GetString(native, "payToken").value_or(settings.PayToken);
                settings.Location = JsonUtil::GetJsonObject(native, "location");
                settings.InstallData = JsonUtil::GetJsonObject(native, "installData");
                if (auto list = JsonUtil::GetArray(native, "installedPackages"))
                    for (const Value& item : *list)
                        if (auto name = item.TryGetString())
                            settings.InstalledPackages.push_back(*name);
            }
        }
    }
    // This must follow the file, since the last write wins. A variable that is set but empty still
    // replaces the channel, pay answer and token. For the two JSON variables a text that does not
    // parse gives null and so removes the answer taken from the file. Only the share directory
    // ignores an empty value.
    if (auto v = Env("DOVA_CHANNEL")) settings.Channel = *v;
    if (auto v = Env("DOVA_DEV_AUTHORIZE")) settings.AuthorizeAnswer = ParseObject(*v);
    if (auto v = Env("DOVA_DEV_PAY")) settings.PayAnswer = *v;
    if (auto v = Env("DOVA_DEV_PAY_TOKEN")) settings.PayToken = *v;
    if (auto v = Env("DOVA_LOCATION")) settings.Location = ParseObject(*v);
    if (auto v = Env("DOVA_SHARE_DIR"); v && !v->empty()) settings.ShareDirectory = *v;
    return settings;
}

LinuxNative::LinuxNative(LinuxNativeSettings settings, Launcher launcher)
    : settings_(std::move(settings)), launcher_(std::move(launcher)) {
    // An empty launcher is replaced here, so `openUrl` can call `launcher_` without checking it.
    if (!launcher_) launcher_ = SpawnDetached;
}

std::unique_ptr<NativeObject> LinuxNative::Create() {
    return std::make_unique<LinuxNative>(LinuxNativeSettings::Load());
}

// The lambda owns both strings because the caller's copies may be gone by the time the main thread
// runs it.
void LinuxNative::Answer(std::string method, std::string argument) {
    Loom::Instance().InvokeOnMainThread(
        [method = std::move(method), argument = std::move(argument)] {
            Bridge::Instance().OnNativeMessage(method, argument);
        });
}

// True means that "OnPayed" has been or will be sent from here, so the caller must not answer as
// well. False means that the data is no JSON object or has no "confirmUrl"; `Call` then sends the
// plain success answer.
bool LinuxNative::ConfirmPayment(const std::string& type, const std::string& data) {
    Value order;
    if (!JsonLite::TryDeserializeObject(data, order) || !order.IsObject()) return false;
    auto url = JsonUtil::GetString(order, "confirmUrl");
    if (!url) return false;
    auto answer = JsonObject::Create();
    // The payment token goes to the stand-in on this machine only, never anywhere else.
    if (!IsLoopbackHttp(*url)) {
        // Returning true with code -1 matters: false would make `Call` report the refused payment
        // as a success.
        answer->Set("code", -1);
        answer->Set("error", "payment confirmation refused");
        AnswerJson("OnPayed", answer);
        return true;
    }
    // Both values are escaped so that a "&" or "=" inside them cannot split the form into other
    // fields; a missing one is sent empty.
    std::string form = "orderId=" +
                       HttpExchange::EscapeFormValue(JsonUtil::GetString(order, "orderId").value_or("")) +
                       "&payToken=" +
                       HttpExchange::EscapeFormValue(JsonUtil::GetString(order, "payToken").value_or(""));
    auto exchange = HttpExchange::Start(*url, std::move(form));
    // The callback has to cancel itself, but its id is known only once `InvokeRepeatedly` has
    // returned. The shared integer lets the lambda see the id assigned afterwards. The lambda also
    // holds the exchange, whose destruction would stop the request.
    auto id = std::make_shared<std::int32_t>(0);
    *id = Loom::Instance().InvokeRepeatedly(
        [exchange, id, type](float) {
            if (!exchange->IsDone()) return;
            Loom::Instance().CancelInvoke(*id);
            auto answer = JsonObject::Create();
            // An empty error only says that some answer arrived, so the status is checked too: a
            // 404 has no error yet ends in code -1.
            if (exchange->Error().empty() && exchange->Status() == 200) {
                answer->Set("code", 0);
                answer->Set("result", "dev-" + type);
            } else {
                answer->Set("code", -1);
                answer->Set("error", "payment not confirmed");
            }
            AnswerJson("OnPayed", answer);
        },
        0);
    return true;
}

// Each prefix includes the character after the host, so a name that merely begins with it, such as
// localhost.example, does not match. The comparison is exact: https and upper-case spellings are
// refused. `IsWebAddress` then has the last word on the whole address.
bool LinuxNative::IsLoopbackHttp(std::string_view url) {
    for (std::string_view host : {"http://127.0.0.1:", "http://127.0.0.1/", "http://localhost:",
                                  "http://localhost/"})
        if (url.substr(0, host.size()) == host) return IsWebAddress(url);
    return false;
}

void LinuxNative::AnswerJson(std::string method, const JsonObjectPtr& answer) {
    Answer(std::move(method), JsonLite::SerializeObject(Value(answer)));
}

// One link other than "lo" whose operstate is exactly "up" is enough, and a wired link is reported
// as "WIFI" too. The strength is not measured: it is 4 when up and 0 when not. A directory that
// cannot be opened gives an empty loop and so "NONE".
JsonObjectPtr LinuxNative::ReadReachability(const std::filesystem::path& netClassDirectory) {
    bool up = false;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(netClassDirectory, error)) {
        if (entry.path().filename() == "lo") continue;
        if (ReadFirstLine(entry.path() / "operstate") == "up") {
            up = true;
            break;
        }
    }
    auto answer = JsonObject::Create();
    answer->Set("type", up ? "WIFI" : "NONE");
    answer->Set("signalStrength", up ? 4 : 0);
    return answer;
}

// Returns the charge from 0 to 1 of the first battery with a readable capacity, or -1 when there
// is none.
double LinuxNative::ReadBatteryLevel(const std::filesystem::path& powerSupplyDirectory) {
    std::error_code error;
    std::vector<std::filesystem::path> supplies;
    for (const auto& entry : std::filesystem::directory_iterator(powerSupplyDirectory, error))
        supplies.push_back(entry.path());
    // Directory order is unspecified; sorting makes the choice repeatable, with BAT0 before BAT1.
    std::sort(supplies.begin(), supplies.end());
    for (const auto& supply : supplies) {
        if (ReadFirstLine(supply / "type") != "Battery") continue;
        const std::string capacity = ReadFirstLine(supply / "capacity");
        int percent = 0;
        auto [end, failure] =
            std::from_chars(capacity.data(), capacity.data() + capacity.size(), percent);
        // The whole line has to be a number: "87" gives 0.87, while an empty line or "87%" moves
        // on to the next supply. A reading of 104 is clamped and gives 1.0.
        if (failure != std::errc() || end != capacity.data() + capacity.size()) continue;
        return std::clamp(percent, 0, 100) / 100.0;
    }
    return -1;
}

// Writes one file per call and reports through "OnShared"; the returned text is always empty. File
// system errors are thrown inside the try block, so they reach the caller as code -1 with the
// message.
std::string LinuxNative::Share(const std::vector<std::string>& args, bool isPicture) {
    auto answer = JsonObject::Create();
    try {
        std::filesystem::create_directories(settings_.ShareDirectory);
        // The process id keeps two running clients apart and the counter keeps the calls of one
        // client apart, as in "share-4242-1" followed by "share-4242-2".
        const std::string stem =
            "share-" + std::to_string(getpid()) + "-" + std::to_string(++shareCount_);
        if (isPicture) {
            // The picture's path is the second argument. Without it the path is empty, the copy
            // throws and the answer is a failure.
            const std::filesystem::path source = args.size() > 1 ? args[1] : "";
            auto target = settings_.ShareDirectory / (stem + source.extension().string());
            std::filesystem::copy_file(source, target,
                                       std::filesystem::copy_options::overwrite_existing);
        } else {
            auto record = JsonObject::Create();
            auto fields = JsonArray::Create();
            for (const auto& a : args) fields->Add(a);
            record->Set("share", fields);
            std::ofstream out(settings_.ShareDirectory / (stem + ".json"), std::ios::binary);
            out << JsonLite::SerializeObject(Value(record));
            if (!out) throw std::runtime_error("cannot write the shared link");
        }
        answer->Set("code", 0);
    } catch (const std::exception& e) {
        answer->Set("code", -1);
        answer->Set("error", std::string(e.what()));
    }
    AnswerJson("OnShared", answer);
    return {};
}

std::string LinuxNative::Call(const std::string& method, const std::vector<std::string>& args) {
    // A missing argument reads as an empty string, so short argument lists never index out of
    // range.
    auto arg = [&](std::size_t i) { return i < args.size() ? args[i] : std::string(); };
    if (method == "getChannel") return settings_.Channel;
    if (method == "forceQuit" || method == "showExit") {
        if (Quit)
            Quit();
        else
            FrameLoop::Main().Quit();
        return {};
    }
    if (method == "authorizeWechat" || method == "authorize") {
        // Without a configured answer an empty object with code -100 is sent; a configured one
        // goes out just as it was written.
        auto answer = settings_.AuthorizeAnswer ? JsonUtil::Copy(settings_.AuthorizeAnswer)
                                                : JsonObject::Create();
        if (!settings_.AuthorizeAnswer) answer->Set("code", -100);
        AnswerJson(method == "authorize" ? "OnAuthorized" : "OnWechatAuthorized", answer);
        return {};
    }
    if (method == "refreshMirtToken") return settings_.PayToken;
    if (method == "shareImage") return Share(args, true);
    if (method == "shareImageUrl" || method == "shareUrl") return Share(args, false);
    if (method == "startLocation") {
        // The copy keeps "errorCode" out of the stored settings. The code is 0 with a configured
        // location and 12 without one.
        auto answer =
            settings_.Location ? JsonUtil::Copy(settings_.Location) : JsonObject::Create();
        answer->Set("errorCode", settings_.Location ? 0 : 12);
        AnswerJson("OnLocationUpdated", answer);
        return {};
    }
    if (method == "pay") {
        auto answer = JsonObject::Create();
        // Confirmation is tried only for "success". When `ConfirmPayment` takes over it sends
        // "OnPayed" itself, perhaps later, so nothing more may be sent here. Otherwise a type of
        // "gold" is answered with code 0 and the result "dev-gold".
        if (settings_.PayAnswer == "success" && ConfirmPayment(arg(0), arg(1))) return {};
        if (settings_.PayAnswer == "success") {
            answer->Set("code", 0);
            answer->Set("result", "dev-" + arg(0));
        } else if (settings_.PayAnswer == "cancel") {
            answer->Set("code", -2);
        } else if (settings_.PayAnswer == "failure") {
            answer->Set("code", -1);
            answer->Set("error", "development payment failure");
        } else {
            answer->Set("code", -100);
        }
        AnswerJson("OnPayed", answer);
        return {};
    }
    if (method == "getInternetReachability")
        return JsonLite::SerializeObject(Value(ReadReachability(settings_.NetClassDirectory)));
    if (method == "getBatteryLevel") {
        char text[32];
        // Two decimals, so a charge of 87 percent is returned as "0.87" and a machine without a
        // battery as "-1.00".
        std::snprintf(text, sizeof text, "%.2f", ReadBatteryLevel(settings_.PowerSupplyDirectory));
        return text;
    }
    if (method == "getInstall") {
        if (settings_.InstallData) {
            auto answer = JsonObject::Create();
            // The install data is serialized to a string inside the answer, so the receiver has to
            // parse "data" a second time. With no data set, no callback is sent at all.
            answer->Set("data", JsonLite::SerializeObject(Value(settings_.InstallData)));
            AnswerJson("OnGetInstallCallback", answer);
        }
        return {};
    }
    if (method == "checkUpdate") {
        // No package update service on Linux: the check ends at once with nothing pending.
        auto answer = JsonObject::Create();
        answer->Set("route", "package.update.check.finish");
        answer->Set("context", "0");
        AnswerJson("OnDo", answer);
        return {};
    }
    if (method == "getInstalledPackages") {
        auto list = JsonArray::Create();
        for (const auto& name : settings_.InstalledPackages) list->Add(name);
        return JsonLite::SerializeObject(Value(list));
    }
    if (method == "openUrl") {
        // The address comes from the caller, and xdg-open would also open files and other schemes,
        // so only web addresses get through.
        if (IsWebAddress(arg(0)))
            launcher_({"xdg-open", arg(0)});
        else
            Log::Warning("refused to open a non-web address");
        return {};
    }
    // onInited, hideSplashView, stopLocation, loginSuccess, logout, productReceived,
    // antiAddictInstructionExecuted, openMarket: nothing stands behind them here.
    Log::Information("native " + method);
    return {};
}

}  // namespace dova
