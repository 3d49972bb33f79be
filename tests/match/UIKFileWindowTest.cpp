// The player archive window, its panels and its requests.
#include "match/UIKFileWindow.h"

#include <gtest/gtest.h>

#include "core/Cache.h"
#include "core/DateTime.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "json/JsonLite.h"
#include "market/BagItem.h"
#include "match/KFileCells.h"
#include "match/KFileController.h"
#include "match/UISetCupWindow.h"
#include "match/UIWiggle.h"
#include "tests/match/ArchiveWindowFixture.h"

namespace dova::test {
namespace {

// Tests either log in and pump until their requests are answered, or call Hold() so that requests
// wait in held until Answer() supplies a reply.
class KFileWindowTest : public ArchiveWindowFixture {
protected:
    void SetUp() override {
        ArchiveWindowFixture::SetUp();
        // The icon test depends on the stored date. One left by an earlier run on the same day
        // would keep the icon still from the start.
        Cache::SetString(KFileController::SPOKESMAN_DATE, "");
    }
    void TearDown() override {
        // Takes the fixed clock away again, so that a day set by SetLocalDay does not leak into
        // later tests.
        DateTime::SetClock({});
        ArchiveWindowFixture::TearDown();
    }
    // The archive record travels as the window's opening argument. Two frames pass before the
    // caller looks at the panels.
    UIKFileWindow* OpenWith(const JsonObjectPtr& data) {
        auto* w = Open<UIKFileWindow>("KFileWindow", Value(data));
        RunFrames(2);
        return w;
    }
    // The inner records are strings that contain JSON, not nested objects, so the window has to
    // parse each one separately. Passing other text here therefore tests that parsing as well.
    static JsonObjectPtr Reply(const char* match, const char* prizes = R"({"cardInfo":[],"entityInfo":[]})") {
        auto data = Json(R"({"code": 200})");
        data->Set("matchInfo", std::string(match));
        data->Set("exchangeInfo", std::string(prizes));
        data->Set("playerInfo", std::string(R"({"honorLevelName":"雀圣","honorRank":7,"honorLevelPlayerCount":3,
            "honorLevelTime":"2026-11-02","createTime":"2026-10-01"})"));
        return data;
    }
    static std::string Num(UIKFileMatchResultItem* cell) { return cell->Num->GetText(); }
    // Four o'clock UTC falls on the given calendar day in every zone from UTC-4 eastward, so the
    // tests that compare local days don't depend on where they run.
    static void SetLocalDay(int day) {
        DateTime::SetClock([day] {
            return static_cast<std::int64_t>(DateTime(2026, 12, day, 4, 0, 0, 0, DateTimeKind::Utc).Ticks());
        });
    }
};

TEST_F(KFileWindowTest, TheStandInArchiveFillsEveryPanelAndPinningReachesTheSlots) {
    Login();
    // Nickname and uid come from the store and not from the archive, so both are set before the
    // window opens.
    Store::Root().Set("user.social.nickname", Value("一二三四五六七"));
    Store::Root().Set("user.uid", Value(static_cast<std::int32_t>(uid)));
    JsonObjectPtr archive;
    KFileController::Instance().GetKFimeInfo([&](const JsonObjectPtr& r) { archive = r; });
    ASSERT_TRUE(PumpUntil([&] { return archive != nullptr; }));
    auto* w = OpenWith(archive);
    ASSERT_NE(w, nullptr);
    // The limit counts characters, not bytes: these seven take 21 bytes in UTF-8 and still are not
    // cut.
    EXPECT_EQ(w->Name->GetText(), "一二三四五六七") << "seven characters are whole";
    EXPECT_EQ(w->UID->GetText(), "ID:" + std::to_string(uid));
    EXPECT_EQ(w->Time->GetText(), "建档时间:2026-10-01");
    auto& slots = w->MatchInfo->Items;
    for (auto& slot : slots) EXPECT_TRUE(Shown(slot->InfoContainer.Get()));
    EXPECT_EQ(slots[0]->GameName->GetText(), "每日金币赛");

    w->OnClickMore();
    // The history is requested first and the window opens only once the reply is there, hence the
    // wait.
    ASSERT_TRUE(PumpUntil([] { return IsOpen("SetCupWindow"); }));
    auto* cup = UIWindowController::CreateWindow("SetCupWindow")->GetNode().GetComponent<UISetCupWindow>();
    ASSERT_TRUE(PumpUntil([&] { return cup->AwardHis()->Count() == 2; }));
    // Pinning is announced through the store with just the record's id. The archive window behind
    // the cup window must react too: r5 takes the first slot and the former first record moves to
    // the second.
    Store::Root().Do(KFileController::ON_SET_TOP, Value("r5"));
    ASSERT_TRUE(PumpUntil([&] { return slots[0]->GameName->GetText() == "夜场快速赛"; }));
    EXPECT_EQ(slots[1]->GameName->GetText(), "每日金币赛");
    // One record left the history and one came back, so 2 - 1 + 1 is 2 again.
    EXPECT_EQ(cup->AwardHis()->Count(), 2u) << "the third pinned record went back to the history";
}

TEST_F(KFileWindowTest, CountsShowTheirBadgeAndShortRowsFillWithZero) {
    Hold();
    // The champion row covers both sides of the badge limit and zero: 100 is shown as 99+, 99
    // stays as it is, and 0 is written but has its background switched off. The finals row has
    // three of eight values, and the reward row is missing altogether.
    auto* w = OpenWith(Reply(R"({"cupInfo":[{"id":"a","rank":4,"matchName":"甲"},{"id":"b","rank":1}],
        "moreFlag":1,"newFlag":0,"awardInfo":{"championMatch":[100,99,0],"finalsMatch":[1,2,3]}})"));
    ASSERT_NE(w, nullptr);
    auto& m = *w->MatchInfo.Get();
    EXPECT_EQ(Num(m.ChampionMatch[0].Get()), "99+");
    EXPECT_EQ(Num(m.ChampionMatch[1].Get()), "99");
    EXPECT_EQ(Num(m.ChampionMatch[2].Get()), "0");
    EXPECT_TRUE(m.ChampionMatch[1]->NumBG->GetNode().ActiveSelf());
    EXPECT_FALSE(m.ChampionMatch[2]->NumBG->GetNode().ActiveSelf());
    EXPECT_EQ(Num(m.FinalsMatch[2].Get()), "3");
    // The cells from index 3 on got no value from the reply and must still read 0, not keep the
    // text of the template.
    for (int i = 3; i < 8; ++i) EXPECT_EQ(Num(m.FinalsMatch[i].Get()), "0") << i;
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Num(m.RewardMatch[i].Get()), "0") << "absent row " << i;
    EXPECT_TRUE(Shown(m.Items[0]->InfoContainer.Get()));
    EXPECT_EQ(m.Items[0]->RankText->GetText(), "4");
    EXPECT_TRUE(m.Items[0]->RankText->GetNode().ActiveSelf());
    // Rank 4 is written as a number, but for rank 1 the text object is switched off.
    EXPECT_FALSE(m.Items[1]->RankText->GetNode().ActiveSelf());
    EXPECT_TRUE(Shown(m.Items[2]->EmptyInfo.Get())) << "two records leave the third slot empty";
    EXPECT_TRUE(m.MoreButton->ActiveSelf());
    EXPECT_FALSE(m.NewIcon->ActiveSelf());
}

TEST_F(KFileWindowTest, GoodsPrizesShowAtMostEightAndAClickOpensThePopUp) {
    Hold();
    // A prize carries only its key. The name in the pop-up is looked up in the item configuration
    // under that key.
    Store::Root().Set("resource.itemCfg.phone", Value(Json(R"({"name":"智能手机"})")));
    std::string goods = "[";
    // Ten prizes exceed the eight cells, so the last two must be dropped without an error. Amounts
    // alternate 0, 1, 0, 1, which gives the first cell no corner mark and the second one a mark.
    for (int i = 0; i < 10; ++i) goods += std::string(i ? "," : "") + R"({"key":"phone","amount":)" + std::to_string(i % 2) + R"(,"date":"2026-12-01"})";
    goods += "]";
    auto* w = OpenWith(Reply(R"({"cupInfo":[]})", (R"({"cardInfo":[{"key":"luckCard","amount":1}],"entityInfo":)" + goods + "}").c_str()));
    auto& prizes = *w->KResultInfo.Get();
    int shown = 0;
    for (auto& cell : prizes.Items) shown += cell->GetNode().ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 8);
    EXPECT_FALSE(prizes.Items[0]->Corner->GetNode().ActiveSelf()) << "amount 0 has no corner mark";
    EXPECT_TRUE(prizes.Items[1]->Corner->GetNode().ActiveSelf());
    EXPECT_FALSE(prizes.CardItems[1]->GetNode().ActiveSelf()) << "one card hides the other cells";

