#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Handle.h"
#include "rules/Card.h"

namespace dova {

class Text;
class UIImage;
class UIMahjong;

/// The exchange board of the XueLiu and XueZhan rule sets: it names the exchange of three
/// until it is done, then shows its direction and the three tiles the viewing player received.
class UIRoomInfoBoard_XLMJ : public Component {
public:
    ComponentRef<UIImage> ChangeType;
    std::array<ComponentRef<UIMahjong>, 3> Mahjongs;
    ComponentRef<Text> RuleName;
    NodeHandle MahjongsContainer;

    void SetRuleName(const std::string& text);
    /// Direction by die value (1-2 "change1", 3-4 "change3", 5-6 "change2"; any other value
    /// keeps the sign) and the received tiles.
    void SetChangeType(int dice, const std::vector<int>& cards);
    /// Icon i shows cards[i], or a tile back past the list's end.
    void SetMahjongs(const std::vector<int>& cards);
    /// Icon i shows cards[i]; fewer than three tiles leave the rest as they were.
    void SetMahjongs(const CardList& cards);
    /// The direction sprite of a die value; empty for a value outside 1..6.
    [[nodiscard]] static std::string ChangeSprite(int dice);

    void VisitFields(FieldVisitor& visitor) override;
};

/// The room panel of the table overlay: the rule set's title, the room kind and name, the base
/// score, players online in this kind of room, the tiles left in the wall and the exchange
/// board. Everything is re-read from the board on each call.
class UIRoomInfo : public Component {
public:
    ComponentRef<Text> RoomName;
    ComponentRef<UIRoomInfoBoard_XLMJ> XLInfo;
    ComponentRef<Text> MahjongCount;
    ComponentRef<UIImage> MahjongCountBG;
    NodeHandle MahjongCountText;
    ComponentRef<Text> BaseScore;
    ComponentRef<Text> SaveText;
    ComponentRef<Text> OnlinePlayerNumber;
    ComponentRef<Text> GameType;
    ComponentRef<Text> MatchName;

    void InitUI();
    void UpdateOnlinePlayersCount();
    /// Follows the board state: the count, its backing and the exchange board.
    void SetXLInfo(int state);
    /// The rule set's title for a game type and the "dianPaoWithHZLimit" of its configuration.
    [[nodiscard]] static std::string Title(const std::string& gameType, int dianPaoWithHZLimit);

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace dova
