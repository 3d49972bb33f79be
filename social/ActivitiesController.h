#pragma once

#include "core/SingletonStore.h"
#include "json/JsonValue.h"

namespace dova {

/// The server's activities: "activity.get.activities" asks "lobby.handler.getActivities" with
/// the version of the last reply kept in the file cache; a 200 replaces the cache, a 201 reuses
/// it. Either way "activity.activities" gets the list and "activity.got.activities" is raised.
/// The commands that run are those of the reply itself: a 201 never re-runs the cached
/// commands, and a 201 with nothing cached asks once more without a version. Main thread only.
class ActivitiesController : public SingletonStore<ActivitiesController> {
public:
    static constexpr const char* GET_ACTIVITIES = "activity.get.activities";
    static constexpr const char* GOT_ACTIVITIES = "activity.got.activities";
    static constexpr const char* SHOW_ACTIVITIES = "activity.show.activities";
    /// The cache key of the last reply: the route.
    static constexpr const char* ROUTE = "lobby.handler.getActivities";

    void ShowActivities();

private:
    friend class SingletonStore<ActivitiesController>;
    ActivitiesController();
    void OnGetActivities(const Value& context);
    void Fetch(std::int32_t identity, std::int32_t ver, bool retried);
};

}  // namespace dova
