#include "core/Configuration.h"

#include <cstdlib>
#include <mutex>
#include <string_view>
#include <vector>

#include "json/JsonLite.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Paths.h"
#include "engine/runtime/Log.h"

namespace dova {

namespace {

constexpr const char* kDefaultHost = "127.0.0.1";
constexpr const char* kDefaultDocumentHost = "127.0.0.1:6088";

struct Settings {
    std::array<std::string, Configuration::GATE_SERVER_COUNT> gates;
    std::string local;
    std::string agreement;
    std::string privacy;
    std::uint64_t downloadMaxBytes = Configuration::DEFAULT_DOWNLOAD_MAX_BYTES;
};

void Warn(const std::string& text) {
    std::fprintf(stderr, "settings: %s\n", text.c_str());
}

// A host name or IPv4 address, optionally with a port when `port` is allowed: nothing that
// could change the scheme, the path or the user part of the address.
bool IsHost(std::string_view host, bool port) {
    if (host.empty() || host.size() > 253) return false;
    std::size_t colon = host.find(':');
    std::string_view name = host.substr(0, colon);
    if (name.empty()) return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '.' || c == '-';
        if (!ok) return false;
    }
    if (colon == std::string_view::npos) return true;
    if (!port) return false;
    std::string_view digits = host.substr(colon + 1);
    if (digits.empty() || digits.size() > 5) return false;
    for (char c : digits)
        if (c < '0' || c > '9') return false;
    int value = std::atoi(std::string(digits).c_str());
    return value > 0 && value <= 65535;
}

std::string GateUrl(const std::string& host) {
    return "http://" + host + ":" + std::to_string(Configuration::GATE_PORT) +
           Configuration::GATE_PATH;
}

std::vector<std::string> Split(std::string_view list) {
    std::vector<std::string> parts;
    while (true) {
        std::size_t comma = list.find(',');
        std::string_view part = list.substr(0, comma);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        parts.emplace_back(part);
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return parts;
}

struct Hosts {
    std::array<std::string, Configuration::GATE_SERVER_COUNT> gates;
    std::string local = kDefaultHost;
    std::string documents = kDefaultDocumentHost;
    std::uint64_t downloadMaxBytes = Configuration::DEFAULT_DOWNLOAD_MAX_BYTES;

    void SetDownloadMaxBytes(double value, const char* from) {
        if (value >= 1 && value <= 1e12)
            downloadMaxBytes = static_cast<std::uint64_t>(value);
        else
            Warn(std::string(from) + ": download size limit is not a positive number of bytes");
    }

    void SetGate(std::size_t i, const std::string& host, const char* from) {
        if (host.empty()) return;
        if (IsHost(host, false))
            gates[i] = host;
        else
            Warn(std::string(from) + ": gate host " + std::to_string(i) + " is not a host name");
    }
    void SetLocal(const std::string& host, const char* from) {
        if (IsHost(host, false))
            local = host;
        else
            Warn(std::string(from) + ": local gate host is not a host name");
    }
    void SetDocuments(const std::string& host, const char* from) {
        if (IsHost(host, true))
            documents = host;
        else
            Warn(std::string(from) + ": document host is not a host name");
    }
};

void ReadFile(Hosts& hosts) {
    std::filesystem::path file;
    if (const char* path = std::getenv("DOVA_SETTINGS"); path && *path)
        file = path;
    else
        file = Paths::ConfigDirectory() / "settings.json";
    std::optional<std::string> text;
    try {
        text = AtomicFile::Read(file);
    } catch (const std::exception& e) {
        Warn(e.what());
    }
    if (!text) return;
    Value root;
    JsonObjectPtr object;
    if (JsonLite::TryDeserializeObject(*text, root)) object = root.AsObject();
    if (!object) {
        Warn(file.string() + " is not a JSON object; using the defaults");
        return;
    }
    const char* from = "settings file";
    if (auto gates = object->Get("gateHosts").AsArray()) {
        for (std::size_t i = 0; i < gates->Count() && i < hosts.gates.size(); ++i)
            if ((*gates)[i].IsString()) hosts.SetGate(i, (*gates)[i].AsString(), from);
    }
    if (auto v = object->Get("localGateHost"); v.IsString()) hosts.SetLocal(v.AsString(), from);
    if (auto v = object->Get("documentHost"); v.IsString()) hosts.SetDocuments(v.AsString(), from);
    if (auto v = object->Get("downloadMaxBytes"); v.IsNumber())
        hosts.SetDownloadMaxBytes(v.NumberAsDouble(), from);
}

void ReadEnvironment(Hosts& hosts) {
    if (const char* list = std::getenv("DOVA_GATE_HOSTS"); list && *list) {
        auto parts = Split(list);
        for (std::size_t i = 0; i < parts.size() && i < hosts.gates.size(); ++i)
            hosts.SetGate(i, parts[i], "DOVA_GATE_HOSTS");
    }
    if (const char* host = std::getenv("DOVA_LOCAL_GATE_HOST"); host && *host)
        hosts.SetLocal(host, "DOVA_LOCAL_GATE_HOST");
    if (const char* host = std::getenv("DOVA_DOCUMENT_HOST"); host && *host)
        hosts.SetDocuments(host, "DOVA_DOCUMENT_HOST");
    if (const char* bytes = std::getenv("DOVA_DOWNLOAD_MAX_BYTES"); bytes && *bytes) {
        char* end = nullptr;
        double value = std::strtod(bytes, &end);
        hosts.SetDownloadMaxBytes(end && *end == '\0' ? value : -1, "DOVA_DOWNLOAD_MAX_BYTES");
    }
}

Settings Load() {
    Hosts hosts;
    hosts.gates.fill(kDefaultHost);
    ReadFile(hosts);
    ReadEnvironment(hosts);
    Settings s;
    for (std::size_t i = 0; i < s.gates.size(); ++i) s.gates[i] = GateUrl(hosts.gates[i]);
    s.local = GateUrl(hosts.local);
    s.agreement = "http://" + hosts.documents + "/dova_agree.html";
    s.privacy = "http://" + hosts.documents + "/dova_privacy.html";
    s.downloadMaxBytes = hosts.downloadMaxBytes;
    return s;
}

std::mutex g_mutex;

Settings& Current() {
    static Settings settings = Load();
    return settings;
}

}  // namespace

const std::array<std::string, Configuration::GATE_SERVER_COUNT>& Configuration::GATE_SERVER_URLS() {
    std::lock_guard lock(g_mutex);
    return Current().gates;
}

const std::string& Configuration::LOCAL_HOST_URL() {
    std::lock_guard lock(g_mutex);
    return Current().local;
}

const std::string& Configuration::USER_AGREEMENT_URL() {
    std::lock_guard lock(g_mutex);
    return Current().agreement;
}

const std::string& Configuration::USER_PRIVACY_URL() {
    std::lock_guard lock(g_mutex);
    return Current().privacy;
}

std::uint64_t Configuration::DOWNLOAD_MAX_BYTES() {
    std::lock_guard lock(g_mutex);
    return Current().downloadMaxBytes;
}

void Configuration::ReloadSettings() {
    std::lock_guard lock(g_mutex);
    Current() = Load();
}

float Configuration::AdaptationFactor(float screenWidth, float screenHeight) {
    if (screenHeight <= 0) return 0;
    float a = screenWidth / screenHeight;
    float low = DesignMinSize.Width / DesignMinSize.Height;
    float high = DesignMaxSize.Width / DesignMaxSize.Height;
    float f = (a - low) / (high - low);
    return f < 0 ? 0 : f > 1 ? 1 : f;
}

}  // namespace dova
