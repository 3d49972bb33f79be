#pragma once

#include <optional>
#include <vector>

#include "core/DateTime.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace dova {

class SkeletonAnimation;
class Text;
class UICompetitionWaitingInfo;
class UIMahjongList;

/// The room banner of a competition table: game name, base score, tiles left, the hand count of
/// the round, one line on the round's format and the player's rank; it announces the format on
/// a large board, plays the start animation once before the competition's first hand and, while
/// the table waits for the competition to begin (state 0), shows the waiting room. It starts
/// itself on its first frame at a competition table and follows "board.state" while active.
class UICompetitionRoomInfo : public Component {
public:
    ComponentRef<Text> Rank;
    ComponentRef<Text> Eliminate;
    ComponentRef<Text> CompetitionInfo;
    /// The exchange-of-three board: its rule name, or the player's exchanged tiles.
    NodeHandle XLInfo;
    ComponentRef<Text> XLRuleName;
    ComponentRef<UIMahjongList> XLChangeCards;
    ComponentRef<Text> MahjongCount;
    ComponentRef<Text> GameType;
    ComponentRef<Text> BaseScore;
    ComponentRef<Text> MatchName;
    ComponentRef<Text> MatchNameTitle;
    NodeHandle InfoBoard;
    ComponentRef<UICompetitionWaitingInfo> WaitingInfo;
    ComponentRef<Text> MainInfoText;
    ComponentRef<Text> InfoText;
    ComponentRef<SkeletonAnimation> StartAni;
    NodeHandle RankButton;
    NodeHandle RoomInfoContainer;

    void InitUI();
    void SetXLInfo(int state);
    static void OnClickRank();

    [[nodiscard]] const std::optional<DateTime>& startTime() const { return startTime_; }
    void SetStartTime(std::optional<DateTime> value) { startTime_ = value; }
    [[nodiscard]] int signUpCount() const { return signUpCount_; }
    void SetSignUpCount(int value) { signUpCount_ = value; }
    [[nodiscard]] bool Played() const { return played_; }
    /// The exchanged tiles last shown (empty while the rule name shows).
    [[nodiscard]] const std::vector<int>& ChangeCards() const { return changeCards_; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update(const FrameTime& time) override;

private:
    Task Refresh(int state);
    void ShowFormatBoard(bool finalTable, int round);
    void SetRankLine(int rank);

    std::optional<DateTime> startTime_;
    int signUpCount_ = 0;
    bool played_ = false;
    bool started_ = false;
    int lastState_ = -1;
    std::vector<int> changeCards_;
};

}  // namespace dova