    prizes.Items[0]->OnClick();
    EXPECT_TRUE(w->PopWindow->GetNode().ActiveSelf());
    EXPECT_EQ(w->PopWindow->Name->GetText(), "智能手机");
    EXPECT_EQ(w->PopWindow->Date->GetText(), "2026-12-01");
    w->ClosePop();
    EXPECT_FALSE(w->PopWindow->GetNode().ActiveSelf());
    // The pop-up is opened by a store message that can carry any value. A string in place of a
    // prize record must leave it closed.
    Store::Root().Do(KFileController::POP_WINDOW, Value("not a prize"));
    EXPECT_FALSE(w->PopWindow->GetNode().ActiveSelf());
}

TEST_F(KFileWindowTest, UnreadableRecordsShowDefaults) {
    Hold();
    Store::Root().Set("user.social.nickname", Value("一二三四五六七八"));
    // Each record is unusable in its own way: cut-off JSON, an array where an object belongs, an
    // empty string, and plain text. The window must still open and show its defaults, such as 0
    // for the number and the word for none as last month's rank.
    auto data = Json(R"({"code":200,"playerInfo":"{","luckCardInfo":"[1]","exchangeInfo":"","matchInfo":"x",
                         "chickenSoup":"{}"})");
    auto* w = OpenWith(data);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Name->GetText(), "一二三四五六七..") << "eight characters are cut";
    EXPECT_EQ(w->Number->GetText(), "0");
    EXPECT_EQ(w->LevelName->GetText(), "");
    EXPECT_EQ(w->LuckCardInfo->RankText->GetText(), "上月排名 <color=#c1fffd>无</color>");
    for (auto& slot : w->MatchInfo->Items) EXPECT_TRUE(Shown(slot->EmptyInfo.Get()));
    for (auto& cell : w->KResultInfo->Items) EXPECT_FALSE(cell->GetNode().ActiveSelf());
}

