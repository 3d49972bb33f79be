/*
 * Advises which suit to give up, from the suit counts of the cards in board.players[0].cards.
 * SetState shows the container and runs Refresh, which sets the marks on the three slots; a press
 * goes through OnClickExcludeType to the store. Counting happens when SetState shows the buttons,
 * so cards that change while they are visible do not move the marks.
 */
#include "overlay/UIExcludeButtons.h"

#include <algorithm>
#include <string>

#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"

namespace dova {

namespace {
void Show(const NodeHandle& handle, bool shown) {
    if (Node* n = handle.Get()) n->SetActive(shown);
}
}  // namespace

int UIExcludeButtons::GetCountByTypeCode(const JsonArrayPtr& handCards, int typeCode) {
    if (!handCards) return 0;
    return static_cast<int>(std::count_if(handCards->begin(), handCards->end(), [&](const Value& c) {
        // A card code divided by 100 is its suit, so 305 counts for suit 3. An entry that cannot
        // be converted becomes -1, which divides to 0 and matches none of SlotSuits.
        return JsonUtil::ConvertTo<int>(c, -1) / 100 == typeCode;
    }));
}

void UIExcludeButtons::OnClickExcludeType(int type) {
    auto args = JsonObject::Create();
    args->Set("typeCode", type);
    Store::Root().Do("board.exclude.type", Value(args));
}

void UIExcludeButtons::Refresh() {
    JsonArrayPtr cards = Store::Root().GetArray("board.players[0].cards");
    std::array<int, 3> counts{};
    for (int slot = 0; slot < 3; ++slot) counts[slot] = GetCountByTypeCode(cards, SlotSuits[slot]);
    const bool allSuits = cards && std::all_of(counts.begin(), counts.end(), [](int c) { return c >= 1; });
    if (allSuits) {
        // Ties go to characters, then bamboo, then dots: the slot order.
        const int m = *std::min_element(counts.begin(), counts.end());
        // Counts of 5, 4 and 4 give m = 4 and slot 1.
        const int best = counts[0] == m ? 0 : counts[1] == m ? 1 : 2;
        for (int slot = 0; slot < 3; ++slot) {
            Show(OptimalIcon[slot], slot == best);
            Show(TianQueIcon[slot], false);
            Show(Effects[slot], slot == best);
        }
        return;
    }
    // At least one suit is missing here, and more than one slot can be marked. A null or empty
    // card list counts 0 everywhere and marks all three.
    for (int slot = 0; slot < 3; ++slot) {
        Show(OptimalIcon[slot], false);
        Show(TianQueIcon[slot], counts[slot] == 0);
        Show(Effects[slot], counts[slot] == 0);
    }
}

void UIExcludeButtons::SetState(bool state) {
    Show(Container, state);
    if (state) Refresh();
}

void UIExcludeButtons::OnEnable() {
    for (int slot = 0; slot < 3; ++slot)
        if (Button* b = Buttons[slot].Get())
            clicks_[slot] = b->onClick.Subscribe([slot] { OnClickExcludeType(SlotSuits[slot]); });
}

void UIExcludeButtons::OnDisable() {
    for (int slot = 0; slot < 3; ++slot)
        if (Button* b = Buttons[slot].Get()) b->onClick.Unsubscribe(clicks_[slot]);
    clicks_ = {};
}

void UIExcludeButtons::VisitFields(FieldVisitor& v) {
    v.Field("Container", Container);
    for (int slot = 0; slot < 3; ++slot) {
        const std::string n = std::to_string(slot);
        v.Field("Effect" + n, Effects[slot]);
        v.Field("OptimalIcon" + n, OptimalIcon[slot]);
        v.Field("TianQueIcon" + n, TianQueIcon[slot]);
        v.Field("Button" + n, Buttons[slot]);
    }
}

}  // namespace dova
