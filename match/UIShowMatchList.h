#pragma once

#include <cstdint>

#include "engine/math/Vector.h"
#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "match/MatchListCache.h"

namespace dova {

class UIGrid;

/// A small competition list a screen embeds: the first configured type, refreshed on the
/// hall's timer, without buttons or slides; 15 seconds after the player last scrolled it, it
/// returns to its first record. No types configured: nothing is asked for.
class UIShowMatchList : public Component {
public:
    ComponentRef<UIGrid> MatchContainer;

    void SetData();
    void RefreshItmes();
    void GetMatchListByKey(int key);
    void CreateCompetitionList(const JsonArrayPtr& datas);
    void ScrollRectChange(Vec2 position);

    /// Id of the pending refocus on the main-thread queue, shared by every embedded list.
    static inline std::int32_t invokeId = 0;
    [[nodiscard]] int CurrentKey() const { return _currentKey; }
    [[nodiscard]] std::int32_t RefreshTimer() const { return _timer; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    MatchListCache _cache;
    int _currentKey = 0;
    std::int32_t _timer = 0;
    Event<Vec2>::Id scrollId_ = 0;
};

}  // namespace dova
