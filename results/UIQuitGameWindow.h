#pragma once

#include <cstdint>
#include <vector>

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"

namespace dova {

class Text;

/// The XueZhan gold leave window ("QuitGameWindow"): asks to confirm the return to the lobby
/// with the chips changed back into gold, and lists what the player leaves behind (the room's
/// per-game prizes and the win-streak awards). Quit asks the server to leave the room; next looks
/// for another XueZhan gold table. A new hand at the table closes it.
class UIQuitGameWindow : public Component {
public:
    NodeHandle Template;
    NodeHandle Container;
    ComponentRef<Text> WinStreak;
    ComponentRef<Text> Info;
    NodeHandle QuitButton;
    NodeHandle NextButton;
    NodeHandle CloseButton;

    void SetWindowData(const Value& data);
    void UpdateGameRound(const Value& context);
    void SetData(const JsonArrayPtr& gamePrizes, const JsonObjectPtr& gamePrizesCount);
    void CreateWinStreakAwards(int winStreakCount);
    void OnClickQuit();
    void OnClickNext();

    [[nodiscard]] const std::vector<NodeHandle>& Rows() const { return infos_; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void InitView();
    Node* CreateRow();
    void UpdateInfo(Node& row, const Value& prize, const JsonObjectPtr& gamePrizesCount);

    std::vector<NodeHandle> infos_;
    Event<const Value&>::Id dataId_ = 0;
};

}  // namespace dova
