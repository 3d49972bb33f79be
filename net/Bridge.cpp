/*
 * Turns client requests into named text calls on one native object, and turns the native layer's
 * text callbacks back into results. A request that expects an answer stores its callback in a
 * member slot before making the call; OnNativeMessage later routes the reply to a handler that
 * empties the slot and completes the callback with an Operation. Sign-in, share and payment each
 * have their own slot. A new share cancels the waiting one, while a new payment is refused until
 * the earlier one is answered. Replies without a waiting caller go to store actions, the log or
 * the Location field.
 */
#include "net/Bridge.h"

#include <cstdlib>

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include "core/Cache.h"
#include "core/MessageBox.h"
#include "core/Store.h"
#include "json/JsonLite.h"
#include "engine/runtime/Log.h"
#include "net/NetworkLog.h"
#include "net/LinuxNative.h"
#include "net/WebAddress.h"

namespace dova {

namespace {

constexpr const char* kPlatformName = "Linux";

// Builds an operation that is already settled. Result is filled before SetState, so whatever
// reacts to the state finds the result in place.
std::shared_ptr<Operation> MakeOperation(OperationState state, Value result = {}) {
    auto operation = std::make_shared<Operation>();
    operation->Result = std::move(result);
    operation->SetState(state);
    return operation;
}

// A text that cannot be read becomes a null Value rather than an empty string, so the callback can
// tell the two apart.
Value TextOrNull(const JsonObjectPtr& answer, std::string_view key) {
    auto text = JsonUtil::GetString(answer, key);
    return text ? Value(*text) : Value();
}

// The answer as it may be logged: without its sign-in secret.
std::string WithoutAuthorization(const JsonObjectPtr& answer) {
    return NetworkLog::ToSafeJson(Value(answer));
}

// Invoking an empty std::function throws, and a callback is optional, so the error paths that
// answer early go through this check.
void Hand(const Bridge::OperationCallback& callback, const std::shared_ptr<Operation>& operation) {
    if (callback) callback(operation);
}

}  // namespace

Bridge::Bridge() {
    _bridge = LinuxNative::Create();
}

void Bridge::SetNative(std::unique_ptr<NativeObject> native) {
    _bridge = std::move(native);
}

// With no native object the answer is an empty string. Callers therefore read empty as "no
// answer": GetBatteryLevel gives -1 and GetInternetReachability gives null.
std::string Bridge::CallNative(const std::string& method, std::vector<std::string> args) {
    return _bridge ? _bridge->Call(method, args) : std::string();
}

void Bridge::OnInited() {
    CallNative("onInited");
}
void Bridge::ForceQuit() {
    CallNative("forceQuit");
}
void Bridge::ShowExit() {
    CallNative("showExit");
}
std::string Bridge::GetChannel() {
    Bridge& self = Instance();
    // A channel set through SetChannel wins. The native answer is not stored, so without an
    // override each call asks again.
    if (!self.channel_.empty()) return self.channel_;
    return self.CallNative("getChannel");
}
double Bridge::GetBatteryLevel() {
    const std::string answer = CallNative("getBatteryLevel");
    if (answer.empty()) return -1;
    char* end = nullptr;
    const double level = std::strtod(answer.c_str(), &end);
    // The number counts only if strtod consumed the whole text: "85" gives 85, while "85%" stops
    // at the percent sign and gives -1.
    return end && *end == '\0' ? level : -1;
}

void Bridge::HideSplash() {
    CallNative("hideSplashView");
}

void Bridge::AuthorizeWechat(OperationCallback callback) {
    Log::Warning("LoginDebug ++++++++ AuthorizeWechat:");
    // The callback is stored before the native call, so an answer delivered during that call still
    // finds its caller.
    _authorizeWechatCallback = std::move(callback);
    CallNative("authorizeWechat");
}

void Bridge::Authorize(const std::string& type, OperationCallback callback) {
    Log::Warning("LoginDebug ++++++++ Authorize:" + type);
    _authorizeCallback = std::move(callback);
    CallNative("authorize", {type});
}

std::string Bridge::GetPayToken() {
    return CallNative("refreshMirtToken");
}

// Every share path comes through here before its native call. The slot is emptied before the
// waiting caller hears Canceled, so that caller is completed only once.
void Bridge::BeginShare(OperationCallback callback) {
    // A new share settles the one still waiting.
    if (auto waiting = std::exchange(_shareCallback, {}))
        waiting(MakeOperation(OperationState::Canceled));
    // An empty callback leaves the slot empty, and OnShared then ignores the answer.
    _shareCallback = std::move(callback);
}

void Bridge::ShareImageUrl(const std::string& platform, const std::string& url,
                           OperationCallback callback) {
    BeginShare(std::move(callback));
    CallNative("shareImageUrl", {platform, url});
}

void Bridge::ShareDefault(const std::string& platform, OperationCallback callback) {
    ShareImageUrl(platform, Store::Root().GetString("resource.shareGameImgUrl").value_or(""),
                  std::move(callback));
}

void Bridge::ShareImagePath(const std::string& platform, const std::string& path,
                            OperationCallback callback) {
    BeginShare(std::move(callback));
    CallNative("shareImage", {platform, path});
}

namespace {
// Bilinear resize of a picture by a factor below 1.
Image Scaled(const Image& source, double factor) {
    // Sizes are rounded to the nearest pixel and kept at 1 or more, so a very narrow picture does
    // not lose its width. For example, 1000x1440 at factor 0.5 becomes 500x720.
    const int width = std::max(1, static_cast<int>(source.Width() * factor + 0.5));
    const int height = std::max(1, static_cast<int>(source.Height() * factor + 0.5));
    Image result(width, height, source.Format());
    const int channels = source.BytesPerPixel();
    for (int y = 0; y < height; ++y) {
        // Maps the centre of a target row back to a source position. At factor 0.5, row 0 gives
        // 0.5 / 0.5 - 0.5 = 0.5, an equal mix of source rows 0 and 1. The upper bound keeps the
        // position on the last row.
        const double sy = std::min((y + 0.5) / factor - 0.5, source.Height() - 1.0);
        const int y0 = std::max(0, static_cast<int>(sy));
        // The last row serves as its own neighbour, so nothing is read below the picture; x1 does
        // the same for columns.
        const int y1 = std::min(source.Height() - 1, y0 + 1);
        const double fy = std::max(0.0, sy - y0);
        for (int x = 0; x < width; ++x) {
            const double sx = std::min((x + 0.5) / factor - 0.5, source.Width() - 1.0);
            const int x0 = std::max(0, static_cast<int>(sx));
            const int x1 = std::min(source.Width() - 1, x0 + 1);
            const double fx = std::max(0.0, sx - x0);
            for (int c = 0; c < channels; ++c) {
                // Each channel is blended along x in both rows, then along y between the two
                // results. The weights add up to 1, so the value stays within 0 to 255 and the
                // added 0.5 only rounds it.
                const double top =
                    source.PixelAt(x0, y0)[c] * (1 - fx) + source.PixelAt(x1, y0)[c] * fx;
                const double bottom =
                    source.PixelAt(x0, y1)[c] * (1 - fx) + source.PixelAt(x1, y1)[c] * fx;
                result.PixelAt(x, y)[c] =
                    static_cast<std::uint8_t>(top * (1 - fy) + bottom * fy + 0.5);
            }
        }
    }
    return result;
}
}  // namespace

std::string Bridge::ShareImageFile() {
    // The key has to match the one ShareImage passes to Cache::SetJpg, or this path would name a
    // different file.
    return Cache::GetCachePath("ScreenShotForShare") + ".jpg";
}

void Bridge::ShareImage(const std::string& platform, const ImagePtr& texture,
                        OperationCallback callback) {
    // Without a picture the native layer is not called. An earlier share still waiting is settled
    // as Canceled first, then this caller gets Erred at once.
    if (!texture) {
        BeginShare({});
        if (callback) callback(MakeOperation(OperationState::Erred));
        return;
    }
    try {
        // Only the height decides: 1440 rows are scaled by 720 / 1440 = 0.5, while a picture of
        // exactly 720 rows is saved unscaled, whatever its width.
        const std::string file =
            texture->Height() > MAX_IMAGE_HEIGHT_FOR_SHARE
                ? Cache::SetJpg("ScreenShotForShare",
                                Scaled(*texture, static_cast<double>(MAX_IMAGE_HEIGHT_FOR_SHARE) /
                                                     texture->Height()))
                : Cache::SetJpg("ScreenShotForShare", *texture);
        ShareImagePath(platform, file, std::move(callback));
    } catch (const std::exception& error) {
        Log::Error(std::string("share picture not saved: ") + error.what());
        // A picture that could not be saved still ends the earlier share, just as a missing
        // picture does.
        BeginShare({});
        if (callback) callback(MakeOperation(OperationState::Erred));
    }
}

void Bridge::ShareUrl(const std::string& platform, const std::string& title,
                      const std::string& text, const std::string& url, const std::string& imageUrl,
                      OperationCallback callback) {
    BeginShare(std::move(callback));
    CallNative("shareUrl", {platform, title, text, url, imageUrl});
}

void Bridge::StartLocation() {
    Bridge& self = Instance();
    // Records that updates were asked for, not that they are running: StopLocation leaves it set.
    self.locationStarted_ = true;
    self.CallNative("startLocation");
}
void Bridge::StopLocation() {
    CallNative("stopLocation");
}

bool Bridge::Pay(const std::string& type, const std::string& json, OperationCallback callback) {
    // The slot doubles as the busy flag, so the callback must not be empty: OnPayed ignores an
    // answer when the slot is empty. A caller that gets false will not have its callback invoked.
    if (_payCallback) return false;
    _payCallback = std::move(callback);
    CallNative("pay", {type, json});
    return true;
}

JsonObjectPtr Bridge::GetInternetReachability() {
    const std::string text = CallNative("getInternetReachability");
    // An empty answer is an ordinary "unknown" and returns null silently; only text that is not a
    // JSON object is logged as an error.
    if (text.empty()) return nullptr;
    Value parsed;
    if (!JsonLite::TryDeserializeObject(text, parsed) || !parsed.IsObject()) {
        Log::Error("reachability answer is not a JSON object");
        return nullptr;
    }
    return parsed.AsObject();
}

void Bridge::OnGetInstall(std::int32_t uid) {
    CallNative("getInstall", {std::to_string(uid)});
}

void Bridge::OnMirtAntiAddictionExecuted() {
    if (GetChannel() == "mirt") CallNative("antiAddictInstructionExecuted");
}

void Bridge::OnLoginSuccess() {
    CallNative("loginSuccess");
}
void Bridge::OnLogout() {
    CallNative("logout");
}

void Bridge::CheckPackageUpdate() {
    const std::string channel = GetChannel();
    if (channel == "vivo") return GotoAppMarket("com.bbk.appstore");
    if (channel == "oppo") return GotoAppMarket("com.oppo.market");
    if (channel == "mirt") return GotoAppMarket(MirtMarketPackage);
    // When the server setting is off, this channel falls through to the native update check, like
    // the channels not listed here.
    if (channel == "huawei" && Store::Root().GetBool("resource.enables.marketUpdate"))
        return GotoAppMarket("com.huawei.appmarket");
    CallNative("checkUpdate");
}

void Bridge::DeliverProduct(const std::string& inAppPurchaseString) {
    CallNative("productReceived", {inAppPurchaseString});
}

void Bridge::CheckTransaction() {
    Log::Information("bridge CheckTransaction");
}

void Bridge::OpenUrl(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warning("refused to open a non-web address");
        return;
    }
    CallNative("openUrl", {url});
}

