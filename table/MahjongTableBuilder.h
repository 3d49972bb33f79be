#pragma once

#include "engine/scene/Component.h"

namespace dova {

class MahjongTableView;
class Node;

/// Builds the standard 3D table under its node when it is first awoken and the node is empty:
/// the tile creater, the cloth and frame, the centre with turn lights and dice, the four wall
/// sides in their groove, the four seats (hand, discard, meld, won-tiles and exchange areas), the
/// last-discard marker and the two cameras (the table, and the viewing player's hand drawn over
/// it). Table numbers are in table units (a tile 0.028 wide); the node's scale (100 in the table
/// scene) turns them into world units. See docs/table-view.md.
class MahjongTableBuilder : public Component {
public:
    /// World units per table unit, given to the node the table is built under.
    float Scale = 100;
    bool Cameras = true;
    /// Shows the store's "board" on the table at start, when there is one (a table scene entered
    /// before anything drives the view, and the gallery's samples).
    bool ShowBoard = false;
    /// Builds the arm models that lay each discard (they hold "board.discarded" 0.15 s).
    bool Arms = true;

    /// Builds the table under `root` (its scale set to `scale`) and returns its view.
    static MahjongTableView* Build(Node& root, float scale, bool cameras, bool arms = true);

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace dova
