#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

namespace dova {

class Text;
class UIImage;

/// The lobby screen, root view of the scene "CardLobby": the avatar, the clock with the date
/// and its festival, the location and the battery gauge, and the dispatch of the lobby icons
/// (`OnIconClicked`) to windows, the room lists, the player archive and quick start. Without a
/// logged-in player it sends the client to the login scene. The clock is refreshed at once,
/// at the next whole minute and every 10 seconds after that, while the screen lives.
class UILobby : public Component {
public:
    static constexpr const char* QUICK_ROUTE = "lobby.game.quickGoldRoom";
    static constexpr const char* WEEKLY_CARD_ROUTE = "lobby.item.getWeeklyCardInfo";
    static constexpr const char* KFILE_ROUTE = "lobby.item.kRecord";

    ComponentRef<UIImage> Portrait;
    ComponentRef<Text> TxtDate;
    ComponentRef<Text> TxtTime;
    ComponentRef<Text> TxtLocaltion;
    ComponentRef<Text> TxtFestival;
    NodeHandle LocaltionIcon;
    ComponentRef<UIImage> ImgBatteryLevel;

    void OnIconClicked(const std::string& type);
    void RefreshDate();

    /// True while a player-archive request is pending.
    [[nodiscard]] bool ArchivePending() const { return hasRequsetKFile; }
    /// Seconds until the second refresh of a clock entered at that second of the minute.
    [[nodiscard]] static int FirstRefreshDelay(int second) { return 60 - second; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void QuickStart();
    void OpenWindow(const std::string& name, const Value& data);

    bool hasRequsetKFile = false;
    std::int32_t firstTimer_ = 0;
    std::int32_t repeatTimer_ = 0;
};

/// A lobby icon: a press calls `UILobby::OnIconClicked` of the lobby above it with `Type`.
class UILobbyIcon : public Component {
public:
    std::string Type;
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
};

}  // namespace dova