std::optional<std::string> Bridge::ParseIPAddress(const std::string& host) {
    in6_addr v6{};
    in_addr v4{};
    // An address literal is returned unchanged without a name lookup. Anything else goes to
    // getaddrinfo, which blocks the calling thread until the resolver answers or fails.
    if (inet_pton(AF_INET6, host.c_str(), &v6) == 1 || inet_pton(AF_INET, host.c_str(), &v4) == 1)
        return host;
    addrinfo hints{};
    // Naming one socket type keeps getaddrinfo from listing the same address once per type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return std::nullopt;
    std::optional<std::string> first4, first6;
    // Keeps the first address of each family in resolver order. A list of one IPv4 address
    // followed by two IPv6 addresses therefore yields the first IPv6 one.
    for (addrinfo* a = found; a; a = a->ai_next) {
        char text[INET6_ADDRSTRLEN] = {};
        if (a->ai_family == AF_INET6 && !first6) {
            inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(a->ai_addr)->sin6_addr, text,
                      sizeof text);
            first6 = text;
        } else if (a->ai_family == AF_INET && !first4) {
            inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr, text,
                      sizeof text);
            first4 = text;
        }
    }
    // The list belongs to this function and must be released; the chosen addresses were already
    // copied out as text.
    freeaddrinfo(found);
    return first6 ? first6 : first4;
}

