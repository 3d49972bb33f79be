/*
 * Checks the window that lists signed-up players page by page, its row cells, and the ticket
 * information window. Dragging to the end of the list asks for the next page, starting at the
 * index the last reply gave. Only one request may be under way, and a time-out releases that block
 * if no reply comes.
 */
#include "match/UISignUpInfoWindow.h"

#include <gtest/gtest.h>

#include "core/JsonUtil.h"
#include "engine/ui/Text.h"
#include "tests/match/MatchViewFixture.h"
#include "ui/UIGrid.h"

namespace dova {
namespace {

class UISignUpInfoWindowTest : public test::MatchViewFixture {
protected:
    // The startIndex in a reply is where the next page begins: Page(0, 20) says 20, and the second
    // request must send that back.
    static std::string Page(int from, int count) {
        std::string page = R"({"code": 200, "startIndex": )" + std::to_string(from + count) +
                           R"(, "signUpCount": 57, "players": [)";
        for (int i = 0; i < count; ++i)
            page += std::string(i ? "," : "") + R"({"nickname": "玩家)" + std::to_string(from + i) + R"("})";
        return page + "]}";
    }
};

TEST_F(UISignUpInfoWindowTest, LoadsPageAfterPageFromWhereTheServerSaid) {
    auto* w = Open<UISignUpInfoWindow>("SignUpInfoWindow", Value(Json(R"({"matchId": "m1"})")));
    ASSERT_TRUE(w);
    auto pages = Of("lobby.match.getSignUpPlayers");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(JsonUtil::GetInt(Value(pages[0]->message), "startIndex"), 0);
    EXPECT_EQ(JsonUtil::GetInt(Value(pages[0]->message), "count"), 20);
    // Two drags before the reply send nothing more.
    w->OnEndDrag({0, 0});
    Reply("lobby.match.getSignUpPlayers", Page(0, 20).c_str());
    EXPECT_EQ(w->PlayerCount.Get()->GetText(), "当前已报名人数：<color=#e66d15>57</color>");
    EXPECT_EQ(w->PlayerList.Get()->GetDataCount(), 20);
    // At 0.3 the list is not at its end, so the drag asks for nothing. Position 0 is the end.
    w->OnEndDrag({0, 0.3f});
    EXPECT_EQ(Of("lobby.match.getSignUpPlayers").size(), 1u);
    w->OnEndDrag({0, 0});
    // The first of these two drags already has a request under way, so the second is ignored.
    w->OnEndDrag({0, 0});
    pages = Of("lobby.match.getSignUpPlayers");
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(JsonUtil::GetInt(Value(pages[1]->message), "startIndex"), 20);
    Reply("lobby.match.getSignUpPlayers", Page(20, 20).c_str());
    EXPECT_EQ(w->PlayerList.Get()->GetDataCount(), 40);
    // A page without a reply blocks only until the request time-out.
    w->OnEndDrag({0, 0});
    EXPECT_TRUE(w->Requesting());
    RunFor(10.5);
    EXPECT_FALSE(w->Requesting());
    w->OnEndDrag({0, 0});
    // Four in all: two answered pages, the one that timed out, and this new one.
    EXPECT_EQ(Of("lobby.match.getSignUpPlayers").size(), 4u);
    // A refusal keeps the list and the count.
    Reply("lobby.match.getSignUpPlayers", R"({"code": 500, "signUpCount": 1})");
    EXPECT_EQ(w->PlayerList.Get()->GetDataCount(), 40);
    EXPECT_EQ(w->PlayerCount.Get()->GetText(), "当前已报名人数：<color=#e66d15>57</color>");
}

TEST_F(UISignUpInfoWindowTest, StopsAskingPastTheRowCap) {
    auto* w = Open<UISignUpInfoWindow>("SignUpInfoWindow", Value(Json(R"({"matchId": "m1"})")));
    // 500 rows in one page reach the cap, so a drag to the end sends no second request.
    Reply("lobby.match.getSignUpPlayers", Page(0, 500).c_str());
    w->OnEndDrag({0, 0});
    EXPECT_EQ(Of("lobby.match.getSignUpPlayers").size(), 1u);
}

TEST_F(UISignUpInfoWindowTest, RowsAreNumberedAndLongNamesShortened) {
    auto* w = Open<UISignUpInfoWindow>("SignUpInfoWindow", Value(Json(R"({"matchId": "m1"})")));
    Reply("lobby.match.getSignUpPlayers", R"({"code": 200, "signUpCount": 2, "players": [
        {"nickname": "一二三四五六七八", "location": {"province": "广西", "city": "南宁"}},
        {"nickname": "一二三四五六七"}]})");
    RunFrames(1);
    auto rows = All<UISignUpPlayerItem>(w->PlayerList.Get()->GetNode());
    ASSERT_GE(rows.size(), 2u);
    // Numbers shown to the player start at 1, while the row index starts at 0.
    EXPECT_EQ(rows[0]->Index.Get()->GetText(), "1");
    EXPECT_EQ(rows[0]->Nickname.Get()->GetText(), "一二三四五六七..");
    EXPECT_EQ(rows[1]->Nickname.Get()->GetText(), "一二三四五六七");
}

TEST_F(UISignUpInfoWindowTest, TheTicketWindowShowsTheItemsNameAndSource) {
    // Only the key is of use here: the name and source are not in the argument and have to be
    // looked up.
    auto* w = Open<UIShowTicketInfoWindow>("ShowTicketInfoWindow", Value(Json(R"({"key": "ticket", "amount": 1})")));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Name.Get()->GetText(), "参赛券");
    EXPECT_EQ(w->SourceDesc.Get()->GetText(), "活动获得");
    // An unknown key must clear the name, or the previous item's name would stay on screen.
    w->SetData(Value(Json(R"({"key": "none"})")));
    EXPECT_EQ(w->Name.Get()->GetText(), "");
}

}  // namespace
}  // namespace dova
