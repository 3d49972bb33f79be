#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace dova {

/// The stand-in hot-update file server on 127.0.0.1: plain HTTP GET of
/// "/{platform}/version.txt" (any query) and of "/{platform}/{path}" for every file of the set.
/// The version list is built from the files added, with their MD5 digests, and served with a
/// byte-order mark. Faults for tests: a file served with other bytes than its listed digest, a
/// file failing its first N requests, a listed file that is missing, a file served without end,
/// a list without byte-order mark. Runs on a thread of its own; every method is thread-safe.
class DevHotUpdateServer {
public:
    explicit DevHotUpdateServer(std::string platform = "Android");
    ~DevHotUpdateServer();
    DevHotUpdateServer(const DevHotUpdateServer&) = delete;
    DevHotUpdateServer& operator=(const DevHotUpdateServer&) = delete;

    /// Listens on 127.0.0.1:port (0 picks a free port).
    [[nodiscard]] bool Start(int port = 0, std::string* error = nullptr);
    void Stop();
    int Port() const noexcept { return port_; }
    /// "http://127.0.0.1:{port}": the "host" of "resource.assetBundle".
    std::string Host() const;

    /// The list's "version".
    void SetVersion(int version);
    [[nodiscard]] int Version() const;
    /// Adds or replaces a file of the set.
    void AddFile(const std::string& path, std::string content);
    void RemoveAllFiles();
    /// Serves other bytes than the digest the list names.
    void SetWrongDigest(const std::string& path, bool wrong = true);
    /// The next `count` requests of the file answer 500.
    void FailTimes(const std::string& path, int count);
    /// The file stays in the list (with its real size) but is served as an endless body.
    void SetEndless(const std::string& path, bool endless = true);
    /// Body bytes sent for a path so far.
    std::uint64_t BytesServed(const std::string& path) const;
    /// The file stays in the list but is not served (404).
    void SetMissing(const std::string& path, bool missing = true);
    /// Serves the list without its byte-order mark.
    void SetListWithoutByteOrderMark(bool without = true);
    /// Serves this text as the list instead of the built one (empty: the built one).
    void SetListText(std::string text);
    /// Each answer waits this long first (to catch a client mid-pass).
    void SetDelayMilliseconds(int milliseconds);

    /// The list as served (with the byte-order mark unless switched off).
    std::string ListText() const;
    /// The listed MD5 digest of a file.
    std::string DigestOf(const std::string& path) const;
    /// Requests of a path so far ("version.txt" for the list).
    int RequestCount(const std::string& path) const;

    /// Loads every file under a folder (such as a packed platform folder), keeping its
    /// "version.txt" version when there is one, one above it when a file differs from that
    /// list. False when the folder cannot be read.
    [[nodiscard]] bool LoadFolder(const std::string& folder);

private:
    struct File {
        std::string Content;
        std::string Digest;
        bool WrongDigest = false;
        bool Missing = false;
        bool Endless = false;
        int FailuresLeft = 0;
    };

    std::string platform_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex mutex_;
    int version_ = 1;
    std::map<std::string, File> files_;
    std::map<std::string, int> requests_;
    std::map<std::string, std::shared_ptr<std::atomic<std::uint64_t>>> served_;
    bool withoutBom_ = false;
    std::string listText_;
    std::atomic<int> delayMs_{0};
};

}  // namespace dova
