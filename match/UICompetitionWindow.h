#pragma once

#include <vector>

#include "engine/runtime/Event.h"
#include "engine/runtime/Task.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"
#include "match/MatchListCache.h"

namespace dova {

class ScrollRect;
class Text;
class UIGrid;
class UISelectCompetitionListButton;

/// The competition hall "CompetitionWindow": a button per competition type on the left and the
/// list of the chosen type, asked for at once and then every refresh period with the type's
/// cache token (a reply without a token re-shows the held list, so the detail window's changes
/// reach the cells). Switching type empties the list and slides the new one in; replies of a
/// type no longer shown are kept, not drawn. No types configured means no buttons and no timer.
class UICompetitionWindow : public Component {
public:
    NodeHandle TypeButtonTemplate;
    NodeHandle ButtonContainer;
    ComponentRef<UIGrid> MatchContainer;
    ComponentRef<ScrollRect> Scroll;
    NodeHandle ButtonsBG;
    NodeHandle ReturnButtonsBG;
    NodeHandle ReturnButton;

    /// Raised by `PlayAnimation`: true slides the cells in, false out.
    static inline Event<bool> OnPlay;

    void SetData(const Value& obj);
    void OnClickButton(int key);
    void RefreshItmes();
    void CreateButton(const JsonObjectPtr& data);
    void CreateCompetitionList(const JsonArrayPtr& datas);
    void ShowWindowAnimation();
    void ToHideCompetitionWindow();
    void PlayAnimation(bool isShow);

    [[nodiscard]] int CurrentKey() const { return _currentKey; }
    [[nodiscard]] const std::vector<UISelectCompetitionListButton*>& Buttons() const { return _buttons; }
    /// The id of the refresh timer on the main-thread queue (0: none).
    [[nodiscard]] std::int32_t RefreshTimer() const { return _timer; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Task ActiveScroll();
    Task close();
    void StopTimer();

    MatchListCache _cache;
    std::vector<UISelectCompetitionListButton*> _buttons;
    bool playAnimation = true;
    TaskHandle invokeMethod;
    int _currentKey = 0;
    std::int32_t _timer = 0;
    Event<const Value&>::Id dataId_ = 0;
    Event<int>::Id clickId_ = 0;
};

/// One competition-type button of the hall: its labels show the type's name, and a click
/// raises `OnClickButton` with the type (nothing for type 0 or none).
class UISelectCompetitionListButton : public Component {
public:
    /// Every label of the button (its normal and its selected look) lies under this node.
    NodeHandle ButonText;
    /// Shown while the button's type is the one the hall shows.
    NodeHandle Selected;
    static inline Event<int> OnClickButton;
    int Key = 0;

    void SetData(const JsonObjectPtr& data);
    void OnClick();
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;

private:
    JsonObjectPtr _data;
};

}  // namespace dova
