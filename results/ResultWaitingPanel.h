#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "json/JsonValue.h"

namespace dova {

class FieldVisitor;
class Text;
class UIImage;

/// The waiting panel of the XueLiu and TuiDaoHu gold result windows: the viewer's picture,
/// name, room level, chip total, win or loss image, win streak with stars, the win-streak award
/// row and the hand's gain or loss. Each window holds one and lists its fields.
class ResultWaitingPanel {
public:
    NodeHandle ButtonsContainer;
    ComponentRef<UIImage> BoxIcon;
    NodeHandle itemsContainer;
    ComponentRef<Text> Score;
    ComponentRef<UIImage> Avatar;
    ComponentRef<Text> Name;
    ComponentRef<Text> LevelName;
    NodeHandle winStreakBG;
    NodeHandle starsContainer;
    ComponentRef<Text> winStreakText;
    std::vector<ComponentRef<UIImage>> stars = std::vector<ComponentRef<UIImage>>(5);
    ComponentRef<Text> deltaScore;
    NodeHandle GameAwardBG;
    NodeHandle GameAward;
    NodeHandle MasterScore;
    ComponentRef<Text> MasterScoreAmount;

    /// Fills the panel from the finish context (seat 0 is the viewer) and shows the buttons.
    void Fill(const Value& context);
    /// The award row: 140 high, 190 with a "masterScore" entry in the viewer's box.
    void AwardRow(const Value& context);
    void Visit(FieldVisitor& visitor);
};

}  // namespace dova
