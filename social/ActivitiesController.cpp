/*
 * Fetches the activity list with a version check against the cached reply, then publishes it. A
 * request event leads to Fetch, whose reply handler picks either the new reply or the cached copy,
 * writes it back to the cache, stores the list and raises the result event. The identity from the
 * request travels through to that event, so a listener can tell which request was answered.
 */
#include "social/ActivitiesController.h"

#include "core/Cache.h"
#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/runtime/Log.h"
#include "net/CommandController.h"
#include "net/NetworkSeam.h"

namespace dova {

ActivitiesController::ActivitiesController() {
    Store::Root().Register(this, GET_ACTIVITIES, [this](Store*, ObserverCallbackEventArgs& e) {
        OnGetActivities(e.Context);
    });
}

void ActivitiesController::ShowActivities() { Do(SHOW_ACTIVITIES); }

void ActivitiesController::OnGetActivities(const Value& context) {
    const std::int32_t identity = JsonUtil::GetInt(context, "identity", 0);
    JsonObjectPtr cached = Cache::GetJsonObject(ROUTE);
    // With nothing cached the version sent is 0.
    Fetch(identity, cached ? JsonUtil::GetInt(Value(cached), "ver", 0) : 0, false);
}

void ActivitiesController::Fetch(std::int32_t identity, std::int32_t ver, bool retried) {
    auto message = JsonObject::Create();
    message->Set("ver", ver);
    NetworkSeam::Request(ROUTE, message, [this, identity, retried](const JsonObjectPtr& reply) {
        const bool current = JsonUtil::CacheOk(reply);
        if (!JsonUtil::Ok(reply) && !current) {
            // A failed reply still has its commands run, but the cache and the stored list stay as
            // they were and no result event is raised.
            CommandController::ProcessMessage(reply);
            return;
        }
        JsonObjectPtr inUse = reply;
        if (current) {
            JsonObjectPtr cached = Cache::GetJsonObject(ROUTE);
            if (!cached) {
                CommandController::ProcessMessage(reply);
                // The flag limits this to one repeat; a second such reply ends with a warning
                // instead of looping.
                if (retried) {
                    Log::Warning("activities: the server calls a missing copy current");
                    return;
                }
                Fetch(identity, 0, true);
                return;
            }
            // The cached copy takes over the reply's version, so the next request sends that one.
            if (reply->Contains("ver")) cached->Set("ver", reply->Get("ver"));
            inUse = cached;
        }
        Cache::SetJsonObject(ROUTE, inUse);
        JsonArrayPtr activities = JsonUtil::GetArray(Value(inUse), "activities");
        // Listeners get an empty array rather than null when the reply carries no list.
        if (!activities) activities = JsonArray::Create();
        // Stored before the event is raised, so a handler that reads the store already finds the
        // new list.
        Store::Root().Set("activity.activities", Value(activities));
        auto done = JsonObject::Create();
        done->Set("identity", identity);
        done->Set("activities", activities);
        Do(GOT_ACTIVITIES, Value(done));
        // Only the commands that came now: a cached copy's commands ran when they came.
        CommandController::ProcessMessage(reply);
    });
}

}  // namespace dova
