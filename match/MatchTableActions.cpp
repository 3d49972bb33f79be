/*
 * Clears the stored ranking update by overwriting it with an empty Value.
 */
#include "match/MatchTableActions.h"

#include "core/Store.h"

namespace dova {

void MatchTableActions::ClearRanking() { Store::Root().Set(kRankingPath, Value()); }

}  // namespace dova
