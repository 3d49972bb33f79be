#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Handle.h"

namespace dova {

class Text;
class UIImage;

/// One seat's card in the overlay, bound to the record "{DataPath}[{Index}]": nickname, chip
/// score, ready and on-turn marks (raising "OnSetPlayingSignal" for the table), take-over and
/// has-left mark, the excluded-suit icon ("que<typeCode>") and the slide of a score change.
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
    bool state_ = false;
    int deltaSerial_ = 0;
    std::uint64_t click_ = 0;
};

}  // namespace dova
