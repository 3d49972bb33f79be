#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Vector.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Task.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"
#include "social/RequestGuard.h"

namespace dova {

class Button;
class ScrollRect;
class Text;
class Toggle;
class UIGrid;
class UIImage;
class UIMatchInfo;

/// The competition detail window "CompetitionDetailWindow", opened with a list cell's own
/// record: title and level, three tabs (the detail sheet with the fee choice, the prizes,
/// past champions in pages of 16), and the sign-up button, which signs up with the chosen fee
/// or withdraws. What it learns (sign-up state, player count, rule, prizes) is written into that
/// shared record, and "ui.update.joinButtonView" tells the cells. The button takes a click only
/// while the competition is open (status 0 or 1), and one click at a time (until the reply or 5
/// seconds); the prize and champion waits end with the request time-out; the champion list stops
/// at 500 rows. A share carries the download link only when one is configured.
class UICompetitionDetailWindow : public Component {
public:
    /// Action answered while the window is open: shows the tab of the index (0 detail, 1
    /// prizes, 2 champions), as a tap on it would.
    static constexpr const char* SHOW_TAB = "match.detail.tab";

    ComponentRef<Text> Title;
    ComponentRef<UIGrid> AwardGrid;
    ComponentRef<UIGrid> ChampionGrid;
    ComponentRef<UIImage> LevelIcon;
    ComponentRef<Toggle> ToggleDetail;
    ComponentRef<Toggle> ToggleAward;
    ComponentRef<Toggle> ToggleChampion;
    ComponentRef<UIMatchInfo> Detail;
    NodeHandle AwardPanel;
    NodeHandle ChampionPanel;
    NodeHandle HelpIcon;
    ComponentRef<UIImage> ButtonView;
    ComponentRef<Text> ButtonText;
    ComponentRef<dova::Button> JoinButton;
    NodeHandle RuleButton;
    NodeHandle SignUpInfoButton;
    NodeHandle ShareButton;
    NodeHandle CloseButton;
    std::string Atlas = "CompetitionAtlas";

    void SetData(const Value& data);
    void OnToggleValueChange(Toggle& t);
    void OnSelectedTicket(const JsonObjectPtr& ticket);
    void OnClickJoinMatch();
    void OnEndDrag(Vec2 position);
    void OnClickHelp();
    void OnClickRule();
    void OnClickSignUpInfo();
    void OnClickShare();

    [[nodiscard]] const JsonObjectPtr& CurData() const { return curData; }
    [[nodiscard]] const JsonObjectPtr& TicketInfo() const { return ticketInfo; }
    [[nodiscard]] bool CanClick() const { return canClick; }
    /// The share description `OnClickShare` raises.
    [[nodiscard]] JsonObjectPtr ShareContext() const;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void UpdateButtonView();
    void SetHelpIcon();
    void RequestDetail();
    Task ShowAwards();
    void RequestMatchRewardRecord(int startIndex);
    void RequestMoreChampionData();
    void RequestJoin();
    void RequestQuit();
    void ResetFlag();
    void Send(bool join);

    JsonObjectPtr curData;
    JsonObjectPtr ticketInfo;
    bool canClick = true;
    std::int32_t resetId_ = 0;
    RequestGuard _waitingResponse;
    std::uint64_t detailTicket_ = 0;
    RequestGuard _requestMatchRewardRecord;
    int _startIndex = 0;
    Event<const Value&>::Id dataId_ = 0;
    Event<const JsonObjectPtr&>::Id ticketId_ = 0;
};

}  // namespace dova