void Bridge::GotoAppMarket(const std::string& marketPkg) {
    if (IsInstallApp(marketPkg)) {
        Log::Information(marketPkg + " go to market");
        CallNative("openMarket", {marketPkg, "market://details?id=" + ApplicationIdentifier});
        return;
    }
    Log::Information(marketPkg + "is not install");
    std::string text = "您没有安装{0}，请先下载安装";
    // The text must keep its {0} mark: without it find returns npos and replace throws. A package
    // GetMarkName does not know leaves the name blank in the message.
    text.replace(text.find("{0}"), 3, GetMarkName(marketPkg));
    auto box = MessageBox::Create(text, [] { Bridge::Instance().ForceQuit(); });
    box->Title = "温馨提示";
    Store::Root().Do(MessageBox::SHOW, Value(box));
}

bool Bridge::IsInstallApp(const std::string& appPkg) {
    try {
        Value parsed;
        // Whatever goes wrong counts as "not installed": an empty answer, invalid JSON, something
        // other than an array, or an exception. Entries that are not strings are skipped, and
        // names must match exactly.
        if (!JsonLite::TryDeserializeObject(CallNative("getInstalledPackages"), parsed))
            return false;
        auto list = parsed.AsArray();
        if (!list) return false;
        for (const Value& item : *list)
            if (auto name = item.TryGetString(); name && *name == appPkg) return true;
    } catch (const std::exception&) {
    }
    return false;
}

