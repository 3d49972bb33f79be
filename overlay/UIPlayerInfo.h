#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Handle.h"

namespace dova {

class Text;
class UIFlower;
class UIImage;

/// One seat's card in the overlay, bound to the record "{DataPath}[{Index}]": nickname, chip
/// score, ready and on-turn marks (raising "OnSetPlayingSignal" for the table), take-over and
/// has-left mark, the excluded-suit icon ("que<typeCode>"), the place, the row of flower
/// markers, the place at a competition table and the slide of a score change.
class UIPlayerInfo : public Component {
public:
    int Index = 0;
    std::string DataPath = "board.players";
    NodeHandle Container;
    ComponentRef<Text> Nickname;
    ComponentRef<Text> Score;
    ComponentRef<Text> Location;
    NodeHandle ReadyIcon;
    NodeHandle PlayingIcon;
    ComponentRef<Text> WinScore;
    ComponentRef<UIImage> ExcludeType;
    NodeHandle TakeOverIcon;
    /// The flower markers, one per flower set aside ("HuaCount0" to "HuaCount7").
    std::array<ComponentRef<UIFlower>, 8> HuaCount;
    ComponentRef<UIImage> TableRankIcon;
    /// Where the "tableRank<n>" and "rankLose<n>" sprites come from.
    std::string Atlas = "TableAtlas";
    /// Seconds a score change stays shown.
    float DeltaSeconds = 1.15f;

    [[nodiscard]] int UID() const;
    [[nodiscard]] bool State() const { return state_; }
    void SetState(bool state);
    void UpdateScore();
    void ShowDeltaScore(int score, bool isWinner);
    /// Shows the excluded-suit icon for a code above 0, hides it otherwise.
    void SetTypeCode(int index, int typeCode);
    void SetExcludeTypeIcon(bool hide);
    /// Markers below `count` shown, the newest one arriving when `playAni`.
    void SetHua(int count, bool playAni);
    void SetTableRank();
    /// Writes the place, shortened past 6 characters.
    void SetLocation(const std::string& location);
    /// The sprite of an excluded-suit code at a seat ("que10", "que11_1" and so on).
    [[nodiscard]] static std::string TypeCodeSprite(int index, int typeCode);

    /// Set while the player information window was opened less than 2 s ago or is open.
    static inline bool IsOpened = false;
    /// A tap on the card: opens "PlayerInfoWindow" for an occupied seat while the hand is on.
    void OnClick();
    static void ResetOpenFlag() { IsOpened = false; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    [[nodiscard]] std::string Path(const char* field) const;
    void OnInited();
    [[nodiscard]] int FlowerCount() const;
    bool state_ = false;
    int deltaSerial_ = 0;
    std::uint64_t click_ = 0;
};

}  // namespace dova
