#pragma once

#include <vector>

#include "json/JsonValue.h"
#include "engine/scene/Component.h"
#include "table/MahjongActionContainer.h"

namespace dova {

/// One seat's row of exposed melds: melds run from the area's origin towards -x in the order of
/// their first arrival, 0.01 apart; a meld arriving again with the same id is redrawn in place.
class MahjongActionArea : public Component {
public:
    float CellWidth = 0.01f;
    float Offset = 0;

    /// The seat of `originIndex` relative to seat `index`: 0 itself, 1 next, 2 opposite,
    /// 3 previous.
    [[nodiscard]] static int ComputerVic(int index, int originIndex);

    void AddAction(int id, MahjongActionType type, const CardList& cards, int seateIndex,
                   int sendIndex);
    /// Rebuilds from a seat's "melds"; the kind comes from `DataUtil::GetType`, the win entries
    /// (codes 400 to 499) are skipped.
    void UpdateMahjongs(const JsonArrayPtr& datas, int seatIndex);
    void Clear();
    [[nodiscard]] int Count() const { return static_cast<int>(containers_.size()); }
    [[nodiscard]] float DeltaWidth() const;
    [[nodiscard]] const std::vector<MahjongActionContainer*>& Containers() const {
        return containers_;
    }

protected:
    void Start() override;

private:
    std::vector<MahjongActionContainer*> containers_;
};

}  // namespace dova
