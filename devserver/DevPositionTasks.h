#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "json/JsonValue.h"

namespace dova {

class DevServer;

/// The stand-in's position-task pools, one per gold or hunt room with a task in the
/// environment's "positionTask" ("{game}_{gold|hunt}_{id}"): each finished hand at a table of
/// the room gives every person of the table who is a player of the store a share while the
/// pool lasts, and the doubling starts once its "doubleTime" has come (checked as tables fill
/// and empty). Every change is pushed to every session as an "env" command that sets
/// "positionTask.{key}" and a "call" of "positionTask_changed" {"key"}. Thread-safe.
class DevPositionTasks {
public:
    explicit DevPositionTasks(DevServer& server);

    /// A hand finished at a table of the room, with the uids of the people at it.
    void HandFinished(const std::string& game, int roomType, int configId, const std::vector<int>& uids);
    /// People sat down or a table went in the room.
    void TablesChanged(const std::string& game, int roomType, int configId);
    /// A copy of the record of "{game}_{gold|hunt}_{id}" now (null for none).
    [[nodiscard]] JsonObjectPtr Record(const std::string& key);
    /// The commands that bring one record to a client.
    [[nodiscard]] static JsonArrayPtr Commands(const std::string& key, const JsonObjectPtr& record);
    /// The record key of a room; empty for rooms other than gold and hunt.
    [[nodiscard]] static std::string KeyOf(const std::string& game, int roomType, int configId);

    /// Milliseconds since 1970 (the system clock unless a test sets it).
    std::function<std::int64_t()> NowMs;

private:
    // The pool of the key, read from the environment on first use; null without a task.
    JsonObjectPtr& PoolLocked(const std::string& key);
    bool StartDoublingLocked(const JsonObjectPtr& pool);
    void Push(const std::string& key, const JsonObjectPtr& record);

    DevServer& server_;
    std::mutex mutex_;
    std::map<std::string, JsonObjectPtr> pools_;
};

}  // namespace dova
