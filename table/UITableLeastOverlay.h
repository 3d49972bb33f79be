#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Handle.h"

namespace dova {

class Button;

/// The least in-table layer until the table overlay exists: it keeps the board moving on the
/// overlay's events ("board.deciding", "board.score.changed", "board.show.excluding"), lights
/// the turn from each seat's "playing" flag ("OnSetPlayingSignal"), picks the excluded suit with
/// the fewest tiles when the table asks for one, and shows the exchange button in the exchange
/// of three, which sends the three raised tiles.
class UITableLeastOverlay : public Component {
public:
    ComponentRef<Button> ChangeButton;
    /// Seconds before the suit with the fewest tiles is excluded for the player.
    float ExcludeDelay = 0.5f;

    /// Sends "board.change.cards" with the raised tiles when exactly as many as asked are up in
    /// the exchange of three; otherwise nothing.
    static void OnClickChange();
    /// Shows the exchange button in state 25 (unless chosen) and sets how many tiles may be
    /// picked.
    void SetChangeCardButton(int state);
    /// The suit code ("typeCode") of the suit with the fewest tiles in the viewer's hand.
    [[nodiscard]] static int FewestSuitCode();

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t clickId_ = 0;
    bool excludeAsked_ = false;
};

}  // namespace dova
