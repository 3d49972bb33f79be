#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace dova {

class Text;
class UIImage;

/// One view of the player's level badge: level icon and background from "NewLobbyAtlas", the
/// level name in the level's colour, and the star slots (the children of `LevelStars`, in order;
/// each slot shows its own empty star and lights its first child).
class UILevelInfo : public Component {
public:
    ComponentRef<UIImage> Icon;
    ComponentRef<UIImage> Bg;
    ComponentRef<Text> Name;
    NodeHandle LevelStars;

    void SetInfo(int level, const std::string& name, int totalStar, int curStar);

    void VisitFields(FieldVisitor& visitor) override;
};

/// The level badge of the lobby: `Level1` for levels 1 to 3, `Level2` above, redrawn from
/// "user.levels" whenever its level or stars change while the badge is active.
class LobbyUserLevelInfo : public Component {
public:
    ~LobbyUserLevelInfo() override;
    ComponentRef<UILevelInfo> Level1;
    ComponentRef<UILevelInfo> Level2;

    void UpdateInfo();

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace dova
