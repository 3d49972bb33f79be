#pragma once

#include <array>
#include <string>

#include "engine/runtime/Event.h"
#include "engine/runtime/Task.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"

namespace dova {

class Text;
class UIImage;

/// The XueLiu competition result window ("CompetitionResultWindow_xlmj"): each seat's points
/// of the hand with its hand type and competition total, then, once the table's game is over,
/// the between-round panel or (final table) the final award window. A bye shows no scores.
class UIXLCompetitionResultWindow : public Component {
public:
    ~UIXLCompetitionResultWindow() override;

    std::array<ComponentRef<UIImage>, 4> ScoreBGs;
    std::array<ComponentRef<Text>, 4> Scores;
    std::array<NodeHandle, 4> CGs;
    std::array<ComponentRef<UIImage>, 4> HuType;
    std::array<ComponentRef<Text>, 4> TotalScores;
    NodeHandle ShareButton;
    NodeHandle ReplayButton;
    std::string Atlas = "ResultAtlas";

    void SetWindowData(const Value& context);
    void SetBGState(bool state, float duration);
    void SetScoresState(bool state);
    void OnClickShare();
    void OnClickReplay();

    [[nodiscard]] bool CanClick() const { return canClick_; }
    [[nodiscard]] bool IsRoundEmpty() const { return isRoundEmpty_; }
    [[nodiscard]] bool Ended() const { return ended_; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Task Show(Value context);

    Value context_;
    bool canClick_ = false;
    bool isRoundEmpty_ = false;
    bool ended_ = false;
    Event<const Value&>::Id dataId_ = 0;
};

}  // namespace dova
