// The referral window, the share panel's referral entry and the task cell.
#include "match/UISpokespersonWiindow.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "json/JsonLite.h"
#include "match/KFileController.h"
#include "match/UIWiggle.h"
#include "tests/match/ArchiveWindowFixture.h"
#include "ui/UIGrid.h"

namespace dova::test {
namespace {

// The tests that call Hold() keep outgoing requests in `held` until Answer(route, reply) delivers
// the reply, so each one decides when, and with what, the server speaks. The task cell test sends
// nothing and leaves Hold() out.
class SpokespersonTest : public ArchiveWindowFixture {
protected:
    // `extra` is pasted in just before the closing brace, so it must begin with a comma. It may
    // repeat a key of the base data: the second opening in the threshold test adds receiveEnable 0
    // after the 1 given here, and the window then follows the 0.
    UISpokespersonWiindow* OpenWith(const char* extra = "") {
        auto data = Json((std::string(R"({"code":200,"yesterdayWaitingForReceive":25,"historyLuckCard":12000,
            "totalPlayersCount":2,"addPlayersCount":2,"receiveEnable":1)") + extra + "}").c_str());
        // The three player lists travel as strings that hold JSON arrays, not as arrays. They are
        // set apart from the literal above to spare it a second level of escaping.
        data->Set("todayPlayersInfo", std::string(R"([{"isNew":1,"nickname":"甲","uid":1,"tasks":[]}])"));
        data->Set("yesterdayPlayersInfo", std::string(R"([{"isNew":1,"nickname":"乙","uid":2,"tasks":[]}])"));
        data->Set("helpPlayersInfo", std::string(R"([{"nickname":"丙","uid":3,"date":"2026-12-29"}])"));
        auto* w = Open<UISpokespersonWiindow>("SpokespersonWiindow", Value(data));
        RunFrames(2);
        return w;
    }
    /// Builds the template under the scene's canvas.
    Node* Place(const char* name) {
        // A template that can't be built fails the expectation and yields null, so callers check
        // the result before use. On success the canvas owns the node, and the returned pointer is
        // good only while the node stays in the scene.
        auto built = windows.Find(name)->Instantiate(ComponentRegistry::Default());
        EXPECT_TRUE(built) << built.error;
        if (!built) return nullptr;
        return world->Scenes().ActiveScene()->Find("Canvas")->AddChild(std::move(built.node));
    }
    // A handle that resolves to nothing counts as off. ActiveSelf reads the node's own flag, so a
    // node that is on under a hidden parent still counts as on.
    static bool On(const NodeHandle& h) { return h.Get() && h.Get()->ActiveSelf(); }
    template <class T>
    static bool On(const ComponentRef<T>& r) { return r.Get() && r->GetNode().ActiveSelf(); }
    // Gives one number per row, joined in row order: a single cleared row reads "0", and two rows
    // of which the first is new would read "10". Comparing the text thus checks the number of rows
    // as well as their marks.
    static std::string Marks(const JsonObjectPtr& data, const char* key) {
        std::string marks;
        const JsonArrayPtr list = KFileController::ReadArray(data, key);
        for (const Value& r : *list)
            marks += std::to_string(JsonUtil::GetInt(r, "isNew"));
        return marks;
    }
};

TEST_F(SpokespersonTest, TheThresholdLineAndTheClaimBlockFollowTheData) {
    Hold();
    // 25 cards wait and the first claim needs 30, so the line naming the threshold shows. The
    // second opening below has no limit in its data, and the line stays hidden.
    auto* w = OpenWith(R"(,"firstTimeReceiveLimit":30)");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->CurrentToggle(), w->Today.Get());
    EXPECT_TRUE(On(w->CanGetInfo));
    EXPECT_EQ(w->CanGetInfo->GetText(), "<color=#727272>首次领取需累计</color> <color=#ad3030>30</color>");
    // 万 stands for ten thousand: 12000 / 10000 gives 1.2.
    EXPECT_EQ(w->HistoryLuckCardNum->GetText(), "1.2万");
    EXPECT_TRUE(On(w->NewPlayerIcon));
    EXPECT_FALSE(On(w->LuckCardInfo));
    // The claim block belongs to the CanGet tab. It is off while Today is chosen and comes on with
    // this click, where receiveEnable picks between two pairs: the claim button with its animation
    // for 1, the share button with the plain icon for 0.
    w->OnClickToggle(w->CanGet.Get());
    EXPECT_TRUE(On(w->LuckCardInfo));
    EXPECT_TRUE(On(w->GetButton));
    EXPECT_TRUE(On(w->LuckCardAni));
    EXPECT_FALSE(On(w->ShareButton));
    EXPECT_FALSE(On(w->LuckCardIcon));
    // The first window is hidden and given 30 frames to go before the same window is opened again,
    // so the checks below look at the new data.
    w->GetComponent<UIWindow>()->HideWindow();
    RunFrames(30);

