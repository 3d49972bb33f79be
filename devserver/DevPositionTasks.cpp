/*
 * Shares out limited reward pools: when a hand ends in a gold or hunt room, the store's players at
 * the table are entered as winners until the pool's count reaches its value. Pools are loaded from
 * the environment on first use and then live in pools_ under mutex_, so counts and winners last
 * only as long as this object. HandFinished and TablesChanged change a pool under the lock, copy
 * it, and push the copy to the sessions once the lock is released.
 */
#include "devserver/DevPositionTasks.h"

#include <chrono>

#include "core/JsonUtil.h"
#include "devserver/DevServer.h"
#include "json/JsonLite.h"

namespace dova {

// Assign a replacement clock before other threads use the object: no lock guards the assignment.
DevPositionTasks::DevPositionTasks(DevServer& server) : server_(server) {
    NowMs = [] {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    };
}

// KeyOf("xzdd", 2, 3) gives "xzdd_gold_3", and type 5 gives "xzdd_hunt_3". For other types the
// empty key makes HandFinished and TablesChanged return before they touch pools_.
std::string DevPositionTasks::KeyOf(const std::string& game, int roomType, int configId) {
    if (roomType != 2 && roomType != 5) return {};
    return game + (roomType == 2 ? "_gold_" : "_hunt_") + std::to_string(configId);
}

// Needs mutex_ held. A missing or unsuitable task is stored as null too, so the environment is
// read once per key and later changes to it are not picked up. The reference stays valid as other
// keys are added, because std::map does not move its elements.
JsonObjectPtr& DevPositionTasks::PoolLocked(const std::string& key) {
    auto found = pools_.find(key);
    if (found != pools_.end()) return found->second;
    JsonObjectPtr pool;
    // Only a running task with a pool to share out is kept.
    if (auto record = JsonUtil::GetJsonObject(Value(server_.Env()), "positionTask." + key);
        record && JsonUtil::GetInt(Value(record), "isOpen") == 2 && record->Contains("task") &&
        JsonUtil::GetLong(Value(record), "value") > 0)
        pool = JsonUtil::Copy(record);
    return pools_[key] = pool;
}

// Returns true only on the call that sets "double" to 1, so the start is pushed once. No timer
// runs this: after doubleTime the change waits for the next finished hand or table change.
bool DevPositionTasks::StartDoublingLocked(const JsonObjectPtr& pool) {
    if (JsonUtil::GetInt(Value(pool), "double") == 1) return false;
    const std::int64_t at = JsonUtil::GetLong(Value(pool), "doubleTime");
    if (at <= 0 || NowMs() < at) return false;
    pool->Set("double", 1);
    return true;
}

void DevPositionTasks::HandFinished(const std::string& game, int roomType, int configId,
                                    const std::vector<int>& uids) {
    const std::string key = KeyOf(game, roomType, configId);
    if (key.empty()) return;
    JsonObjectPtr changed;
    {
        // The Players() calls below take the database lock while mutex_ is held, so calling this
        // from inside DevPlayers::Transaction would reverse the order and could deadlock.
        std::lock_guard lock(mutex_);
        JsonObjectPtr& pool = PoolLocked(key);
        if (!pool) return;
        // Comes before the shares so that this hand's winners already carry the new "double";
        // moved also gets the change pushed when nobody wins a share.
        bool moved = StartDoublingLocked(pool);
        auto winners = JsonUtil::GetArray(Value(pool), "playerRewardValue");
        if (!winners) {
            winners = JsonArray::Create();
            pool->Set("playerRewardValue", winners);
        }
        std::int64_t count = JsonUtil::GetLong(Value(pool), "count");
        const std::int64_t value = JsonUtil::GetLong(Value(pool), "value");
        for (int uid : uids) {
            // With value 100 and count 99, the first known player in uids gets the last share and
            // the next one gets none.
            if (count >= value) break;
            if (!server_.Players().Exists(uid)) continue;  // robots and table-only guests
            auto winner = JsonObject::Create();
            winner->Set("time", NowMs());
            winner->Set("uid", uid);
            std::string name =
                JsonUtil::GetString(Value(server_.Players().PlayerInfo(uid)), "social.nickname").value_or("");
            winner->Set("nickname", name.empty() ? "玩家" + std::to_string(uid) : name);
            winner->Set("double", JsonUtil::GetInt(Value(pool), "double"));
            winners->Add(Value(winner));
            ++count;
            moved = true;
        }
        pool->Set("count", count);
        if (moved) changed = JsonUtil::Copy(pool);
    }
    if (changed) Push(key, changed);
}

void DevPositionTasks::TablesChanged(const std::string& game, int roomType, int configId) {
    const std::string key = KeyOf(game, roomType, configId);
    if (key.empty()) return;
    JsonObjectPtr changed;
    {
        std::lock_guard lock(mutex_);
        JsonObjectPtr& pool = PoolLocked(key);
        if (pool && StartDoublingLocked(pool)) changed = JsonUtil::Copy(pool);
    }
    if (changed) Push(key, changed);
}

JsonObjectPtr DevPositionTasks::Record(const std::string& key) {
    std::lock_guard lock(mutex_);
    JsonObjectPtr& pool = PoolLocked(key);
    return pool ? JsonUtil::Copy(pool) : nullptr;
}

JsonArrayPtr DevPositionTasks::Commands(const std::string& key, const JsonObjectPtr& record) {
    auto data = JsonObject::Create();
    data->Set("positionTask." + key, record);
    auto env = JsonUtil::CreateDic("env");
    JsonUtil::AddDicValue(env, "data", Value(JsonLite::SerializeObject(Value(data))));
    auto args = JsonObject::Create();
    args->Set("key", "positionTask." + key);
    auto call = JsonUtil::CreateDic("call");
    JsonUtil::AddDicValue(call, "key", Value(std::string("positionTask_changed")));
    JsonUtil::AddDicValue(call, "args", Value(JsonLite::SerializeObject(Value(args))));
    // The "env" command stands before the "call", so a client running them in order has the new
    // record when it is told of the change.
    return JsonArray::Create({Value(env), Value(call)});
}

void DevPositionTasks::Push(const std::string& key, const JsonObjectPtr& record) {
    server_.PushCommandsToAll(Commands(key, record));
}

}  // namespace dova