TEST_F(KFileWindowTest, TheReferralIconWigglesOncePerLocalDayUntilPressed) {
    Hold();
    SetLocalDay(10);
    auto* w = OpenWith(Reply(R"({})"));
    EXPECT_TRUE(w->SpokesManIcon->Playing());
    // A press does four things checked below: it stops the animation, turns the icon back to angle
    // 0, stores today's local date and sends the request.
    w->OnClickSpokesperson();
    EXPECT_FALSE(w->SpokesManIcon->Playing());
    EXPECT_EQ(w->SpokesManIcon->GetNode().LocalEulerAngles().z, 0.f);
    EXPECT_EQ(Cache::GetString(KFileController::SPOKESMAN_DATE), "2026-12-10");
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].route, "lobby.item.kSpokesMan");
    EXPECT_FALSE(held[0].message) << "the archive sends no message of its own";
    // The window is hidden and given 30 frames to go away, so that the next OpenWith builds its
    // state afresh from the stored date.
    w->GetComponent<UIWindow>()->HideWindow();
    RunFrames(30);

    w = OpenWith(Reply(R"({})"));
    EXPECT_FALSE(w->SpokesManIcon->Playing()) << "same day";
    w->GetComponent<UIWindow>()->HideWindow();
    RunFrames(30);
    // The stored date is still the 10th, which no longer equals the local day, so the icon moves
    // again.
    SetLocalDay(11);
    w = OpenWith(Reply(R"({})"));
    EXPECT_TRUE(w->SpokesManIcon->Playing()) << "a new day";
}

TEST_F(KFileWindowTest, RefusedFailedAndUnansweredRequestsOpenNothing) {
    Hold();
    auto* w = OpenWith(Reply(R"({})"));
    std::vector<Value> ran;
    // Collects the commands a reply brings along, so the test can count them without carrying them
    // out.
    CommandController::Instance().Processor = [&](const Value& c) { ran.push_back(c); };
    w->OnClickSpokesperson();
    // Code 409 is a refusal that was answered: no window opens, yet its single command reaches the
    // processor.
    ASSERT_TRUE(Answer("lobby.item.kSpokesMan", Json(R"({"code":409,"cmds":[{"toast":{}}]})")));
    w->OnClickShare();
    // A null reply means the request itself failed, so there is no code to look at.
    ASSERT_TRUE(Answer("lobby.item.kRecordExchangeShare", nullptr));
    w->OnClickMore();  // never answered: the request layer's time-out belongs to it
    RunFrames(5);
    EXPECT_FALSE(IsOpen("SpokespersonWiindow"));
    EXPECT_FALSE(IsOpen("ShareTemplateWindow"));
    EXPECT_FALSE(IsOpen("SetCupWindow"));
    EXPECT_EQ(ran.size(), 1u) << "the refusal's commands still run";
    EXPECT_TRUE(IsOpen("KFileWindow"));

    w->OnClickMore();
    // With code 200 the same button does open the window, even though both lists are empty.
    ASSERT_TRUE(Answer("lobby.item.kRecordMatchHis", Json(R"({"code":200,"awardCfg":"[]","awardHis":"[]"})")));
    RunFrames(2);
    EXPECT_TRUE(IsOpen("SetCupWindow"));
}

