#pragma once

#include "engine/runtime/Task.h"
#include "json/JsonValue.h"
#include "results/UICompetitionResultWindowBase.h"
#include "results/UISeatResultWindow.h"

namespace dova {

/// The TuiDaoHu competition result window ("CompetitionResultWindow_dztdh"): the hand-type
/// points over the dimmed table, then the final scores with self-draw or dealt-in marks and
/// bonus-tile hits, then, once the table's game is over, the between-round panel or (final
/// table) the final award window. A bye shows no scores.
class UITDHCompetitionResultWindow : public UICompetitionResultWindowBase, public TDHSeatMarks {
public:
    ~UITDHCompetitionResultWindow() override;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnDisable() override;
    Task Stages(Value context) override;

private:
    void PointsRows(const Value& context);
    void FinalRows(const Value& context);
};

}  // namespace dova
