/*
 * Fills the score and rank badge of one seat, and the rows of a score ranking. The badge listens
 * on the root store while enabled, takes only messages carrying its own Index, and passes their
 * contents to SetData. SetData then chooses between a cup, a rank number and a promotion icon,
 * depending on the final table and on whether the game is over. Ranking rows work without the
 * store and write their labels from itemData.
 */
#include "match/UICompetitionTotalScore.h"

#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "market/ItemWidgets.h"
#include "match/CompetitionConfig.h"
#include "match/MatchTableActions.h"
#include "ui/GameHelper.h"

namespace dova {

namespace {
void ShowSprite(const ComponentRef<UIImage>& image, const std::string& atlas, const std::string& name) {
    if (UIImage* i = image.Get()) GameHelper::SetSprite(i, atlas, name, false);
}
// Changes x alone, so the height and depth set in the layout survive.
void MoveX(const ComponentRef<UIImage>& image, float x) {
    if (UIImage* i = image.Get()) {
        auto p = i->GetNode().LocalPosition();
        i->GetNode().SetLocalPosition({x, p.y, p.z});
    }
}
template <class T>
void Show(const ComponentRef<T>& ref, bool active) {
    if (T* c = ref.Get()) c->GetNode().SetActive(active);
}
}  // namespace

void UICompetitionTotalScore::OnEnable() {
    Store::Root().Register(this, MatchTableActions::kTotalScoreSetData,
                           [this](Store*, ObserverCallbackEventArgs& e) {
                               // The message reaches every enabled badge, so each one filters by
                               // seat. A message without an index reads as -1 and does not match a
                               // badge with a seat of 0 or more.
                               if (JsonUtil::GetInt(e.Context, "index", -1) != Index) return;
                               SetData(JsonUtil::GetInt(e.Context, "score", 0),
                                       JsonUtil::GetJsonObject(e.Context, "matchInfo"),
                                       JsonUtil::GetBool(e.Context, "isGameOver"));
                           });
}

void UICompetitionTotalScore::OnDisable() { Store::Root().Unregister(this); }

// Switches RankText and RankIcon in opposite directions in each branch, so a badge used again
// never shows both. A null matchInfo is read as an empty value, which gives table rank 0 and
// promotion state 0.
void UICompetitionTotalScore::SetData(int score, const JsonObjectPtr& matchInfo, bool isGameOver) {
    if (Text* t = TotalScore.Get()) {
        t->SetText(std::to_string(score));
        t->fontStyle = WinScoreFont;
    }
    const Value m = matchInfo ? Value(matchInfo) : Value();
    const int tableRank = JsonUtil::GetInt(m, "tableRank", 0);
    if (CompetitionConfig::IsFinalTable()) {
        MoveX(RankIcon, 0);
        Show(RankText, false);
        Show(RankIcon, true);
        // Only ranks 1 to 4 have sprites: rank 2 gives "rankBG_2" and "cup2". Any other rank
        // leaves the previous sprites in place.
        if (tableRank >= 1 && tableRank <= 4) {
            ShowSprite(RankBG, Atlas, "rankBG_" + std::to_string(tableRank));
            ShowSprite(RankIcon, Atlas, "cup" + std::to_string(tableRank));
        }
    } else {
        // The icon sits 3 units off the x used for cups; setting x in both branches undoes the
        // other one's shift.
        MoveX(RankIcon, 3);
        if (!isGameOver) {
            Show(RankText, true);
            ItemWidgets::SetText(RankText, std::to_string(tableRank));
            Show(RankIcon, false);
            ShowSprite(RankBG, Atlas, "rankBG_1");
            Log::Warning("tableRank:" + std::to_string(tableRank));
        } else {
            Show(RankText, false);
            Show(RankIcon, true);
            // The value is compared as a whole, not bit by bit: 128 shows "rankWin", but 136,
            // which is 128 plus 8, matches no case and keeps the former sprites.
            switch (JsonUtil::GetInt(m, "promoteState", 0)) {
                case 256: ShowSprite(RankIcon, Atlas, "rankWaiting"); ShowSprite(RankBG, Atlas, "rankBG_4"); break;
                case 128: ShowSprite(RankIcon, Atlas, "rankWin"); ShowSprite(RankBG, Atlas, "rankBG_1"); break;
                case 8: ShowSprite(RankIcon, Atlas, "rankLose"); ShowSprite(RankBG, Atlas, "rankBG_4"); break;
                default: break;
            }
        }
    }
    // Runs after the sprite choice, because the icons share one image and its size has to follow
    // the one picked.
    if (UIImage* icon = RankIcon.Get()) icon->SetNativeSize();
}

void UICompetitionTotalScore::VisitFields(FieldVisitor& v) {
    v.Field("TotalScoreBG", TotalScoreBG);
    v.Field("RankBG", RankBG);
    v.Field("TitleIcon", TitleIcon);
    v.Field("RankText", RankText);
    v.Field("TotalScore", TotalScore);
    v.Field("RankIcon", RankIcon);
    v.Field("WinScoreFont", WinScoreFont);
    v.Field("LoseScoreFont", LoseScoreFont);
    v.Field("WinRankFont", WinRankFont);
    v.Field("LoseRankFont", LoseRankFont);
    v.Field("Atlas", Atlas);
    v.Field("Index", Index);
}

// Writes every label on each call, with fallbacks for missing data, so a reused row keeps nothing
// from its former entry: a missing name becomes blank, a missing rank or score 0.
void UICompetitionScoreRankItem::UpdateData() {
    const int rank = JsonUtil::GetInt(itemData, "rank", 0);
    ItemWidgets::SetText(Nickname, JsonUtil::GetString(itemData, "nickname").value_or(""));
    // The player's own row adds a smaller caption under the number, so its label needs room for
    // two lines.
    ItemWidgets::SetText(Rank, IsMyRank ? CompetitionConfig::Format(
                                              "<size=36>{0}</size>\n<size=16>我的排名</size> ",
                                              {std::to_string(rank)})
                                        : std::to_string(rank));
    ItemWidgets::SetText(Score, std::to_string(JsonUtil::GetInt(itemData, "score", 0)));
    ItemWidgets::SetText(Location, DataUtil::FormatLocation(JsonUtil::GetJsonObject(itemData, "location")));
}

// IsMyRank is visited along with the labels, so it can be set per row object rather than derived
// from the row's data.
void UICompetitionScoreRankItem::VisitFields(FieldVisitor& v) {
    v.Field("Rank", Rank);
    v.Field("Nickname", Nickname);
    v.Field("Location", Location);
    v.Field("Score", Score);
    v.Field("IsMyRank", IsMyRank);
}

}  // namespace dova