    w = OpenWith(R"(,"receiveEnable":0)");
    EXPECT_FALSE(On(w->CanGetInfo));
    w->OnClickToggle(w->CanGet.Get());
    EXPECT_FALSE(On(w->GetButton));
    EXPECT_TRUE(On(w->ShareButton));
    EXPECT_TRUE(On(w->LuckCardIcon));
}

TEST_F(SpokespersonTest, AClaimRedrawsTheChosenTabAndARefusalChangesNothing) {
    Hold();
    auto* w = OpenWith();
    w->OnClickToggle(w->HelpInfo.Get());
    w->OnClickGetLuckCard();
    // A reply with another code and a null reply are both refusals: the 25 cards stay claimable.
    // Each reply uses up its request, which is why every round clicks again.
    ASSERT_TRUE(Answer("lobby.item.kSpokesManGetReward", Json(R"({"code":409})")));
    EXPECT_EQ(w->LuckCardCanGetNum->GetText(), "25");
    w->OnClickGetLuckCard();
    ASSERT_TRUE(Answer("lobby.item.kSpokesManGetReward", nullptr));
    EXPECT_EQ(w->LuckCardCanGetNum->GetText(), "25");
    w->OnClickGetLuckCard();
    // The accepted claim moves the waiting cards into the history: 12000 + 25 = 12025, with 0 left
    // waiting.
    auto claimed = Json(R"({"code":200,"yesterdayWaitingForReceive":0,"historyLuckCard":12025,"totalPlayersCount":2})");
    claimed->Set("helpPlayersInfo", std::string(R"([{"uid":3},{"uid":4}])"));
    ASSERT_TRUE(Answer("lobby.item.kSpokesManGetReward", claimed));
    EXPECT_EQ(w->LuckCardCanGetNum->GetText(), "0");
    // The reply redraws the window without going back to Today: the help tab chosen before the
    // claim is still current, and its own list shows in place of the common one.
    EXPECT_EQ(w->CurrentToggle(), w->HelpInfo.Get());
    EXPECT_TRUE(On(w->BoostItemList));
    EXPECT_FALSE(On(w->ItemList));
}

TEST_F(SpokespersonTest, OpeningTheReferredPlayersClearsTheNewMarks) {
    Hold();
    auto* w = OpenWith();
    w->OnClickNewPlayer();
    ASSERT_TRUE(Answer("lobby.item.kRecordSubPlayers", Json(R"({"code":200,"playersInfo":"[]"})")));
    RunFrames(2);
    // The marks are cleared in the window's own data, in both day lists, and the count of added
    // players drops from 2 to 0 with them. A redraw from that data therefore can't bring the icon
    // back.
    EXPECT_EQ(Marks(w->Data(), "todayPlayersInfo"), "0");
    EXPECT_EQ(Marks(w->Data(), "yesterdayPlayersInfo"), "0");
    EXPECT_EQ(JsonUtil::GetInt(Value(w->Data()), "addPlayersCount"), 1 - 1);
    EXPECT_FALSE(On(w->NewPlayerIcon));
    EXPECT_TRUE(IsOpen("BoostAwardWiindow"));

    // Data() hands out the object the window works on, so this change is seen by the next click.
    // `held` is emptied first, so that whatever it holds afterwards could only come from that
    // click.
    w->Data()->Set("totalPlayersCount", 0);
    held.clear();
    w->OnClickNewPlayer();
    EXPECT_TRUE(held.empty()) << "no referred players: nothing is asked";
}

TEST_F(SpokespersonTest, TheShareEntryFollowsItsBadgeAndTheShareScene) {
    Hold();
    // The string fields of the component name child nodes, so each name must match a child below
    // it.
    windows.AddText("Entry", R"({"name":"Entry","components":[{"type":"RectTransform"},
        {"type":"UIKSpokespersonOnShare","Icon":"Icon","RedPointIcon":"Red","KText":"Prompt","Key":"kSpokesMan"}],
        "children":[{"name":"Icon","components":[{"type":"RectTransform"},{"type":"UIWiggle"}]},
        {"name":"Red","components":[{"type":"RectTransform"}]},
        {"name":"Prompt","components":[{"type":"RectTransform"},{"type":"Text"}]}]})");
    Node* node = Place("Entry");
    ASSERT_NE(node, nullptr);
    auto* entry = node->GetComponent<UIKSpokespersonOnShare>();
    RunFrames(1);
    struct Case { Value value; bool wiggle; bool red; };
    // The badge value has three steps: 2 wiggles and shows the red point, 1 only wiggles, and 0 or
    // null does neither. The order goes downwards so that each step must also switch off what the
    // one before it switched on.
    for (const Case& c : {Case{Value(2), true, true}, Case{Value(1), true, false}, Case{Value(0), false, false},
                          Case{Value(), false, false}}) {
        Store::Root().Set("badges.kSpokesMan.value", c.value);
        EXPECT_EQ(entry->Icon->Playing(), c.wiggle) << JsonLite::SerializeObject(c.value);
        EXPECT_EQ(entry->RedPointIcon->ActiveSelf(), c.red) << JsonLite::SerializeObject(c.value);
    }
    Open<UISpokespersonWiindow>("SpokespersonWiindow", Value(Json(R"({})")));
    // The entry shows only for a share panel opened with the lobby scene. The later ShowShare
    // without a scene hides the icon again.
    Store::Root().Do("ShowShare", Value(Json(R"({"scene":"lobby"})")));
    EXPECT_TRUE(entry->Icon->GetNode().ActiveSelf());
    EXPECT_FALSE(entry->KText->GetNode().ActiveSelf()) << "the referral window is open";
    Store::Root().Do("ShowShare", Value(Json(R"({})")));
    EXPECT_FALSE(entry->Icon->GetNode().ActiveSelf());

