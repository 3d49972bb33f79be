#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/BoardController.h"
#include "core/SceneRequest.h"
#include "net/CommandController.h"
#include "net/NetworkSeam.h"
#include "json/JsonLite.h"
#include "core/JsonUtil.h"
#include "tests/support/MainLoopFixture.h"

namespace dova::test {

/// A board on the manual clock with a fake server link: requests are recorded and answered by
/// the test, board events are recorded in the order raised. The viewing player is uid 103.
class BoardFixture : public MainLoopFixture {
protected:
    struct SentRequest {
        std::string route;
        JsonObjectPtr body;
        NetworkSeam::Responded responded;
    };
    struct RaisedEvent {
        std::string key;
        Value context;
    };

    static constexpr std::int64_t kViewer = 103;

    void SetUp() override {
        MainLoopFixture::SetUp();
        CaptureLog();
        NetworkSeam::Detach();
        NetworkSeam::RequestImpl = [this](const std::string& route, const JsonObjectPtr& body,
                                          NetworkSeam::Responded responded, bool, bool, bool) {
            requests.push_back({route, body, std::move(responded)});
        };
        SetScene("GameTable");
        CommandController::Instance().Processor = [this](const Value&) { ++commandRuns; };
        Store::Root().Set("user.uid", kViewer);
        board = std::make_unique<BoardController>();
    }

    void TearDown() override {
        board.reset();
        CommandController::Instance().Processor = nullptr;
        NetworkSeam::Detach();
        MainLoopFixture::TearDown();
    }

    /// Records every event of the list as raised (plain observers, so nothing waits).
    void Record(const std::vector<std::string>& keys) {
        for (const std::string& key : keys) {
            Store::Root().Register(this, key, [this](Store*, ObserverCallbackEventArgs& e) {
                events.push_back({e.Key, JsonUtil::Copy(e.Context)});
            });
        }
    }
    void RecordAll() { Record(AllEvents()); }
    static std::vector<std::string> AllEvents() {
        return {"board.inited",
                "board.dealt",
                "board.drawn",
                "board.discarded",
                "board.discarded.successfully",
                "board.show.excluding",
                "board.selected.excluding",
                "board.declared",
                "board.lost",
                "board.deciding",
                "board.score.changed",
                "board.partialFinished",
                "board.finished",
                "board.buhua",
                "board.voting",
                "board.voted",
                "board.changing",
                "board.state.changed",
                "board.cardMetaData",
                "board.continue.state.changed",
                "board.declare.successfully",
                "board.vote.successfully",
                "board.done",
                "board.refreshed"};
    }

    /// The keys raised so far, in order.
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const RaisedEvent& e : events) keys.push_back(e.key);
        return keys;
    }
    /// The JSON text of the context of the n-th event with that key.
    std::string ContextOf(const std::string& key, int nth = 0) const {
        for (const RaisedEvent& e : events) {
            if (e.key == key && nth-- == 0) return JsonLite::SerializeObject(e.context);
        }
        return "<none>";
    }

    static JsonObjectPtr Parse(const std::string& text) {
        return JsonLite::DeserializeObject(text).AsObject();
    }
    void Push(const std::string& text) { board->OnBoardUpdated(Parse(text)); }
    void Act(const std::string& text) { board->OnBoardActed(Parse(text)); }

    /// The "board.players" array as JSON text of one key per seat.
    std::string SeatValues(const std::string& key) const {
        JsonArrayPtr values = JsonArray::Create();
        if (JsonArrayPtr players = board->Players()) {
            for (const Value& seat : *players) values->Add(JsonUtil::GetObject(seat, key));
        }
        return JsonLite::SerializeObject(values);
    }
    std::string Json(std::string_view path) const {
        return JsonLite::SerializeObject(Store::Root().GetObject(path));
    }
    std::vector<std::string> Warnings() const {
        std::vector<std::string> lines;
        for (const LogLine& line : logLines) {
            if (line.Kind == LogKind::Warning) lines.push_back(line.Text);
        }
        return lines;
    }
    /// The scene the navigation reports as shown.
    static void SetScene(const std::string& scene) {
        Store::Root().Set(SceneRequest::CURRENT_SCENE, scene);
    }
    /// Answers the n-th request with the reply text.
    void Answer(std::size_t n, const std::string& reply) {
        ASSERT_LT(n, requests.size());
        requests[n].responded(Parse(reply));
    }

    /// A table of four: A 101 (seat id 1), B 102, C 103 (the viewer), D 104, in state 30 with
    /// the viewer to play. Push count 4 for the viewer.
    static std::string InitialMessage(int pushCount = 4) {
        return R"({"id":"T1","init":1,"pushCounts":[{"uid":101,"current":90,"last":89},
            {"uid":103,"current":)" +
               std::to_string(pushCount) + R"(,"last":3}],"timestamp":1000,
            "config":"{\"gameType\":\"xzdd\",\"game\":\"xzdd\",\"roomType\":2,\"configId\":7}",
            "seats":[{"id":1,"uid":101,"score":10,"nickname":"A"},
                     {"id":2,"uid":102,"score":20,"nickname":"B"},
                     {"id":3,"uid":103,"score":30,"nickname":"C"},
                     {"id":4,"uid":104,"score":40,"nickname":"D"}],
            "commons":{"round":1,"maxRound":8,"maxCards":108,"ownerUid":101,"dealerUid":103,
                       "dices":[3,4],"recordId":"R1"},
            "controls":{"playingState":30,"turn":1,"playingTimeLeft":15,"tails":0,
                        "cardsLeft":55,"playingUid":103},
            "players":[{"uid":101,"cards":[0,0,0,0,0,0,0,0,0,0,0,0,0]},
                       {"uid":102,"cards":[0,0,0,0,0,0,0,0,0,0,0,0,0]},
                       {"uid":103,"cards":[111,112,121,131,141,151,161,171,181,191,211,221,231,241]},
                       {"uid":104,"cards":[0,0,0,0,0,0,0,0,0,0,0,0,0]}]})";
    }
    /// A change message for the viewer with the push counts and the sections given.
    static std::string Change(int current, int last, const std::string& sections) {
        return R"({"id":"T1","pushCounts":[{"uid":103,"current":)" + std::to_string(current) +
               R"(,"last":)" + std::to_string(last) + "}]" +
               (sections.empty() ? "" : "," + sections) + "}";
    }

    std::unique_ptr<BoardController> board;
    std::vector<SentRequest> requests;
    std::vector<RaisedEvent> events;
    int commandRuns = 0;
};

}  // namespace dova::test
