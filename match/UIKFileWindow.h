#pragma once

#include <array>
#include <string>

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"

namespace dova {

class BagItem;
class Text;
class UIEntityItem;
class UIEntityWindow;
class UIGrid;
class UIImage;
class UILoopText;
class UILuckCardInfo;
class UIMatchResultItem;
class UIWiggle;

/// The prize panel of the archive: the first four card prizes as item cells (the others
/// hidden) and the first eight goods prizes.
class UIKResultInfo : public Component {
public:
    std::array<ComponentRef<BagItem>, 4> CardItems;
    std::array<ComponentRef<UIEntityItem>, 8> Items;

    void SetData(const JsonObjectPtr& prizes);
    void VisitFields(FieldVisitor& visitor) override;
};

/// One count of the competition panel: "99+" from 100 on; 0 shows the closed background and
/// no badge.
class UIKFileMatchResultItem : public Component {
public:
    ComponentRef<UIImage> BG;
    ComponentRef<UIImage> NumBG;
    ComponentRef<Text> Num;

    void SetData(int n);
    void VisitFields(FieldVisitor& visitor) override;
};

/// The competition panel of the archive: three pinned results (following "Kfile.updateCupInfo"
/// while active), three rows of eight counts, the more button and the new mark.
class UIKFileMatchInfo : public Component {
public:
    std::array<ComponentRef<UIMatchResultItem>, 3> Items;
    std::array<ComponentRef<UIKFileMatchResultItem>, 8> ChampionMatch;
    std::array<ComponentRef<UIKFileMatchResultItem>, 8> FinalsMatch;
    std::array<ComponentRef<UIKFileMatchResultItem>, 8> RewardMatch;
    NodeHandle MoreButton;
    NodeHandle NewIcon;

    void SetMatchInfo(const JsonObjectPtr& summary);
    void UpdateCupInfo(const Value& pinned);
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// "KFileWindow", the player archive, filled once from the "lobby.item.kRecord" reply: who the
/// player is, the honour level, the encouragement line, the luck-card, prize and competition
/// panels. Its buttons lead to the referral window, the cup pinning window, the share cards
/// and the help windows; the referral icon wiggles on each local day until pressed that day.
class UIKFileWindow : public Component {
public:
    ComponentRef<UIImage> Avatar;
    ComponentRef<Text> Name;
    ComponentRef<Text> UID;
    ComponentRef<Text> Time;
    ComponentRef<UIWiggle> SpokesManIcon;
    ComponentRef<Text> Date;
    ComponentRef<Text> Number;
    ComponentRef<Text> LevelName;
    ComponentRef<Text> Count;
    ComponentRef<UILoopText> Info;
    ComponentRef<UIEntityWindow> PopWindow;
    ComponentRef<UILuckCardInfo> LuckCardInfo;
    ComponentRef<UIKResultInfo> KResultInfo;
    ComponentRef<UIKFileMatchInfo> MatchInfo;
    NodeHandle SpokespersonButton;
    NodeHandle MoreButton;
    NodeHandle ShareButton;
    NodeHandle HelpButton;
    NodeHandle LevelNameHelpButton;
    NodeHandle ClosePopButton;
    NodeHandle CloseButton;

    void OnSetWindowData(const Value& windowData);
    void SetUserInfo();
    void SetAnimationState(bool state);
    void OnPopWindow(const Value& prize);
    void OnClickSpokesperson();
    void OnClickMore();
    void OnClickShare();
    void OnClickHelp();
    void OnClickLevelNameHelp();
    void ClosePop();
    [[nodiscard]] const JsonObjectPtr& Data() const noexcept { return data; }

    /// Today's local date as the stored preference holds it ("yyyy-MM-dd").
    [[nodiscard]] static std::string LocalDate();

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    JsonObjectPtr data;
    Event<const Value&>::Id dataId_ = 0;
};

/// "KFileLevelHelpWindow": how many players hold the honour level, and its history list.
class UIKFileLevelHelpWindow : public Component {
public:
    ComponentRef<Text> Info;
    ComponentRef<UIGrid> List;
    NodeHandle CloseButton;

    void SetData(const Value& windowData);
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Event<const Value&>::Id dataId_ = 0;
};

/// "KFileHelpWindow": the archive's help page; its content is the template's, it only closes.
class UIKFileHelpWindow : public Component {
public:
    NodeHandle CloseButton;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
};

}  // namespace dova