    entry->OnClickKSpokersperson();
    // The window's data must arrive before anything is reported. After the reply two requests are
    // held: first the record of the opened window, then kRecordGoRed.
    ASSERT_TRUE(Answer("lobby.item.kSpokesMan", Json(R"({"code":200})")));
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held[0].route, "lobby.records.openWindowsRecords");
    EXPECT_EQ(JsonUtil::GetString(Value(held[0].message), "key").value_or(""), "KSpokersperson");
    EXPECT_EQ(held[1].route, "lobby.item.kRecordGoRed");
    // The root store is shared, so the badge set here is taken out again for the tests that
    // follow.
    Store::Root().Unset("badges");
}

TEST_F(SpokespersonTest, ATaskWithoutAPictureStillShowsItsReward) {
    // The reward's picture is found through its key: luckCard in the cell below matches this item
    // entry. The task's own picture is a separate field, so hiding one must not hide the other.
    Store::Root().Set("resource.itemCfg.luckCard", Value(Json(R"({"icon":"luckCard"})")));
    windows.AddText("Task", R"({"name":"Task","components":[{"type":"RectTransform"},
        {"type":"UIKfileTaskItem","TaskDesc":"Desc","Icon":"Icon","AwardAmount":"Amount","AwardIcon":"Award"}],
        "children":[{"name":"Desc","components":[{"type":"RectTransform"},{"type":"Text"}]},
        {"name":"Icon","components":[{"type":"RectTransform"},{"type":"Image"}]},
        {"name":"Amount","components":[{"type":"RectTransform"},{"type":"Text"}]},
        {"name":"Award","components":[{"type":"RectTransform"},{"type":"Image"}]}]})");
    Node* node = Place("Task");
    auto* task = node->GetComponent<UIKfileTaskItem>();
    // A list cell wraps its row in itemData, so the row can't be passed to UpdateItem bare.
    auto cell = JsonObject::Create();
    cell->Set("itemData", Value(Json(R"({"name":"完成一局","icon":"","amount":5,"key":"luckCard"})")));
    task->UpdateItem(Value(cell));
    EXPECT_FALSE(task->Icon->GetNode().ActiveSelf());
    EXPECT_EQ(task->TaskDesc->GetText(), "完成一局");
    EXPECT_EQ(task->AwardAmount->GetText(), "+<color=#AB7A34>5</color>");
    EXPECT_TRUE(task->AwardIcon->GetNode().ActiveSelf());
}

}  // namespace
}  // namespace dova::test
