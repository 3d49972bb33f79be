#pragma once

#include <array>

#include "engine/runtime/Task.h"
#include "json/JsonValue.h"
#include "results/UICompetitionResultWindowBase.h"

namespace dova {

class Text;
class UIImage;

/// The XueLiu competition result window ("CompetitionResultWindow_xlmj"): each seat's points
/// of the hand with its hand type and competition total, then, once the table's game is over,
/// the between-round panel or (final table) the final award window. A bye shows no scores.
class UIXLCompetitionResultWindow : public UICompetitionResultWindowBase {
public:
    ~UIXLCompetitionResultWindow() override;

    std::array<ComponentRef<UIImage>, 4> HuType;
    std::array<ComponentRef<Text>, 4> TotalScores;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnDisable() override;
    Task Stages(Value context) override;
};

}  // namespace dova