std::string Bridge::GetMarkName(const std::string& appPkg) {
    if (appPkg == MirtMarketPackage) return MirtMarketName;
    if (appPkg == "com.xiaomi.market") return "小米应用商店";
    if (appPkg == "com.huawei.appmarket") return "华为应用商店";
    if (appPkg == "com.oppo.market") return "OPPO应用商店";
    if (appPkg == "com.bbk.appstore") return "VIVO应用商店\t";
    return {};
}

// ---- Answers -------------------------------------------------------------------------------

void Bridge::OnNativeMessage(const std::string& method, const std::string& argument) {
    // These names are the contract with the native side and are compared exactly. An unknown name
    // is logged and otherwise ignored, so a new callback needs a line here as well as a handler.
    if (method == "OnDebugLog") return OnDebugLog(argument);
    if (method == "OnDo") return OnDo(argument);
    if (method == "OnLinkClicked") return OnLinkClicked(argument);
    if (method == "OnWechatAuthorized") return OnWechatAuthorized(argument);
    if (method == "OnAuthorized") return OnAuthorized(argument);
    if (method == "OnShared") return OnShared(argument);
    if (method == "OnLocationUpdated") return OnLocationUpdated(argument);
    if (method == "OnPayed") return OnPayed(argument);
    if (method == "OnGetInstallCallback") return OnGetInstallCallback(argument);
    Log::Warning("unknown native callback: " + method);
}

JsonObjectPtr Bridge::ReadAnswer(const std::string& method, const std::string& argument) {
    Value parsed;
    if (!JsonLite::TryDeserializeObject(argument, parsed) || !parsed.IsObject()) {
        // Only the method name is logged; the rejected text itself stays out of the log.
        Log::Error(method + ": Invalid JSON string");
        return nullptr;
    }
    return parsed.AsObject();
}

void Bridge::OnDebugLog(const std::string& argument) {
    auto answer = ReadAnswer("OnDebugLog", argument);
    if (!answer) return;
    const std::int32_t type = JsonUtil::GetInt(answer, "type");
    const std::string line = std::string(kPlatformName) +
                             " native: " + JsonUtil::GetString(answer, "message").value_or("");
    // The native type selects the log level, and a type other than 3, 2 or 0 writes nothing.
    if (type == 3) Log::Information(line);
    if (type == 2) Log::Warning(line);
    if (type == 0) Log::Error(line);
}

void Bridge::OnDo(const std::string& argument) {
    // An empty argument is dropped before parsing, so it is not reported as invalid JSON.
    if (argument.empty()) return;
    auto answer = ReadAnswer("OnDo", argument);
    if (!answer) return;
    auto route = JsonUtil::GetString(answer, "route");
    if (!route || route->empty()) return;
    const Value context = answer->Get("context");
    // Purchases come back this way: never their receipts or purchase strings.
    Log::Information("do:" + *route + ";context:" + NetworkLog::ToSafeJson(context));
    Store::Root().Do(*route, context);
}

void Bridge::OnLinkClicked(const std::string& argument) {
    if (OnLinkClickedEvent) OnLinkClickedEvent(argument);
}

void Bridge::OnWechatAuthorized(const std::string& argument) {
    // The slot is emptied before anything else, so an unreadable answer still completes the
    // caller, and a callback that starts another sign-in does not have its new slot cleared
    // afterwards.
    auto callback = std::exchange(_authorizeWechatCallback, {});
    auto answer = ReadAnswer("OnWechatAuthorized", argument);
    if (!answer) return Hand(callback, MakeOperation(OperationState::Erred));
    Log::Warning("LoginDebug ++++++++ OnWechatAuthorized:" + WithoutAuthorization(answer));
    if (!callback) return;
    // A missing code reads as -1 and so ends as Erred. An answer with code 0 and authorization
    // "abc" ends as Successful with "abc" as its result.
    const std::int32_t code = JsonUtil::GetInt(answer, "code", -1);
    if (code == 0)
        return callback(
            MakeOperation(OperationState::Successful, TextOrNull(answer, "authorization")));
    if (code == -2) return callback(MakeOperation(OperationState::Canceled));
    // Only codes -4 and -100 carry a text for the user; other failures leave the result null.
    Value result;
    if (code == -4) result = "拒绝。";
    if (code == -100) result = "没有安装微信。";
    callback(MakeOperation(OperationState::Erred, result));
}

