/*
 * Feeds table messages to a board and checks what comes out: the events raised, the state kept
 * under board, and in one case the request sent. InitialMessage starts a table; a later Change
 * carries its own number and that of the message before it, so a run goes 4, then (5,4), then
 * (6,5). Recording starts before the first Push so that the opening event is caught too. State is
 * compared as compact JSON text, in which member order and nulls count. Seat lists run from the
 * viewer: uid 103 at index 0, then 104, 101 and 102.
 */
#include <gmock/gmock.h>

#include "tests/board/BoardFixture.h"

namespace dova::test {
namespace {

using ::testing::ElementsAre;

class BoardTableTest : public BoardFixture {};

TEST_F(BoardTableTest, SeatsAreRotatedSoTheViewerSitsFirst) {
    RecordAll();
    Push(InitialMessage(4));
    // The viewer has orientation 2, so the index is (orientation - 2 + 4) % 4: orientation 3 lands
    // at 1, orientation 0 at 2 and orientation 1 at 3. The per-seat lists below share this order.
    EXPECT_EQ(SeatValues("uid"), "[103,104,101,102]");
    EXPECT_EQ(SeatValues("orientation"), "[2,3,0,1]");
    EXPECT_EQ(SeatValues("id"), "[3,4,1,2]");
    EXPECT_EQ(SeatValues("isOwner"), "[false,false,true,false]");
    EXPECT_EQ(SeatValues("isBanker"), "[true,false,false,false]");
    // Seats without dice show null, so the list keeps four entries and a position still matches
    // its seat.
    EXPECT_EQ(SeatValues("dices"), "[[3,4],null,null,null]");
    EXPECT_EQ(SeatValues("tableRank"), "[2,1,4,3]");
    EXPECT_EQ(SeatValues("canDiscard"), "[true,false,false,false]");
    EXPECT_EQ(board->BankerIndex(), 0);
    EXPECT_EQ(board->Remain(), 55);
    EXPECT_EQ(*board->Type(), "xzdd");
    EXPECT_THAT(Keys(), ElementsAre("board.inited"));
    EXPECT_EQ(events[0].context.AsObject()->Get("players").AsArray()->Count(), 4u);
}

TEST_F(BoardTableTest, EqualScoresRankTheHigherOrientationFirstAndAnEmptySeatZeroesRanks) {
    RecordAll();
    std::string message = InitialMessage(4);
    // Every score 10: ranks follow the orientation, highest first.
    for (const char* score : {"\"score\":20", "\"score\":30", "\"score\":40"}) {
        // std::string::replace throws when find returns npos, so a fixture whose scores no longer
        // match stops the test here instead of leaving the scores unequal.
        message.replace(message.find(score), std::string(score).size(), "\"score\":10");
    }
    Push(message);
    // Orientation 3 at index 1 takes rank 1, orientation 2 rank 2, orientation 1 rank 3 and
    // orientation 0 rank 4, which reads 2,1,4,3 in seat order.
    EXPECT_EQ(SeatValues("tableRank"), "[2,1,4,3]");
    // A seat entry with an id and no player empties that seat. Seat id 2 sits at index 3; its
    // player data goes, and the three seats still taken lose their ranks as well.
    Push(Change(5, 4, R"("seats":[{"id":2}])"));
    EXPECT_EQ(SeatValues("tableRank"), "[0,0,0,0]");
    EXPECT_EQ(Json("board.players[3]"), R"({"id":2,"tableRank":0})");
}

TEST_F(BoardTableTest, DiscardThenPungOfferEachWaitForTheirTurn) {
    RecordAll();
    Push(InitialMessage(4));
    // Keys is compared with the complete recorded list, so the events of the opening message are
    // dropped before the step under test.
    events.clear();
    // A (seat index 2) discards; the viewer may claim a pung.
    Push(Change(5, 4, R"("players":[{"uid":101,"lastCards":[131]}],
        "controls":{"playingState":30,"turn":2,"playingTimeLeft":10,"tails":0,"playingUid":0},
        "decisions":[{"id":5,"type":201,"card":131,"cards":[131,132,133]}])"));
    EXPECT_THAT(Keys(),
                ElementsAre("board.discarded.successfully", "board.discarded", "board.deciding"));
    EXPECT_EQ(ContextOf("board.discarded"), R"({"index":2,"cards":[131]})");
    EXPECT_EQ(
        ContextOf("board.deciding"),
        R"({"turn":2,"declarations":[{"id":5,"type":201,"card":131,"cards":[131,132,133]}]})");
    EXPECT_EQ(Json("board.players[2].discards"), "[131]");
    // A's hand is held as zeros because the viewer cannot see it. Tile 131 cannot be found there
    // by value, so one zero is taken off instead, leaving 12.
    EXPECT_EQ(Json("board.players[2].cards"), "[0,0,0,0,0,0,0,0,0,0,0,0]");
    EXPECT_EQ(SeatValues("playing"), "[false,false,true,false]");

    // The claim: the pung moves the tile out of A's pool; the next message clears the offer.
    events.clear();
    // senderUid 101 becomes originIndex 2 and tells whose discards give up the tile. The message
    // carries no decisions, and that absence is what turns the viewer's declarations back to null.
    Push(
        Change(6, 5, R"("players":[{"uid":103,"cards":[111,112,121,141,151,161,171,181,191,211,221],
        "fixedCardGroups":[{"id":1,"type":201,"card":131,"cards":[131,132,133],"senderUid":101}]}],
        "controls":{"playingState":30,"turn":3,"playingUid":103,"cardsLeft":54})"));
    EXPECT_THAT(Keys(), ElementsAre("board.declared"));
    EXPECT_EQ(ContextOf("board.declared"),
              R"([{"index":0,"meld":{"id":1,"type":201,"card":131,"cards":[131,132,133],)"
              R"("index":0,"originIndex":2}}])");
    EXPECT_EQ(Json("board.players[2].discards"), "[]");
    EXPECT_EQ(Json("board.players[0].declarations"), "null");
    EXPECT_EQ(SeatValues("canDiscard"), "[true,false,false,false]");
}

TEST_F(BoardTableTest, DrawFromTheTailIsDockingAndHiddenHandsLoseFaceDownTiles) {
    RecordAll();
    Push(InitialMessage(4));
    events.clear();
    // The drawn tile arrives as 0, face down. The tails value of 1 goes with docking being true in
    // the event.
    Push(Change(5, 4, R"("players":[{"uid":104,"drawingCards":[0]}],
        "controls":{"playingState":30,"turn":2,"tails":1,"playingUid":104})"));
    EXPECT_EQ(ContextOf("board.drawn"), R"({"index":1,"cards":[0],"docking":true})");
    // This hand goes from 14 with the draw to 13 after the discard, although 311 never stood among
    // its zeros.
    EXPECT_EQ(Store::Root().GetArray("board.players[1].cards")->Count(), 14u);
    Push(Change(6, 5, R"("players":[{"uid":104,"lastCards":[311]}],
        "controls":{"playingState":30,"turn":3,"tails":1,"playingUid":101})"));
    EXPECT_EQ(Store::Root().GetArray("board.players[1].cards")->Count(), 13u);
    EXPECT_EQ(Json("board.players[1].discards"), "[311]");
}

TEST_F(BoardTableTest, SelfDrawnWinEndsTheHand) {
    RecordAll();
    Push(InitialMessage(4));
    events.clear();
    Push(Change(5, 4, R"("players":[{"uid":103,"drawingCards":[242]}],
        "controls":{"playingState":30,"turn":2,"tails":0,"playingUid":103},
        "decisions":[{"id":9,"type":401,"card":242,"cards":[242]}])"));
    EXPECT_THAT(Keys(), ElementsAre("board.drawn", "board.deciding"));
    events.clear();
    // The scores list reads as change, new total, then huTypeScore: [30,60,12] gives result.score
    // 30, a seat score of 60 and huTypeScore 12. The other players send two numbers, which still
    // set their totals to 0, 10 and 30.
    Push(Change(6, 5, R"("controls":{"playingState":40,"turn":3,"playingUid":0},
        "finished":{"type":0,"winners":[103],"isHuangZhuang":0,
          "results":[{"uid":103,"scores":[30,60,12],"winStreakCount":2,
             "fixedCardGroups":[{"id":3,"type":401,"card":242,"cards":[242],"types":[1]},
                                {"type":0,"cards":[111,112,121]}]},
                     {"uid":101,"scores":[-10,0]},{"uid":102,"scores":[-10,10]},
                     {"uid":104,"scores":[-10,30]}]})"));
    EXPECT_THAT(Keys(), ElementsAre("board.finished", "board.state.changed"));
    EXPECT_EQ(ContextOf("board.state.changed"), "40");
    JsonObjectPtr result = Store::Root().GetJsonObject("board.players[0].result");
    // Ends the test on a missing result, before the lines below read through the pointer.
    ASSERT_TRUE(result);
    EXPECT_TRUE(JsonUtil::GetBool(result, "isZimo"));
    EXPECT_TRUE(JsonUtil::GetBool(result, "isWinner"));
    EXPECT_EQ(JsonUtil::GetInt(result, "score"), 30);
    EXPECT_EQ(JsonUtil::GetInt(result, "huTypeScore"), 12);
    // The groups are taken apart on arrival: the type 401 group ends up in huCards and the type 0
    // group becomes the hand [111,112,121], so the result itself no longer carries them.
    EXPECT_FALSE(result->Contains("fixedCardGroups"));
    EXPECT_EQ(SeatValues("score"), "[60,30,0,10]");
    EXPECT_EQ(SeatValues("winStreakCount"), "[2,0,0,0]");
    EXPECT_EQ(Json("board.players[0].cards"), "[111,112,121]");
    // The 401 group has no senderUid, so the winning tile is put down to the winner's own seat,
    // index 0.
    EXPECT_EQ(Json("board.players[0].huCards[0].originIndex"), "0");
    EXPECT_EQ(Json("board.finishedInfo"), R"({"type":0,"skipSettlement":false,"isHuangZhuang":0})");
    // board.finished is the first key above, so events[0] is its event, and the context already
    // holds the players with their results.
    JsonObjectPtr finished = events[0].context.AsObject();
    EXPECT_EQ(JsonUtil::GetInt(finished, "players[0].result.score"), 30);
    EXPECT_FALSE(board->GameOver());
}

TEST_F(BoardTableTest, TwoWinnersOnOneDiscardMakeOneLoss) {
    RecordAll();
    Push(InitialMessage(4));
    events.clear();
    Push(Change(5, 4, R"("players":[
        {"uid":103,"fixedCardGroups":[{"id":4,"type":402,"card":131,"cards":[131],"senderUid":101,"types":[3,5]}]},
        {"uid":104,"fixedCardGroups":[{"id":5,"type":402,"card":131,"cards":[131],"senderUid":101,"types":[5,7]}]}],
        "controls":{"playingState":30,"turn":2,"playingUid":103})"));
    // Both wins name sender 101, so they merge into one event for index 2. lostTypes starts with
    // the group type 402 and joins the lists [3,5] and [5,7], with the shared 5 given once.
    EXPECT_EQ(ContextOf("board.lost"), R"({"index":2,"winnerCount":2,"lostTypes":[402,3,5,7]})");
    EXPECT_THAT(Keys(), ElementsAre("board.lost", "board.declared"));
    // A player who has won never discards again, even when named as playing.
    EXPECT_EQ(SeatValues("canDiscard"), "[false,false,false,false]");
    EXPECT_EQ(SeatValues("playing"), "[true,false,false,false]");
}

TEST_F(BoardTableTest, ExchangeOfThreeGivesTheViewerTheTilesOfTheDiceSeat) {
    RecordAll();
    Push(InitialMessage(4));
    events.clear();
    // Entering playingState 25 raises the state event. The second message repeats 25, so
    // board.changing comes alone there.
    Push(Change(5, 4, R"("controls":{"playingState":25,"turn":2,"playingUid":0},
        "changeCards":{"state":1,"dice":4,"players":[{"uid":103,"cards":[]}]})"));
    EXPECT_THAT(Keys(), ElementsAre("board.changing", "board.state.changed"));
    EXPECT_EQ(ContextOf("board.changing"),
              R"({"state":1,"dice":4,"players":[{"uid":103,"cards":[],"index":0}]})");
    events.clear();
    Push(Change(6, 5, R"("controls":{"playingState":25,"turn":3,"playingUid":0},
        "changeCards":{"state":2,"dice":4,"players":[
           {"uid":103,"cards":[111,112,121]},{"uid":104,"cards":[211,212,213]},
           {"uid":101,"cards":[311,312,313]},{"uid":102,"cards":[221,222,223]}]})"));
    EXPECT_THAT(Keys(), ElementsAre("board.changing"));
    // With dice 4 the viewer receives the tiles put in by uid 101 at index 2, the seat opposite.
    // MyChangeData still shows what the viewer gave away.
    EXPECT_EQ(Json("board.changeData.changedCards"), "[311,312,313]");
    EXPECT_EQ(JsonLite::SerializeObject(board->MyChangeData()),
              R"({"uid":103,"cards":[111,112,121],"index":0})");
}

TEST_F(BoardTableTest, ExcludedSuitIsShownWithTheFirstDiscard) {
    RecordAll();
    Push(InitialMessage(4));
    events.clear();
    // typeCode without a discard only reports the choice. The reveal waits for that seat's first
    // tile and comes ahead of the two discard events.
    Push(Change(
        5, 4,
        R"("players":[{"uid":101,"typeCode":2}],"controls":{"playingState":30,"playingUid":101})"));
    EXPECT_EQ(ContextOf("board.selected.excluding"), R"({"index":2,"typeCode":2})");
    events.clear();
    Push(Change(
        6, 5,
        R"("players":[{"uid":101,"lastCards":[131]}],"controls":{"playingState":30,"playingUid":0})"));
    EXPECT_THAT(Keys(), ElementsAre("board.show.excluding", "board.discarded.successfully",
                                    "board.discarded"));
}

TEST_F(BoardTableTest, ScoreChangesByGameType) {
    RecordAll();
    Push(InitialMessage(4));
    events.clear();
    // Both messages share one results text, so the type number alone decides the event: 6 gives
    // board.partialFinished and 2 gives board.score.changed.
    const std::string results = R"("results":[{"uid":101,"scores":[5,15]}])";
    Push(Change(5, 4, R"("controls":{"playingState":30},"finished":{"type":6,)" + results + "}"));
    EXPECT_THAT(Keys(), ElementsAre("board.partialFinished"));
    events.clear();
    Push(Change(6, 5, R"("controls":{"playingState":30},"finished":{"type":2,)" + results + "}"));
    EXPECT_THAT(Keys(), ElementsAre("board.score.changed"));
    // Type 2 does not replace finishedInfo, so the 6 from the message before is still there.
    EXPECT_EQ(Json("board.finishedInfo.type"), "6");
    // deltaScore is the first number of [5,15]. The context is an array here, hence a path that
    // begins with [0].
    EXPECT_EQ(JsonUtil::GetInt(events[0].context, "[0].deltaScore"), 5);
}

TEST_F(BoardTableTest, VoteOpensAndClosesWithoutPausingTheTable) {
    Record({"board.inited"});
    Push(InitialMessage(4));
    Push(Change(5, 4, R"("controls":{"playingState":30},"vote":{"id":"v1","state":0,"info":[1]})"));
    // -1 marks a seat that has not answered yet. The answer of uid 104 then replaces it at index 1
    // alone.
    EXPECT_EQ(SeatValues("vote"), "[-1,-1,-1,-1]");
    Push(Change(6, 5,
                R"("controls":{"playingState":30},"vote":{"id":"v1","state":1,
                   "results":[{"uid":104,"values":[1]}]})"));
    EXPECT_EQ(SeatValues("vote"), "[-1,1,-1,-1]");
    EXPECT_FALSE(board->Paused());
    EXPECT_EQ(board->StepIndex(), 2);
    // A message without a vote part clears the voting state.
    Push(Change(7, 6, R"("controls":{"playingState":30})"));
    EXPECT_EQ(Json("board.voting"), "null");
}

TEST_F(BoardTableTest, CountdownRunsDownAndStopsAtZero) {
    RecordAll();
    Push(InitialMessage(4));
    EXPECT_DOUBLE_EQ(board->Countdown(), 15);
    RunFor(5);
    // Time advances in steps, so 15 - 5 needs a tolerance. The end is exact because the value is
    // held at 0 instead of running on to 15 - 25 = -10.
    EXPECT_NEAR(board->Countdown(), 10, 0.3);
    RunFor(20);
    EXPECT_DOUBLE_EQ(board->Countdown(), 0);
}

TEST_F(BoardTableTest, ContinuationRefusedForTheOwnerWhenTimeRunsOut) {
    RecordAll();
    std::string message = InitialMessage(4);
    // 14 is the length of the text searched for, and the new text is just as long, so the JSON
    // around it stays intact. This makes the viewer the owner.
    message.replace(message.find("\"ownerUid\":101"), 14, "\"ownerUid\":103");
    Push(message);
    Push(Change(5, 4, R"("controls":{"playingState":50},"continueInfoData":{"timeout":3})"));
    EXPECT_EQ(ContextOf("board.continue.state.changed"),
              R"({"isOwner":true,"data":{"timeout":3}})");
    // 3.5 seconds passes the timeout of 3, so the request goes out with no input from the test;
    // maxRound 0 in it is the refusal.
    RunFor(3.5);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(
        JsonLite::SerializeObject(requests[0].body),
        R"({"sceneId":"dova","type":"continue","action":{"maxRound":0,"paymentType":"normal"}})");
    EXPECT_FALSE(board->Board()->Contains("invokeId"));
}

}  // namespace
}  // namespace dova::test
