#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/runtime/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Handle.h"
#include "json/JsonValue.h"

namespace dova {

class Button;
class ChangeTableView;
class SkeletonAnimation;
class Text;
class UIEffectController;
class UIExcludeButtons;
class UIMeldButtonBoard;
class UIPlayerInfo;
class UIPromptPanel;
class UIRoomInfo;
class UITextFrameAni;

/// The root of the 2D layer over the table: it dispatches the board's events to the seat
/// panels, the meld-choice board and the excluded-suit buttons, shows the turn countdown, the
/// waiting banner and the state-driven buttons, and turns presses on its own controls (leave,
/// take-over, robots, the exchange of three) into board actions. It listens only while enabled.
class UIMahjongTable : public Component {
public:
    std::array<ComponentRef<UIPlayerInfo>, 4> Players;
    std::array<ComponentRef<UITextFrameAni>, 4> PlayerStateTexts;
    ComponentRef<UIMeldButtonBoard> ActionButtonBoard;
    ComponentRef<Text> TimeRemain;
    NodeHandle TakeOverPanel;
    ComponentRef<Button> ChangeCardsButton;
    NodeHandle WaitingSignal;
    ComponentRef<UITextFrameAni> WaitingText;
    NodeHandle Mask;
    ComponentRef<UIExcludeButtons> ExcludeButtons;
    ComponentRef<Button> ReturnButton;
    ComponentRef<Button> TakeOverButton;
    ComponentRef<Button> RobotButton;
    ComponentRef<Text> Time;
    ComponentRef<UIEffectController> EffectController;
    ComponentRef<SkeletonAnimation> ChangeCardAni;
    ComponentRef<SkeletonAnimation> GameStart;
    ComponentRef<SkeletonAnimation> XueZhanDaoDi;
    ComponentRef<UIPromptPanel> PromptPanel;
    ComponentRef<UIRoomInfo> RoomInfo;
    ComponentRef<ChangeTableView> ChangeView;
    /// The per-game prize panel: shown in gold rooms whose configuration has prizes.
    NodeHandle GameAward;
    /// The flower-pig warning over the viewer's hand and its tip.
    NodeHandle PigIcon;
    NodeHandle PigTips;

    bool HasSentCards = false;

    void InitUI();
    void SetBankTips();
    void SetCountDown(double countdown);
    void SetChangeCardButton(int state);
    void SetExcludeButton(bool state);
    /// The flower-pig warning: the icon while the viewer's hand is a flower pig in a blood-battle
    /// game he has not won, where the server allows it; the tip too when showTip is set, he may
    /// discard and more than 36 wall tiles are left.
    void SetPig(bool showTip);
    /// Whether the viewing player's three tiles of the exchange have been accepted.
    [[nodiscard]] static bool CheckSelectedChangeCards();
    static void OnClickChange();
    void OnClickLeave();
    static void OnClickAddRobot();
    static void OnClickTakeOver();
    void ShowBanner(const std::string& text, bool stop);
    void HideBanner();
    [[nodiscard]] int CardLeft() const { return cardLeft_; }
    /// The hu-order badges from a board copy's "players".
    void SetHuOrder(const Value& context);
    /// The exchange direction of a dice value: "ssz", "duijia", "nsz"; empty outside 1 to 6.
    [[nodiscard]] static std::string ChangeDirection(int dice);

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update(const FrameTime& time) override;

private:
    void InitAPI();
    void OnUpdatedPlayingState(int state);
    // Reactions to the hand's moments: banners, score changes, meld and win effects.
    Task OnDeal(Value context);
    Task OnBuhua(Value context);
    Task OnGameParticalFinished(Value context);
    Task OnScoreChanged(Value context);
    void OnUpdateScore();
    void OnMahjongAction(const Value& context);
    Task ToShowEffect(Value context);
    void OnShowShootEffect(const Value& context);
    void OnChangeCard(const Value& context);
    Task ShowChangeTypeAni(Value data);
    void OnShowHuOrder(const Value& context);
    Task PlayBanner(ComponentRef<SkeletonAnimation> banner, std::string clip);
    void RegisterReactions();
    [[nodiscard]] UIPlayerInfo* Seat(int index) const;
    int cardLeft_ = 0;
    std::vector<std::pair<Button*, std::uint64_t>> clicks_;
};

}  // namespace dova
