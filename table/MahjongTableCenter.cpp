/*
 * Turns the centre piece according to the viewing player's orientation in the store and switches
 * the turn lights, through handles that may be empty.
 */
#include "table/MahjongTableCenter.h"

#include "core/Store.h"
#include "engine/scene/Node.h"

namespace dova {

void MahjongTableCenter::InitSeatIndex(int mySeatIndex) {
    int o = Store::Root().GetInt("board.players[" + std::to_string(mySeatIndex) + "].orientation", 0);
    // Orientation 1 gives a yaw of 90 degrees, and a seat without the entry counts as 0. The pitch
    // of -90 is repeated because all three angles are replaced.
    if (Node* c = Container.Get()) c->SetLocalEulerAngles({-90, 90.0f * o, 0});
}

void MahjongTableCenter::SetPlayingSignal(int orientation, bool state) {
    if (orientation < 0 || orientation > 3) return;
    if (Node* n = PlayingSignal[orientation].Get()) n->SetActive(state);
}

void MahjongTableCenter::VisitFields(FieldVisitor& v) {
    v.Field("Container", Container);
    v.Field("DicesMask", DicesMask);
    v.Field("PlayingSignal0", PlayingSignal[0]);
    v.Field("PlayingSignal1", PlayingSignal[1]);
    v.Field("PlayingSignal2", PlayingSignal[2]);
    v.Field("PlayingSignal3", PlayingSignal[3]);
}

}  // namespace dova
