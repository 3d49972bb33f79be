#pragma once

#include <string>

#include "ui/UIGridItem.h"

namespace dova {

class Text;
class UIImage;

/// One row of a prize table: the rank (a picture for ranks 1 to 3), or the rank range, and its prizes.
class UIMatchAwardItem : public UIGridItem {
public:
    ComponentRef<Text> RankText;
    ComponentRef<UIImage> RankIcon;
    ComponentRef<Text> AwardText;
    std::string Atlas = "CompetitionAtlas";
    std::string IconPrefix = "RankIcon_";

    void UpdateData() override;
    void VisitFields(FieldVisitor& visitor) override;
};

/// One past edition's champion: name, avatar, place, date and field size; a tap opens that
/// edition's final ranking ("BeforeRankWindow").
class UIMatchChampionItem : public UIGridItem {
public:
    ComponentRef<Text> Nickname;
    ComponentRef<UIImage> Avatar;
    ComponentRef<Text> Location;
    ComponentRef<Text> Date;
    ComponentRef<Text> PlayerCount;

    void UpdateData() override;
    void OnClick();
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
};

/// One row of a competition ranking (also the player's own row, with `IsMyRank`): rank,
/// name, avatar, place, and award and score columns that follow the row's ranking "type"
/// (1 live, 2 competition status, 3 results).
class UIMatchRankItem : public UIGridItem {
public:
    ComponentRef<Text> RankText;
    ComponentRef<Text> Nickname;
    ComponentRef<UIImage> Avatar;
    ComponentRef<UIImage> RankIcon;
    ComponentRef<Text> AwardText;
    ComponentRef<Text> Location;
    ComponentRef<Text> Score;
    ComponentRef<UIImage> BG;
    std::string Atlas = "CompetitionAtlas";
    std::string RankTextFomat = "第{0}名";
    bool IsMyRank = false;

    void UpdateData() override;
    void VisitFields(FieldVisitor& visitor) override;
};

}  // namespace dova
