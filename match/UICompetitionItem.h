#pragma once

#include <optional>
#include <string>

#include "core/DateTime.h"
#include "engine/runtime/Event.h"
#include "ui/UIGridItem.h"

namespace dova {

class Button;
class Text;
class UIImage;

/// A cell of a competition list: title, rule set, level and corner badges, players signed up,
/// the start (day and time, then a countdown, then running or finished) and the sign-up button
/// with the entry fee. It picks the first fee the player can pay into the record's
/// "defaultCost", moves a started competition to running by itself, redraws its button on
/// "ui.update.joinButtonView", and opens the detail window (or the results ranking of a
/// finished competition) when tapped. The record is the list's own object, not a copy.
class UICompetitionItem : public UIGridItem {
public:
    ComponentRef<UIImage> Corner;
    ComponentRef<UIImage> Icon;
    ComponentRef<Text> CompetitionName;
    ComponentRef<Text> GameType;
    ComponentRef<UIImage> GameTypeBG;
    ComponentRef<Text> JoinPlayerCount;
    ComponentRef<Text> StartTime;
    ComponentRef<UIImage> ButtonView;
    ComponentRef<Text> ButtonText;
    NodeHandle TicketBG;
    ComponentRef<UIImage> TicketIcon;
    ComponentRef<Text> TicketCount;
    ComponentRef<UIImage> LevelIcon;
    std::string Atlas = "CompetitionAtlas";
    std::string ItemAtlas = "ItemAtlas";
    std::string MatchAtlas = "CompetitionAtlas";
    NodeHandle Container;
    ComponentRef<dova::Button> Button;

    std::optional<DateTime> startTime;
    std::optional<DateTime> change2CDTime;
    int status = 0;
    JsonArrayPtr corderCosts;

    void UpdateData() override;
    virtual void UpdateButtonView();
    /// Draws the start line for the server time `now` (the frame calls it with the server time).
    virtual void Countdown(const DateTime& now);
    void OnClick();
    /// Slides in (from the right, one cell after another) or out.
    void Animation(bool isShow);
    void playAnimation();
    void playHideAnimation();

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update(const FrameTime& time) override;
    /// Whether the cell follows the hall's slides.
    virtual bool Slides() const { return true; }
    void DrawButton(const char* sprite, const char* caption, bool enabled);

private:
    Event<bool>::Id playId_ = 0;
};

/// The cell of vertically laid-out competition lists: the same filling, fee choice and click,
/// its own pictures and start texts, a fee line only for a paid competition ("免费报名"
/// otherwise), and no slides.
class UICompetitionItemVertical : public UICompetitionItem {
public:
    void UpdateButtonView() override;
    void Countdown(const DateTime& now) override;

protected:
    bool Slides() const override { return false; }
};

}  // namespace dova
