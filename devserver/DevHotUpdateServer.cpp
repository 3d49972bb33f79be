/*
 * Serves a set of files held in memory, with a list that describes them, and bends the answers by
 * flags kept for each file. A single GET route takes every path: it waits, strips the platform
 * prefix, counts the request and answers with the list or a file. Setters and counters use the
 * same maps as the handler, so both sides take mutex_. An endless body is streamed after the
 * handler has returned and touches only an atomic counter. LoadFolder fills the set from disk.
 */
#include "devserver/DevHotUpdateServer.h"

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "core/Md5.h"
#include "json/JsonLite.h"
#include "core/JsonUtil.h"

namespace dova {

DevHotUpdateServer::DevHotUpdateServer(std::string platform) : platform_(std::move(platform)) {}

DevHotUpdateServer::~DevHotUpdateServer() {
    Stop();
}

bool DevHotUpdateServer::Start(int port, std::string* error) {
    server_ = std::make_unique<httplib::Server>();
    const std::string prefix = "/" + platform_ + "/";
    server_->Get(R"(/.*)", [this, prefix](const httplib::Request& req, httplib::Response& res) {
        // The wait comes before the lock, so a slow answer holds up neither the setters nor other
        // requests.
        if (int delay = delayMs_.load(); delay > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        if (!req.path.starts_with(prefix)) {
            res.status = 404;
            return;
        }
        // "/Android/ui/a.bin" becomes "ui/a.bin", the key used in files_, requests_ and served_.
        // The request is counted even when it ends in 404 or 500.
        const std::string path = req.path.substr(prefix.size());
        std::lock_guard lock(mutex_);
        ++requests_[path];
        if (path == "version.txt") {
            std::string text = listText_;
            // The list is built afresh for each request, so it follows AddFile and SetVersion at
            // once. The fault flags are not consulted here, which is why a missing file stays
            // listed.
            if (text.empty()) {
                auto files = JsonObject::Create();
                for (const auto& [name, file] : files_) {
                    auto info = JsonObject::Create();
                    info->Set("path", name);
                    info->Set("size", static_cast<std::int64_t>(file.Content.size()));
                    files->Set(file.Digest, info);
                }
                auto list = JsonObject::Create();
                list->Set("version", version_);
                list->Set("fileCount", static_cast<std::int32_t>(files_.size()));
                list->Set("files", files);
                text = JsonLite::SerializeObject(Value(list));
            }
            // A text given by SetListText gets the byte-order mark too.
            res.set_content((withoutBom_ ? "" : "\xEF\xBB\xBF") + text, "text/plain");
            return;
        }
        auto found = files_.find(path);
        // Missing is tested first, so these 404 answers use up none of the failures counted below.
        if (found == files_.end() || found->second.Missing) {
            res.status = 404;
            return;
        }
        File& file = found->second;
        // After FailTimes(path, 2) two requests get 500 and the third gets the file.
        if (file.FailuresLeft > 0) {
            --file.FailuresLeft;
            res.status = 500;
            return;
        }
        auto& served = served_[path];
        // The counter is held by shared pointer because the endless provider still adds to it
        // after this handler has returned and released mutex_.
        if (!served) served = std::make_shared<std::atomic<std::uint64_t>>(0);
        if (file.Endless) {
            // The provider is called again as long as it returns true; once the client is gone the
            // write fails, and false ends the body.
            res.set_chunked_content_provider(
                "application/octet-stream",
                [served, chunk = std::string(64 * 1024, 'x')](std::size_t, httplib::DataSink& sink) {
                    if (!sink.is_writable() || !sink.write(chunk.data(), chunk.size()))
                        return false;
                    *served += chunk.size();
                    return true;
                });
            return;
        }
        std::string body = file.Content;
        // The list keeps the digest and size of Content, so a file of 100 bytes is listed with 100
        // but sent with 109.
        if (file.WrongDigest) body += "#tampered";
        *served += body.size();
        res.set_content(body, "application/octet-stream");
    });
    // Both ways of binding report failure as a number that is not above zero, so one test below
    // covers them.
    port_ = port == 0 ? server_->bind_to_any_port("127.0.0.1")
                      : (server_->bind_to_port("127.0.0.1", port) ? port : -1);
    if (port_ <= 0) {
        if (error) *error = "file server cannot listen on 127.0.0.1:" + std::to_string(port);
        server_.reset();
        port_ = 0;
        return false;
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    for (int i = 0; i < 2000 && !server_->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void DevHotUpdateServer::Stop() {
    if (!server_) return;
    server_->stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
}

std::string DevHotUpdateServer::Host() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

void DevHotUpdateServer::SetVersion(int version) {
    std::lock_guard lock(mutex_);
    version_ = version;
}

void DevHotUpdateServer::AddFile(const std::string& path, std::string content) {
    std::lock_guard lock(mutex_);
    // Only digest and content are renewed; fault flags set earlier for the path stay. The digest
    // must be taken before the content is moved away.
    File& file = files_[path];
    file.Digest = Md5::Hex(content);
    file.Content = std::move(content);
}

void DevHotUpdateServer::RemoveAllFiles() {
    std::lock_guard lock(mutex_);
    // The fault flags go with the files, while request and byte counts remain.
    files_.clear();
}

void DevHotUpdateServer::SetWrongDigest(const std::string& path, bool wrong) {
    std::lock_guard lock(mutex_);
    files_[path].WrongDigest = wrong;
}

void DevHotUpdateServer::FailTimes(const std::string& path, int count) {
    std::lock_guard lock(mutex_);
    files_[path].FailuresLeft = count;
}

void DevHotUpdateServer::SetEndless(const std::string& path, bool endless) {
    std::lock_guard lock(mutex_);
    files_[path].Endless = endless;
}

std::uint64_t DevHotUpdateServer::BytesServed(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = served_.find(path);
    return it == served_.end() ? 0 : it->second->load();
}

void DevHotUpdateServer::SetMissing(const std::string& path, bool missing) {
    std::lock_guard lock(mutex_);
    files_[path].Missing = missing;
}

void DevHotUpdateServer::SetListWithoutByteOrderMark(bool without) {
    std::lock_guard lock(mutex_);
    withoutBom_ = without;
}

void DevHotUpdateServer::SetListText(std::string text) {
    std::lock_guard lock(mutex_);
    listText_ = std::move(text);
}

void DevHotUpdateServer::SetDelayMilliseconds(int milliseconds) {
    delayMs_.store(milliseconds);
}

std::string DevHotUpdateServer::DigestOf(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto found = files_.find(path);
    return found == files_.end() ? std::string() : found->second.Digest;
}

int DevHotUpdateServer::RequestCount(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto found = requests_.find(path);
    return found == requests_.end() ? 0 : found->second;
}

int DevHotUpdateServer::Version() const {
    std::lock_guard lock(mutex_);
    return version_;
}

std::string DevHotUpdateServer::ListText() const {
    // This is a real request, so it waits out the delay and adds to RequestCount("version.txt").
    // Holding mutex_ here would deadlock, since the handler needs it to answer.
    httplib::Client client("127.0.0.1", port_);
    auto res = client.Get("/" + platform_ + "/version.txt");
    return res ? res->body : std::string();
}

bool DevHotUpdateServer::LoadFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::is_directory(folder, error)) return false;
    JsonObjectPtr listed;
    // The loop runs without the lock because SetVersion and AddFile take mutex_ themselves, and it
    // is not recursive.
    for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string path = fs::relative(entry.path(), folder).generic_string();
        if (path == "version.txt") {
            std::string_view text = content;
            if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
            Value parsed;
            if (JsonLite::TryDeserializeObject(text, parsed) && parsed.IsObject()) {
                SetVersion(JsonUtil::GetInt(parsed.AsObject(), "version", 1));
                listed = JsonUtil::GetJsonObject(parsed.AsObject(), "files");
            }
            continue;
        }
        AddFile(path, std::move(content));
    }
    // A file changed since the folder's list was written makes a newer set, so clients that
    // hold the listed one download it.
    std::lock_guard lock(mutex_);
    // One digest absent from the list is enough: version 7 becomes 8, and the break keeps it at
    // one step however many files changed. Without a readable list the first file raises the
    // version.
    for (const auto& [path, file] : files_) {
        if (!listed || !listed->Contains(file.Digest)) {
            ++version_;
            break;
        }
    }
    return !error;
}

}  // namespace dova