void Bridge::OnAuthorized(const std::string& argument) {
    auto callback = std::exchange(_authorizeCallback, {});
    auto answer = ReadAnswer("OnAuthorized", argument);
    // Failures here carry a string, empty when no error text is given, whereas OnWechatAuthorized
    // may leave the result null.
    if (!answer) return Hand(callback, MakeOperation(OperationState::Erred, std::string()));
    Log::Warning("LoginDebug ++++++++ OnWechatAuthorized:" + WithoutAuthorization(answer));
    if (!callback) return;
    const std::int32_t code = JsonUtil::GetInt(answer, "code", -1);
    if (code == 0)
        return callback(
            MakeOperation(OperationState::Successful, TextOrNull(answer, "authorization")));
    if (code == -2) return callback(MakeOperation(OperationState::Canceled));
    callback(
        MakeOperation(OperationState::Erred, JsonUtil::GetString(answer, "error").value_or("")));
}

void Bridge::OnShared(const std::string& argument) {
    auto callback = std::exchange(_shareCallback, {});
    auto answer = ReadAnswer("OnShared", argument);
    if (!answer) return Hand(callback, MakeOperation(OperationState::Erred));
    if (!callback) return;
    const std::int32_t code = JsonUtil::GetInt(answer, "code", -1);
    if (code == 0) return callback(MakeOperation(OperationState::Successful));
    if (code == -2) return callback(MakeOperation(OperationState::Canceled));
    // A failed share passes on the native error text, or null if there is none; success and
    // cancellation carry no result.
    callback(MakeOperation(OperationState::Erred, TextOrNull(answer, "error")));
}

void Bridge::OnLocationUpdated(const std::string& argument) {
    auto answer = ReadAnswer("OnLocationUpdated", argument);
    if (!answer) return;
    const std::int32_t errorCode = JsonUtil::GetInt(answer, "errorCode");
    // The status is taken out so that Location holds only the report's own fields. A report with
    // an error leaves the previous Location in place.
    answer->Remove("errorCode");
    if (errorCode == 0) Location = answer;
}

void Bridge::OnPayed(const std::string& argument) {
    // With no payment waiting the answer is dropped entirely, and the store action below is not
    // raised either.
    if (!_payCallback) return;
    // Emptying the slot first lets the store action or the callback start the next payment; Pay
    // would refuse it while the slot was still filled.
    auto callback = std::exchange(_payCallback, {});
    std::shared_ptr<Operation> operation;
    if (auto answer = ReadAnswer("OnPayed", argument)) {
        const std::int32_t code = JsonUtil::GetInt(answer, "code", -1);
        if (code == 0) {
            operation = MakeOperation(OperationState::Successful, TextOrNull(answer, "result"));
        } else if (code == -2) {
            operation = MakeOperation(OperationState::Canceled);
        } else {
            Value result;
            if (code == -4) result = TextOrNull(answer, "error");
            if (code == -100) result = "没有安装App。";
            operation = MakeOperation(OperationState::Erred, result);
        }
    } else {
        // An unreadable answer still ends the payment, as Erred, so both the store and the caller
        // learn of it.
        operation = MakeOperation(OperationState::Erred);
    }
    // The store action runs before the caller's callback, and both concern the same operation.
    Store::Root().Do("payment.callback", Value(operation));
    callback(operation);
}

void Bridge::OnGetInstallCallback(const std::string& argument) {
    if (argument.empty()) return;
    auto answer = ReadAnswer("OnGetInstallCallback", argument);
    if (answer) Log::Information("=========== GetInstall:" + NetworkLog::ToSafeJson(Value(answer)));
    if (!answer) return;
    // The data field is JSON text inside the JSON answer, so it is parsed a second time:
    // {"data":"{\"a\":1}"} raises the action with the object {"a":1}. A missing or empty field
    // ends here without an error.
    auto data = JsonUtil::GetString(answer, "data");
    if (!data || data->empty()) return;
    Value parsed;
    if (!JsonLite::TryDeserializeObject(*data, parsed) || !parsed.IsObject()) {
        Log::Error("OnGetInstallCallback: Invalid JSON string");
        return;
    }
    Store::Root().Do("binding.user", parsed);
}

}  // namespace dova