TEST_F(KFileWindowTest, HelpWindowsOpenWithTheirRecords) {
    Hold();
    auto data = Reply(R"({})");
    // Rank 12 and total 3400 become 12/3400, and 12345 gets a thousands separator. The distance of
    // 100 is used only later, in the luck card help window.
    data->Set("luckCardInfo", std::string(R"({"luckCardLevelName":"福星","luckCardRank":12,
        "luckCardLevelTotalCount":3400,"luckCardLastMonth":12345,"luckCardThisMonth":5,"nextLuckCardLevelDistance":100})"));
    auto* w = OpenWith(data);
    EXPECT_EQ(w->LuckCardInfo->RankText->GetText(), "上月排名 <color=#c1fffd>12/3400</color>");
    EXPECT_EQ(w->LuckCardInfo->LastMonthGet->GetText(), "12,345");
    w->OnClickLevelNameHelp();
    RunFrames(2);
    auto* level = UIWindowController::CreateWindow("KFileLevelHelpWindow")->GetNode().GetComponent<UIKFileLevelHelpWindow>();
    // The 3 and the title come from honorLevelPlayerCount and honorLevelName in the player record
    // that Reply() adds.
    EXPECT_EQ(level->Info->GetText(), "当前游戏有<color=#E66D15>3</color>名<color=#c1fffd>雀圣</color>");
    w->LuckCardInfo->OnClickLevelNameHelp();
    RunFrames(2);
    auto* luck = UIWindowController::CreateWindow("LuckCardLevelHelpWindow")->GetNode().GetComponent<UILuckCardLevelHelpWindow>();
    EXPECT_EQ(luck->Info->GetText(), "本月累计福卡达到<color=#c1fffd>100</color>可获得新称号");
    w->OnClickHelp();
    RunFrames(2);
    EXPECT_TRUE(IsOpen("KFileHelpWindow"));
}

// The chosen id goes to the front, the pinned ones follow in their old order without a repeat, and
// the result is cut to three. An id found in neither list, or an empty one, changes nothing.
TEST(SetCupPinning, ThePinnedOrderFollowsTheRules) {
    // Turns each letter into a record with that letter as its id, so "abc" gives three records.
    auto records = [](const char* ids) {
        auto list = JsonArray::Create();
        for (const char* c = ids; *c; ++c) {
            auto r = JsonObject::Create();
            r->Set("id", std::string(1, *c));
            list->Add(Value(r));
        }
        return list;
    };
    struct Case { const char* cfg; const char* his; const char* id; const char* sent; };
    // Pinning e over a, b, c pushes c out. Pinning c, already there, only moves it to the front.
    // With two pinned there is room, so d, a, b loses nothing.
    const Case cases[] = {{"abc", "de", "e", R"(["e","a","b"])"}, {"abc", "", "c", R"(["c","a","b"])"},
                          {"abc", "", "a", R"(["a","b","c"])"}, {"", "d", "d", R"(["d"])"},
                          {"ab", "d", "d", R"(["d","a","b"])"}, {"ab", "d", "z", R"(["a","b"])"},
                          {"ab", "d", "", R"(["a","b"])"}};
    for (const Case& c : cases) {
        // Held in a variable so its length can be checked after the call, which must build a new
        // list and not edit this one.
        auto cfg = records(c.cfg);
        EXPECT_EQ(JsonLite::SerializeObject(Value(UISetCupWindow::PinnedIds(cfg, records(c.his), c.id))), c.sent)
            << c.cfg << "/" << c.his << " pin " << c.id;
        EXPECT_EQ(cfg->Count(), std::string(c.cfg).size()) << "the window's own list is unchanged";
    }
}

}  // namespace
}  // namespace dova::test
