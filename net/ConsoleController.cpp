/*
 * Connects typed console commands to the client's state and services, and mirrors two store values
 * onto the console. Init fills the DebugConsole registry with lambdas that convert text arguments
 * and call the static command methods. They can index their arguments directly, because
 * DebugConsole::Execute fills in or refuses missing ones first. Two store observers set up in the
 * same call keep the version line and visibility current.
 */
#include "net/ConsoleController.h"

#include <charconv>
#include <filesystem>

#include "core/Cache.h"
#include "core/MessageBox.h"
#include "core/Configuration.h"
#include "core/FileUtil.h"
#include "core/Store.h"
#include "json/JsonLite.h"
#include "engine/runtime/Log.h"
#include "net/Bridge.h"
#include "net/DebugConsole.h"
#include "net/NetworkSeam.h"
#include "net/bundle/AssetBundleManager.h"
#include "core/GameToastData.h"

namespace dova {

namespace fs = std::filesystem;

namespace {

// Accepts the text only when all of it is one number in 32-bit range. "12" gives 12, while "12x",
// "+5", an empty text and "99999999999" log a warning and give the fallback.
std::int32_t ToInt(const std::string& text, std::int32_t fallback) {
    std::int32_t value = fallback;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        Log::Warning("console: not a number: " + text);
        return fallback;
    }
    return value;
}

// Strings come back without JSON quotes and null as an empty text; other values are shown in their
// JSON form.
std::string AsText(const Value& value) {
    if (auto text = value.TryGetString()) return *text;
    if (value.IsNull()) return {};
    return JsonLite::SerializeObject(value);
}

// Values that are neither a bool nor a number count as false, so the text "true" does not show the
// console.
bool Truthy(const Value& value) {
    if (auto* flag = value.TryGet<bool>()) return *flag;
    if (value.IsNumber()) return JsonUtil::ConvertTo<bool>(value, false);
    return false;
}

}  // namespace

void ConsoleController::Init() {
    if (_inited) return;
    _inited = true;
    auto& console = DebugConsole::Instance();
    // The empty default makes the index required, so a bare "GateSwitch" is refused before the
    // lambda runs.
    console.Register({"GateSwitch",
                      {""},
                      {"  0  ", "  1  ", "  2  ", "  3  ", "  4  ", "  5  ", "  6  ", "  7  "},
                      [](const auto& a) { GateSwitch(ToInt(a[0], 0)); }});
    console.Register({"GateUrl", {}, {}, [](const auto&) { GateUrl(); }});
    console.Register({"CacheClear", {}, {}, [](const auto&) { CacheClear(); }});
    console.Register({"StatsMoniterOnOff", {}, {}, [](const auto&) { StatsMoniterOnOff(); }});
    console.Register(
        {"StatsMoniterTransform", {}, {}, [](const auto&) { StatsMoniterTransform(); }});
    console.Register(
        {"Replay", {"", "0"}, {}, [](const auto& a) { Replay(a[0], ToInt(a[1], 0)); }});
    console.Register({"SetCache", {"", ""}, {}, [](const auto& a) { SetCache(a[0], a[1]); }});
    console.Register(
        {"ClearAllAssetBunldFiles", {}, {}, [](const auto&) { ClearAllAssetBunldFiles(); }});
    console.Register({"ClearAssetBunldFilesInitVersionFile", {"10001"}, {}, [](const auto& a) {
                          ClearAssetBunldFilesInitVersionFile(ToInt(a[0], 10001));
                      }});
    // Only its address is used, as the registrant of both observers; being static, it stays valid
    // after Init returns.
    static const int registrant = 0;
    Store::Root().Updated(&registrant, "resource.version",
                          [](Store*, ObserverCallbackEventArgs& e) {
                              DebugConsole::Instance().GameVersion = AsText(e.Context);
                          });
    Store::Root().Updated(&registrant, "resource.debugger",
                          [](Store*, ObserverCallbackEventArgs& e) {
                              DebugConsole::Instance().Visible = Truthy(e.Context);
                          });
}

void ConsoleController::GateSwitch(std::int32_t index) {
    const auto& urls = Configuration::GATE_SERVER_URLS();
    // A typed number can lie outside the list: with eight addresses, 12 becomes 7 and -3 becomes
    // 0.
    index = std::clamp<std::int32_t>(index, 0, static_cast<std::int32_t>(urls.size()) - 1);
    // Choosing the current gate only shows a toast; nothing is stored and no restart is offered.
    if (index == NetworkSeam::GetGateServerIndex()) {
        Store::Root().Do("toast.pop",
                         Value(std::make_shared<GameToastData>("当前服务器：" + std::to_string(index))));
        return;
    }
    NetworkSeam::SetGateServerIndex(index);
    std::string host = urls[index];
    // Trims a copy for the message box: the scheme goes, and so does everything from the port
    // onwards. What was stored above is the index, not this text.
    if (host.starts_with("http://")) host.erase(0, 7);
    if (auto port = host.find(":6088"); port != std::string::npos) host.erase(port);
    auto box = MessageBox::Create(
        "服务器已切换到:" + std::to_string(index) + "\n" + host,
        std::vector<ButtonDataPtr>{ButtonData::Create("重启游戏", [] { Bridge::Instance().ForceQuit(); })});
    Store::Root().Do(MessageBox::SHOW, Value(box));
}

void ConsoleController::GateUrl() {
    Log::Information("Gate url: " + NetworkSeam::GateUrl());
}

void ConsoleController::CacheClear() {
    Cache::ClearCache();
}

void ConsoleController::StatsMoniterOnOff() {
    auto& console = DebugConsole::Instance();
    console.StatsVisible = !console.StatsVisible;
}

void ConsoleController::StatsMoniterTransform() {
    auto& console = DebugConsole::Instance();
    // Cycles 0, 1, 2 and back to 0.
    console.StatsStyle = (console.StatsStyle + 1) % 3;
}

void ConsoleController::Replay(const std::string& id, std::int32_t targetUid) {
    auto context = JsonObject::Create();
    context->Set("id", id);
    context->Set("targetUid", targetUid);
    Store::Root().Do("record.replay", Value(context));
}

void ConsoleController::SetCache(const std::string& key, const std::string& value) {
    Cache::SetString(key, value);
}

void ConsoleController::ClearAllAssetBunldFiles() {
    const fs::path folder = AssetBundleManager::PersistentAssetsPath();
    if (fs::exists(folder)) fs::remove_all(folder);
}

void ConsoleController::ClearAssetBunldFilesInitVersionFile(std::int32_t versionCode) {
    // Must come first, because the new list is written inside the folder this removes. That list
    // holds a version and no "files" member.
    ClearAllAssetBunldFiles();
    auto list = JsonObject::Create();
    list->Set("version", versionCode);
    CommonUitl::FileUtil::WriteString(
        AssetBundleManager::PersistentAssetsPath().string() + "/version.txt",
        JsonLite::SerializeObject(Value(list)));
}

}  // namespace dova
