#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "json/JsonValue.h"

namespace dova {

/// One log line uploaded to the stand-in's remote log service.
struct LogUpload {
    /// The log store named in the path ("/logstores/{store}/track").
    std::string Store;
    /// The query fields in the order they came, decoded (all values are text).
    JsonObjectPtr Fields;
};

/// Collects the remote log uploads the stand-in gate receives, the newest `kCapacity` of
/// them. Thread-safe.
class DevLogSink {
public:
    static constexpr std::size_t kCapacity = 1000;

    void Add(LogUpload upload);
    std::vector<LogUpload> Uploads() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::deque<LogUpload> uploads_;
};

}  // namespace dova
