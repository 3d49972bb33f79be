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

/// The TuiDaoHu competition result window ("CompetitionResultWindow_dztdh"): the hand-type
/// points over the dimmed table, then the final scores with self-draw or dealt-in marks and
/// bonus-tile hits, then, once the table's game is over, the between-round panel or (final
/// table) the final award window. A bye shows no scores.
class UITDHCompetitionResultWindow : public Component {
public:
    ~UITDHCompetitionResultWindow() override;

    std::array<ComponentRef<UIImage>, 4> ScoreBGs;
    std::array<ComponentRef<Text>, 4> Scores;
    std::array<NodeHandle, 4> CGs;
    std::array<ComponentRef<UIImage>, 4> HuInfo;
    std::array<ComponentRef<UIImage>, 4> MaIcons;
    std::array<ComponentRef<Text>, 4> MaCounts;
    NodeHandle ShareButton;
    NodeHandle ReplayButton;
    std::string Atlas = "ResultAtlas";

    void SetWindowData(const Value& context);
    void SetBGState(bool state, float duration);
    void SetScoresState(bool state);
    void SetIconsState(bool state);
    void SetCountsState(bool state);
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
    void PointsRows(const Value& context);
    void FinalRows(const Value& context);

    Value context_;
    bool canClick_ = false;
    bool isRoundEmpty_ = false;
    bool ended_ = false;
    Event<const Value&>::Id dataId_ = 0;
};

}  // namespace dova
