#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"

namespace dova {

class Text;
class UIGrid;

/// The challenge window ("TaskWindow"): asks for the list itself, shows it in a grid of
/// `TaskItem` rows with a rotating slogan and tip, and closes the way it came ("cardlobby" from
/// the side, "gametable" from the top). Each window data asks again; a failed reply still shows
/// the panel, empty.
class UITaskWindow : public Component {
public:
    ComponentRef<Text> Title;
    ComponentRef<UIGrid> Grid;
    NodeHandle TaskGo;
    NodeHandle HorizontalClose;
    NodeHandle VerticalClose;
    NodeHandle Bottom;
    ComponentRef<Text> BottomText;
    NodeHandle Mask;

    static constexpr const char* kListRoute = "lobby.challenge.getList";
    /// Store action that shows a list reply given as its context.
    static constexpr const char* kGotList = "challenge.gotList";

    void SetData(const Value& scene);
    void RequestList();
    void SetInfo(const JsonObjectPtr& response);
    void TitleMove();
    void BottomMove();
    void OnHorizontalClose();
    void OnVerticalClose();
    void OnMaskClose();
    [[nodiscard]] bool IsShow() const noexcept { return isShow; }
    [[nodiscard]] const std::string& CurScene() const noexcept { return curScene; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowAnimation();
    void StopTimers();
    void Hide();

    std::string curScene;
    JsonArrayPtr curTitleArry;
    int titleIndex = 0;
    JsonArrayPtr tipsArry;
    int bottomIndex = 0;
    bool isShow = false;
    std::int32_t titleTimer_ = 0;
    std::int32_t tipTimer_ = 0;
    std::uint64_t requestGeneration_ = 0;
    Event<const Value&>::Id dataId_ = 0;
};

}  // namespace dova
