#pragma once

#include <cstdint>

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"
#include "ui/UIGridItem.h"

namespace dova {

class Text;
class Toggle;
class UIGrid;
class UIImage;
class UIWiggle;

/// "SpokespersonWiindow", the referral programme, drawn from the "lobby.item.kSpokesMan" reply:
/// today's referred players, yesterday's with the claim of the luck cards they earned, and the
/// boosting players. A claim replaces the data and redraws the chosen tab; opening the
/// referred-players list clears the new marks first. Replies other than 200 change nothing.
class UISpokespersonWiindow : public Component {
public:
    ComponentRef<Toggle> Today;
    ComponentRef<Toggle> CanGet;
    ComponentRef<Toggle> HelpInfo;
    NodeHandle LuckCardInfo;
    ComponentRef<Text> CanGetInfo;
    ComponentRef<UIGrid> ItemList;
    ComponentRef<UIGrid> BoostItemList;
    ComponentRef<Text> LuckCardCanGetNum;
    ComponentRef<Text> HistoryLuckCardNum;
    ComponentRef<Text> SubPlayersCount;
    NodeHandle NewPlayerIcon;
    ComponentRef<Text> NewPlayerCount;
    ComponentRef<UIImage> GetButton;
    ComponentRef<UIImage> ShareButton;
    ComponentRef<UIImage> LuckCardIcon;
    /// The animated luck card shown while a claim is possible.
    NodeHandle LuckCardAni;
    NodeHandle NewPlayerButton;
    NodeHandle HelpButton;
    NodeHandle CloseButton;

    void SetData(const Value& windowData);
    void UpdateView();
    void OnClickToggle(Toggle* toggle);
    void OnClickGetLuckCard();
    void OnClickNewPlayer();
    void OnClickShare();
    void OnClickHelp();
    [[nodiscard]] const JsonObjectPtr& Data() const noexcept { return data; }
    [[nodiscard]] Toggle* CurrentToggle() const noexcept { return currentToggle; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    JsonObjectPtr data;
    Toggle* currentToggle = nullptr;
    Event<const Value&>::Id dataId_ = 0;
};

/// The referral entry shown with the share panel: it appears for the lobby share only, its
/// prompt only while neither the archive nor the referral window is open; it wiggles while
/// its badge value is above 0 and shows the red dot at 2. A click opens the referral window
/// (after the window record and the red-dot clear).
class UIKSpokespersonOnShare : public Component {
public:
    ComponentRef<UIWiggle> Icon;
    NodeHandle RedPointIcon;
    ComponentRef<Text> KText;
    std::string Key = "kSpokesMan";
    bool test = false;

    void UpdateCallback(const Value& value);
    void OnShowShare(const Value& description);
    void OnClickKSpokersperson();
    void SetAnimationState(bool state);
    static void OpenWindowsRecords(const std::string& key);
    [[nodiscard]] std::int64_t RedValue() const noexcept { return redValue; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update(const FrameTime& time) override;

private:
    std::int64_t redValue = 0;
};

/// One task of a referred player: its description and picture, and the reward with its amount.
class UIKfileTaskItem : public UIGridItem {
public:
    ComponentRef<Text> TaskDesc;
    ComponentRef<UIImage> Icon;
    ComponentRef<Text> AwardAmount;
    ComponentRef<UIImage> AwardIcon;
    std::string Atlas = "ItemAtlas";

    void UpdateData() override;
    void VisitFields(FieldVisitor& visitor) override;
};

}  // namespace dova
