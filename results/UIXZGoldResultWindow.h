#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/runtime/Event.h"
#include "engine/runtime/Task.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"
#include "results/ResultFrame.h"

namespace dova {

class Text;
class UIImage;

/// The XueZhan gold result window ("GoldResultWindow_xzdd"): plays the end of the hand in
/// stages from the finish context (drawn hand or cleared points, tax refunds, the check of ready
/// hands, the seat scores), then shows the viewer's information board. Its buttons stay inert
/// until the stages end; change table is locked from a tap until the match answer or a time-out;
/// the count-down to the room's time limit leaves the room by itself.
class UIXZGoldResultWindow : public Component {
public:
    UIXZGoldResultWindow();
    ~UIXZGoldResultWindow() override;

    NodeHandle Mask;
    NodeHandle CenterContainer;
    ComponentRef<Text> Title;
    NodeHandle ScoreContainer;
    std::array<ComponentRef<UIImage>, 4> ScoreBGs;
    std::array<ComponentRef<Text>, 4> Scores;
    std::array<ComponentRef<UIImage>, 4> HuType;
    std::array<ComponentRef<UIImage>, 4> HuOrder;
    std::array<ComponentRef<UIImage>, 4> WinType;
    NodeHandle InfoContainer;
    ComponentRef<Text> CardTypeText;
    ComponentRef<UIImage> CardTypeIcon;
    ComponentRef<Text> GenCountText;
    ComponentRef<Text> WinTypeText;
    ComponentRef<Text> CardTypeScoreText;
    ComponentRef<Text> TotalScoreText;
    ComponentRef<Text> WinStreakCountText;
    ComponentRef<Text> WinStreakAwardText;
    NodeHandle FengDingIcon;
    ComponentRef<Text> ScoreDetailStr;
    ComponentRef<Text> TimeRemain;
    NodeHandle NextButton;
    NodeHandle QRCodeNode;
    NodeHandle StreamButton;
    NodeHandle ChangeTableButton;
    NodeHandle RescueButton;
    NodeHandle ReturnButton;
    NodeHandle ShareButton;
    NodeHandle ScoreStateButton;
    /// Plays on at another table of the room (locked like change table).
    NodeHandle NextGameButton;
    std::string Atlas = "ResultAtlas";

    /// Starts the staged display from a finish context.
    void SetWindowData(const Value& context);

    void OnClickShowInfo();
    void OnClickHideInfo();
    void OnClicChangeScoreState();
    void OnClickStream(bool registerInfo);
    void OnClickChangeTable();
    void OnClickNextGame();
    void OnClickReturn();
    void OnClickRescue();
    void OnClickShare();

    [[nodiscard]] bool CanClick() const { return canClick_; }
    [[nodiscard]] const ResultFrame& Frame() const { return frame_; }
    /// True once the staged display has reached the information board.
    [[nodiscard]] bool Ended() const { return ended_; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update(const FrameTime& time) override;

private:
    Task Stages(Value context);
    void ShowBanner(const std::string& text, float width);
    void HideBanner();
    void FillRow(int i, std::int64_t score, const Value& huTypes);
    void FillFromPlayers(const Value& context);
    void FillFromCheck(const JsonArrayPtr& check);
    void ShowInfoBoard();

    ResultFrame frame_;
    Value context_;
    bool canClick_ = false;
    bool ended_ = false;
    int huangZhuang_ = 0;
    int finishedType_ = 0;
    Event<const Value&>::Id dataId_ = 0;
};

}  // namespace dova
