#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "json/JsonValue.h"
#include "ui/UIGridItem.h"

namespace dova {

class Text;
class UIImage;

/// The per-seat badge of a competition result row: the competition total, and the table rank,
/// or the promotion state once the round is over (cups on the final table). While active it
/// answers the result windows' fill requests addressed to its `Index`.
class UICompetitionTotalScore : public Component {
public:
    ComponentRef<UIImage> TotalScoreBG;
    ComponentRef<UIImage> RankBG;
    ComponentRef<UIImage> TitleIcon;
    ComponentRef<Text> RankText;
    ComponentRef<Text> TotalScore;
    ComponentRef<UIImage> RankIcon;
    std::string WinScoreFont = "WinScoreFont";
    std::string LoseScoreFont = "LoseScoreFont";
    std::string WinRankFont;
    std::string LoseRankFont;
    std::string Atlas = "CompetitionAtlas";
    /// The seat this badge shows.
    int Index = 0;

    void SetData(int score, const JsonObjectPtr& matchInfo, bool isGameOver);

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// A row of a competition score ranking: rank (set apart on the player's own row), name, place
/// and score.
class UICompetitionScoreRankItem : public UIGridItem {
public:
    ComponentRef<Text> Rank;
    ComponentRef<Text> Nickname;
    ComponentRef<Text> Location;
    ComponentRef<Text> Score;
    bool IsMyRank = false;

    void UpdateData() override;
    void VisitFields(FieldVisitor& visitor) override;
};

}  // namespace dova
