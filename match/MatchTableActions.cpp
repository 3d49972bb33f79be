#include "match/MatchTableActions.h"

#include "core/JsonUtil.h"
#include "core/Store.h"

namespace dova {

void MatchTableActions::ClearRanking() { Store::Root().Set(kRankingPath, Value()); }

void MatchTableActions::ForgetOtherCompetition(std::string_view matchId) {
    Value stored = Store::Root().GetObject(kRankingPath);
    if (!stored.IsObject()) return;
    // An update without a competition id cannot be told apart: a new table starts clean.
    if (JsonUtil::GetString(stored, "matchId").value_or("") != matchId) ClearRanking();
}

}  // namespace dova
