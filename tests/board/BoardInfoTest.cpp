/*
 * Checks what BoardInfo and the board's own accessors report before a table exists, after one was
 * pushed, and while a later message waits. Each test pushes the fixture's table of four and reads
 * the answers back from the board or from the "board.*" values in the store. Seats count from the
 * viewer, so uid 103 sits at index 0, 104 at 1, 101 at 2 and 102 at 3.
 */
#include <gmock/gmock.h>

#include "board/BoardInfo.h"
#include "net/Bridge.h"
#include "tests/board/BoardFixture.h"

namespace dova::test {
namespace {

class BoardInfoTest : public BoardFixture {};

// No message is pushed here, so these are the fallback values a caller gets: -1 for a missing seat
// or step, 0 for a missing uid.
TEST_F(BoardInfoTest, DefaultsWithoutATable) {
    EXPECT_EQ(BoardInfo::RoomType(), BoardType::Private);
    EXPECT_EQ(BoardInfo::RoomTypeName(), "");
    EXPECT_EQ(BoardInfo::MaxPlayerCount(), 4);
    EXPECT_EQ(BoardInfo::PlayerCount(), 0);
    EXPECT_FALSE(BoardInfo::GameType());
    EXPECT_TRUE(board->CheckHu(0));
    EXPECT_EQ(board->GetUID(2), 0);
    EXPECT_EQ(board->GetIndexWithUid(0), -1);
    EXPECT_FALSE(board->Active());
    EXPECT_EQ(board->StepIndex(), -1);
}

TEST_F(BoardInfoTest, AccessorsOfATable) {
    RecordAll();
    Push(InitialMessage(4));
    EXPECT_EQ(BoardInfo::RoomType(), BoardType::Gold);
    EXPECT_EQ(BoardInfo::RoomTypeName(), "gold");
    EXPECT_EQ(BoardInfo::ConfigId(), 7);
    EXPECT_EQ(BoardInfo::GameType(), std::optional<std::string>("xzdd"));
    EXPECT_EQ(BoardInfo::PlayerCount(), 4);
    EXPECT_EQ(BoardInfo::PlayingState(), 30);
    EXPECT_EQ(BoardInfo::RoomMaxRound(), 8);
    EXPECT_FALSE(BoardInfo::IsTakeOver());
    EXPECT_EQ(board->GetIndexWithUid(101), 2);
    EXPECT_EQ(JsonUtil::GetInt(board->Banker(), "uid"), 103);
    EXPECT_TRUE(board->CheckHu(4));
    EXPECT_FALSE(board->CheckHu(1));
    EXPECT_EQ(board->LastMessageState(), 30);
    // LastMessageState looks at the newest message received, which carries no playingState and
    // gives 0. State stays at 30 because that message has not been applied.
    Push(Change(6, 5, R"("controls":{"turn":2})"));  // waits for 5
    EXPECT_EQ(board->LastMessageState(), 0);
    EXPECT_EQ(board->State(), 30);
}

TEST_F(BoardInfoTest, WriteToAnUnseatedPlayerIsLoggedAndDropped) {
    RecordAll();
    Push(InitialMessage(4));
    logLines.clear();
    // Nobody has uid 555, so the index is -1; the write must end in one error line instead of
    // touching a seat.
    board->PlayerSet(board->GetIndexWithUid(555), "sex", 1);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(logLines[0].Text, "-1  sex");
    EXPECT_EQ(logLines[0].Kind, LogKind::Error);
}

TEST_F(BoardInfoTest, FlowerReplacementOfAHiddenHand) {
    RecordAll();
    Push(InitialMessage(4));
    events.clear();
    Push(Change(5, 4, R"("controls":{"playingState":30},"finished":{"type":5,"winners":[104],
        "results":[{"uid":104,"scores":[0,40],"huaCard":51}]})"));
    EXPECT_EQ(ContextOf("board.buhua", 0).substr(0, 21), R"({"index":1,"card":51,)");
    // The hand of 104 holds thirteen zeros, so card 51 cannot be found in it. One hidden card goes
    // instead, 13 - 1 = 12, and 51 is listed as a flower.
    EXPECT_EQ(Json("board.players[1].gotHuaCards"), "[51]");
    EXPECT_EQ(Store::Root().GetArray("board.players[1].cards")->Count(), 12u);
}

}  // namespace
}  // namespace dova::test

namespace dova::test {
namespace {

TEST_F(BoardInfoTest, PrivateRoomInvitation) {
    RecordAll();
    std::string message = InitialMessage(4);
    message.replace(message.find(R"("configId\":7)"), 13,
                    R"("configId\":7,\"maxPlayers\":4,\"maxRound\":8,\"paymentType\":\"aa\",)"
                    R"(\"phjp\":1,\"hasZi\":1,\"bonusCount\":2)");
    // The space in the id and the "&" in the channel show that the link is escaped (%20, %26)
    // while the title keeps the plain id.
    message.replace(message.find(R"("id":"T1")"), 9, R"("id":"12 34")");
    Push(message);
    Store::Root().Set("resource.joinRoomUrl", "http://example.com/join");
    Store::Root().Set("resource.IconUrl", "http://example.com/icon.png");
    Bridge::Instance().SetChannel("store&1");
    JsonObjectPtr invitation = board->PrivateRoomInvitation();
    // Bridge is shared by the whole process, so the channel is put back before the checks.
    Bridge::Instance().SetChannel("");
    EXPECT_EQ(JsonLite::SerializeObject(invitation),
              R"({"url":"http://example.com/join?action=join&code=12%2034&channel=store%261",)"
              R"("title":"房间号：12 34   模式：南宁麻将（房费均摊）   人数：4/4",)"
              R"("content":"8局、平胡可以接炮、免封胡三比、买2匹马。",)"
              R"("icon":"http://example.com/icon.png"})");
}

}  // namespace
}  // namespace dova::test
