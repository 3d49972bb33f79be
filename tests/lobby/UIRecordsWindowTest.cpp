/*
 * Plays a practice game against the live test server, then follows its record from the records
 * window to the rounds window and into the replay. Each stage depends on the one before: the game
 * must have produced a record, the list must have rows, and the round must be downloaded before
 * its replay button appears. As answers arrive over time, the test polls with PumpUntil and looks
 * windows and rows up again on each try.
 */
#include "lobby/UIRecordsWindow.h"

#include <gtest/gtest.h>

#include "board/BoardController.h"
#include "core/Cache.h"
#include "core/JsonUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "json/JsonLite.h"
#include "lobby/RecordsController.h"
#include "engine/ui/RectTransform.h"
#include "tests/lobby/LobbyLiveWindowFixture.h"
#include "ui/UIGrid.h"

namespace dova {
namespace {

class UIRecordsWindowTest : public test::LobbyLiveWindowFixture {
protected:
    void SetUp() override {
        LobbyLiveWindowFixture::SetUp();
        // The delays are zero or 0.05 so that a whole game fits into the wait for its record.
        Scenario(R"({"table": {"think": 0, "start": 0, "turn": 0.05, "choose": 0.05, "claim": 0.05, "seed": 5}})");
        server->Rooms().SetFillSeconds(0);
        // The test expects the round to offer its download first, so nothing cached by an earlier
        // run may remain.
        Cache::ClearCache();
        // The results are dropped; the calls matter because first use brings the two controllers
        // into being before the windows need them.
        RecordsController::Instance();
        BoardController::Instance();
        AddAssetWindow("RecordsWindow");
        AddAssetWindow("RecordRoundsWindow");
    }
    // Sends a request and pumps until its callback has run. An answer without a body becomes an
    // empty object, so null can only mean "not answered yet"; if the wait runs out, the failure is
    // recorded and null is returned.
    JsonObjectPtr Ask(const std::string& route, const char* body) {
        JsonObjectPtr reply;
        controller->Request(route, JsonLite::DeserializeObject(body).AsObject(),
                            [&reply](const NetworkRequestPtr&, const JsonObjectPtr& r) { reply = r ? r : JsonObject::Create(); });
        EXPECT_TRUE(PumpUntil([&reply] { return reply != nullptr; })) << route;
        return reply;
    }
    template <class T>
    std::vector<T*> Rows(UIGrid* grid) {
        // Only active direct children of the content that carry a T count as rows.
        std::vector<T*> rows;
        Node* content = &grid->GetContent()->GetNode();
        for (std::size_t k = 0; k < content->ChildCount(); ++k)
            if (auto* row = content->Child(k)->GetComponent<T>(); row && content->Child(k)->ActiveSelf()) rows.push_back(row);
        return rows;
    }
    template <class T>
    T* Window() {
        // Returns null when the window layer is missing or no active window has a T, so it can be
        // polled while a window is still opening.
        Node* windows = world->Find("Canvas/Windows");
        for (std::size_t k = 0; windows && k < windows->ChildCount(); ++k)
            if (auto* w = windows->Child(k)->GetComponent<T>(); w && windows->Child(k)->ActiveSelf()) return w;
        return nullptr;
    }
};

TEST_F(UIRecordsWindowTest, ARecordOpensItsRoundsWhoseReplayIsDownloadedThenPlayed) {
    Login();
    Store::Root().Set("user.uid", uid);
    ASSERT_TRUE(JsonUtil::Ok(Ask("lobby.game.matchPracticeRoom", R"({"game": "xzdd", "sceneId": "dova"})")));
    // The request is repeated until the server accepts it, as the table may not be ready the
    // moment the match is answered.
    ASSERT_TRUE(PumpUntil([this] {
        return JsonUtil::Ok(Ask("game.handler.action", R"({"sceneId": "GameTable", "type": "takeOver"})"));
    }));
    // The record exists only after the game has ended, hence the repeated question and the longer
    // limit of 30.
    ASSERT_TRUE(PumpUntil([this] {
        auto reply = Ask("lobby.records.getRecords", "{}");
        auto records = JsonUtil::GetArray(Value(reply), "records");
        return records && !records->Empty();
    }, 30));

    auto* records = Open<UIRecordsWindow>("RecordsWindow");
    ASSERT_NE(records, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return !Rows<UIRecordItem>(records->Grid.Get()).empty(); }));
    EXPECT_FALSE(Shown(records->Empty));
    UIRecordItem* row = Rows<UIRecordItem>(records->Grid.Get())[0];
    EXPECT_NE(row->Game.Get()->GetText().find("练习场"), std::string::npos);
    row->GetComponent<Button>()->onClick.Raise();
    UIRecordRoundsWindow* rounds = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        rounds = Window<UIRecordRoundsWindow>();
        return rounds && !Rows<UIRecordRoundItem>(rounds->Grid.Get()).empty();
    }));
    UIRecordRoundItem* round = Rows<UIRecordRoundItem>(rounds->Grid.Get())[0];
    EXPECT_TRUE(Shown(round->DownloadBtn));
    EXPECT_FALSE(Shown(round->ReplayBtn));
    round->OnDownloadClicked();
    // rfind with position 0 returns 0 only when the text starts with the given words, so whatever
    // follows them is left open. No pumping comes before this check: the click itself must change
    // the text.
    EXPECT_EQ(round->State.Get()->GetText().rfind("下载中", 0), 0u);
    ASSERT_TRUE(PumpUntil([&] { return Shown(round->ReplayBtn); }));
    EXPECT_FALSE(Shown(round->DownloadBtn));
    round->OnReplayClicked();
    ASSERT_TRUE(PumpUntil([] { return Store::Root().GetBool("board.isReplay"); }));
    // The replay is shown from the seat of the player who asked for it.
    EXPECT_EQ(Store::Root().GetLong("board.targetUid"), uid);
}

}  // namespace
}  // namespace dova
