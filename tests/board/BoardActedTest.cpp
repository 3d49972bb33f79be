/*
 * Feeds pushed action messages to the board and checks the events and store values they turn into.
 * The fixture first pushes a full table state numbered 4, so each test continues the numbering
 * from 5. Lists of key and values pairs in a message come out as flat event contexts, with user
 * ids translated to seat indexes.
 */
#include <gmock/gmock.h>

#include "tests/board/BoardFixture.h"

namespace dova::test {
namespace {

class BoardActedTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        RecordAll();
        Record({"board.spoken", "board.emoted", "Send.Emoji", "CardTypeActivity"});
        Push(InitialMessage(4));
        // Drops the events of the initial state, so that the tests see only what their own
        // messages raise.
        events.clear();
    }
    // Builds an action message numbered count that names count - 1 as its predecessor. ActAt(5,
    // ...) therefore follows the initial message 4, and calls within a test must go up by one.
    void ActAt(int count, const std::string& action) {
        Act(R"({"id":"T1","pushCounts":[{"uid":103,"current":)" + std::to_string(count) +
            R"(,"last":)" + std::to_string(count - 1) + R"(}],"action":)" + action + "}");
    }
};

TEST_F(BoardActedTest, SpeakWithAWholeNumberDurationAndAnUnseatedSender) {
    // User 999 has no seat, so the index is -1, but the speech is still announced. The duration
    // arrives as the whole number 4 and is passed on as 4.
    ActAt(5, R"({"type":"chat","players":[{"uid":999,
        "strData":[{"key":"type","values":["speak"]},{"key":"url","values":["http://v/1"]},
                   {"key":"fileName","values":["1.amr"]}],
        "intData":[{"key":"duration","values":[4]}]}]})");
    EXPECT_EQ(ContextOf("board.spoken"),
              R"({"index":-1,"url":"http://v/1","fileName":"1.amr","duration":4})");
}

TEST_F(BoardActedTest, EmojiRejectionAndActivity) {
    // Source and target are user ids in the message but seats in the event, counted from the local
    // player: 103 becomes 0 and 101 becomes 2.
    ActAt(5, R"({"type":"emoji","strData":[{"key":"type","values":["rose"]}],
        "intData":[{"key":"source","values":[101]},{"key":"target","values":[103]}]})");
    EXPECT_EQ(ContextOf("Send.Emoji"), R"({"type":"rose","source":2,"target":0})");
    ActAt(6, R"({"type":"reject"})");
    EXPECT_EQ(Json("board.isReject"), "true");
    // The award is nested one level deeper: its amount 3 becomes awardCount and its id "gold"
    // becomes awardId.
    ActAt(7, R"({"type":"activity","strData":[{"key":"content","values":["well done"]}],
        "dictData":[{"key":"awards","values":[{"intData":[{"key":"amount","values":[3]}],
                                               "strData":[{"key":"id","values":["gold"]}]}]}]})");
    EXPECT_EQ(ContextOf("CardTypeActivity"),
              R"({"content":"well done","awardCount":3,"awardId":"gold"})");
    // An unknown kind still takes its number; the next table message follows it.
    ActAt(8, R"({"type":"fireworks"})");
    Push(Change(9, 8, R"("controls":{"playingState":30,"turn":9})"));
    EXPECT_EQ(board->Turn(), 9);
    EXPECT_EQ(board->PushCount(), 9);
}

}  // namespace
}  // namespace dova::test
