#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "json/JsonValue.h"

namespace dova {

class SkeletonAnimation;
class Text;
class UIImage;
class UITextFrameAni;

/// One node of the round ladder: the player count of a round, lit once the player reached it,
/// the final node marked apart, the prize mark on rounds inside the prize zone.
class UICompetitionStep : public Component {
public:
    ComponentRef<UIImage> StepView;
    NodeHandle Effect;
    ComponentRef<Text> Info;
    std::string Atlas = "CompetitionAtlas";

    [[nodiscard]] bool IsFinalStep() const { return isFinalStep_; }
    void SetIsFinalStep(bool value);
    void SetTextState(bool active);
    void SetViewState(bool active);
    void SetAwardIconState(bool state);
    [[nodiscard]] bool Lit() const { return lit_; }

    void VisitFields(FieldVisitor& visitor) override;

private:
    bool isFinalStep_ = false;
    bool lit_ = false;
};

/// The between-round panel of a competition table ("CompetitionWaitingPanel", opened by the
/// competition result windows once the player's table has finished its part of the round, with
/// {"data": the player's seat of the finish context, "isRoundEmpty"}): competition name, total
/// score, the round ladder with a progress bar, the rank among the round's players, the tables
/// still playing and the promotion status. It follows the stored ranking updates of its own
/// competition that are newer than what it shows, counts down to the next round once promoted
/// with every table finished, and opens the final award window once after a final elimination.
class UICompetitionWaitingPanel : public Component {
public:
    NodeHandle Container;
    ComponentRef<Text> Title;
    ComponentRef<SkeletonAnimation> WaitingState;
    ComponentRef<Text> Score;
    ComponentRef<Text> PlayerRemain;
    ComponentRef<Text> PlayerCount;
    NodeHandle InfoBG;
    NodeHandle ReturnButton;
    NodeHandle RankButton;
    NodeHandle StepTemplate;
    NodeHandle StepsContainer;
    int MaxPositinX = 800;
    std::string Atlas = "CompetitionAtlas";
    ComponentRef<UIImage> ProgressBarBG;
    ComponentRef<UIImage> ProgressBarFront;
    ComponentRef<UIImage> ProgressBarPoint;
    ComponentRef<UIImage> Cross;
    ComponentRef<UITextFrameAni> RestTable;

    /// Seconds from a final elimination to the award window.
    static constexpr double kAwardDelay = 5;
    /// Seconds of the countdown to the next round's matching.
    static constexpr double kNextRoundSeconds = 30;

    void SetState(bool state);
    void SetData(const JsonObjectPtr& data, bool isRoundEmpty);
    void SetState(std::vector<std::string> stateName);
    void OnClickRank();
    void OnClickReturnLobby();
    UICompetitionStep* CreateStep();

    [[nodiscard]] const std::vector<UICompetitionStep*>& Steps() const { return steps_; }
    [[nodiscard]] float ShowNodeIndex() const { return showNodeIndex_; }
    [[nodiscard]] int TotalCount() const { return totalCount_; }
    [[nodiscard]] bool Inited() const { return inited_; }
    [[nodiscard]] bool HasPop() const { return hasPop_; }
    [[nodiscard]] bool CountingDown() const { return countDown_; }
    [[nodiscard]] int LastViewState() const { return lastViewState_; }
    /// The status animations last asked for, in order.
    [[nodiscard]] const std::vector<std::string>& StateNames() const { return stateNames_; }
    /// The player's entry as the panel holds it (its "result"."matchInfos" updated).
    [[nodiscard]] const JsonObjectPtr& Data() const { return data_; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update(const FrameTime& time) override;

private:
    JsonObjectPtr MatchInfos() const;
    void UpdateMatchInfo();
    void CheckUpdate();
    void UpdateView();
    void SetRestTable();
    void SetRemain();
    std::vector<std::string> PromotedStates() const;
    void MoveBar(float fraction, std::function<void()> arrived);
    void LightNext();
    void PopRankAwardWindow();
    Task RunStates(std::vector<std::string> names);
    Task PopAward();
    void ClearSteps();

    JsonObjectPtr data_;
    std::vector<UICompetitionStep*> steps_;
    std::vector<std::string> stateNames_;
    float showNodeIndex_ = 0;
    int totalCount_ = 0;
    int lastViewState_ = 0;
    int maxShowNodeCount_ = 4;
    bool isRoundEmpty_ = false;
    bool inited_ = false;
    bool countDown_ = false;
    double countdownLeft_ = 0;
    bool hasPop_ = false;
    Event<const Value&>::Id dataId_ = 0;
    Event<>::Id hideId_ = 0;
};

}  // namespace dova
