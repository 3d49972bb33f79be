// The pointer on the viewer's hand in the table scene, against a stand-in table: a press raises,
// a drag past the discard line discards, a second tap discards, the exchange of three raises the
// server's suggestion and sends three tiles; a shut input gate never raises or sends; after a
// pung the drawn tile is announced where it rests and the first taps there discard.
#include "table/UITouchListener.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "table/MahjongActionArea.h"
#include "table/SelectCard.h"
#include "table/SelectObjectListener.h"
#include "ui/UIWindow.h"
#include "table/UITableLeastOverlay.h"
#include "tests/support/TableSceneFixture.h"

namespace dova {
namespace {

class UITouchListenerTest : public test::TableSceneFixture {
protected:
    void SetUp() override {
        TableSceneFixture::SetUp();
        LoadTable();
        DevTableOptions options;
        options.Game = "xzdd";
        options.Seed = 7;
        options.ThinkSeconds = 0.02;
        options.StartSeconds = 0.1;
        options.TurnSeconds = 600;  // the table waits for the test's hand
        options.ClaimSeconds = 0.5;
        options.ChooseSeconds = 600;
        OpenTable(options);
    }

    /// The first tile of the hand that is not the excluded suit's, or the last one.
    MahjongView* SomeTile() {
        const auto& tiles = Me()->Mahjongs();
        return tiles.empty() ? nullptr : tiles[tiles.size() / 2];
    }

    std::vector<int> Suggestion() const {
        std::vector<int> ids;
        if (auto entries = Store::Root().GetArray("board.changeData.players"))
            for (const Value& e : *entries)
                if (JsonUtil::GetInt(e, "index", -1) == 0)
                    if (auto picks = JsonUtil::GetArray(e, "defaultPickCards"))
                        for (const Value& id : *picks) ids.push_back(JsonUtil::ConvertTo<int>(id));
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

// A tile hidden back into its pool after a meld must not stay pickable at its old place.
TEST_F(UITouchListenerTest, AHiddenTileLeavesTheHandsTilesAndComesBackWhenShown) {
    ASSERT_TRUE(PlayUntil([&] { return Me()->Mahjongs().size() >= 13; }, 3000));
    MahjongView* tile = SomeTile();
    ASSERT_NE(tile, nullptr);
    auto* card = tile->GetComponent<SelectCard>();
    ASSERT_NE(card, nullptr);
    auto listed = [&] {
        return std::count(SelectCard::AllCards.begin(), SelectCard::AllCards.end(), card);
    };
    EXPECT_EQ(listed(), 1);
    tile->GetNode().SetActive(false);
    EXPECT_EQ(listed(), 0);
    tile->GetNode().SetActive(true);
    EXPECT_EQ(listed(), 1);
}

TEST_F(UITouchListenerTest, ExchangeRaisesTheSuggestionThenPressDragAndDoubleTapDiscard) {
    // The exchange of three: the server's suggestion rises by itself.
    ASSERT_TRUE(PlayUntil([&] {
        return Store::Root().GetInt("board.state") == 25 && RaisedIds().size() == 3;
    }, 3000)) << "state " << Store::Root().GetInt("board.state");
    const std::vector<int> suggestion = Suggestion();
    ASSERT_EQ(suggestion.size(), 3u);
    EXPECT_EQ(RaisedIds(), suggestion);
    EXPECT_EQ(SelectObjectListener::MaxSelectCount, 3);

    // A tap on a raised tile lowers it: two are not enough to send.
    MahjongView* raised = nullptr;
    for (MahjongView* t : Me()->Mahjongs())
        if (t->Data()->Id() == suggestion.front()) raised = t;
    ASSERT_NE(raised, nullptr);
    Tap(ScreenOf(raised));
    EXPECT_EQ(RaisedIds().size(), 2u);
    UITableLeastOverlay::OnClickChange();
    EXPECT_TRUE(changeSent.empty());
    // Tapped again it is picked again (with its suit's other picks), and the three are sent.
    Tap(ScreenOf(raised));
    ASSERT_EQ(RaisedIds().size(), 3u);
    const std::vector<int> chosen = RaisedIds();
    UITableLeastOverlay::OnClickChange();
    ASSERT_EQ(changeSent.size(), 1u);
    std::string expected = "[";
    for (std::size_t i = 0; i < chosen.size(); ++i)
        expected += (i ? "," : "") + std::to_string(chosen[i]);
    expected += "]";
    auto sorted = [](std::string text) {
        Value v = JsonLite::DeserializeObject(text);
        std::vector<int> ids;
        for (const Value& id : *v.ArrayPtr()) ids.push_back(JsonUtil::ConvertTo<int>(id));
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    EXPECT_EQ(sorted(changeSent.front()), chosen);
    ASSERT_TRUE(PlayUntil([&] { return sent["changeCards"] == 1; }, 300));

    // Play: a press raises a tile, a drag past the line discards it.
    ASSERT_TRUE(PlayUntil([&] { return MyTurn(); }, 6000))
        << "state " << Store::Root().GetInt("board.state");
    RunFrames(40);  // the hand settles
    ASSERT_TRUE(MyTurn());
    EXPECT_EQ(SelectObjectListener::MaxSelectCount, 1);
    MahjongView* tile = SomeTile();
    ASSERT_NE(tile, nullptr);
    const Vec2 at = ScreenOf(tile);
    ASSERT_LT(at.y, Touch()->OutLine) << "the hand lies below the discard line";
    Tap(at);
    EXPECT_TRUE(tile->GetComponent<SelectCard>()->IsSelect()) << "a press raises the tile";
    EXPECT_EQ(sent["play"], 0);
    Press(at);
    Move({at.x, at.y + 200});
    EXPECT_NE(Touch()->Dragged(), nullptr);
    Release({at.x, at.y + 200});
    ASSERT_TRUE(PlayUntil([&] { return sent["play"] == 1; }, 30)) << "the drag sent no play";

    // Next turn: a tap raises, a second tap discards.
    ASSERT_TRUE(PlayUntil([&] { return MyTurn(); }, 6000));
    RunFrames(40);
    tile = SomeTile();
    const Vec2 there = ScreenOf(tile);
    Tap(there);
    EXPECT_TRUE(tile->GetComponent<SelectCard>()->IsSelect());
    EXPECT_EQ(sent["play"], 1) << "one tap only raises";
    Tap(there);
    ASSERT_TRUE(PlayUntil([&] { return sent["play"] == 2; }, 30)) << "the double tap sent no play";
}

TEST_F(UITouchListenerTest, AShutGateNeverRaisesOrSends) {
    ASSERT_TRUE(PlayUntil([&] {
        return Store::Root().GetInt("board.state") == 25 && RaisedIds().size() == 3;
    }, 3000));
    auto* overlay = world->Find("GameTable")->GetComponent<UITableLeastOverlay>();
    ASSERT_NE(overlay, nullptr);
    // Into play by the test's own choices, through the board.
    UITableLeastOverlay::OnClickChange();
    ASSERT_TRUE(PlayUntil([&] { return MyTurn(); }, 6000));
    RunFrames(40);
    MahjongView* tile = SomeTile();
    const Vec2 at = ScreenOf(tile);
    auto* select = tile->GetComponent<SelectCard>();

    struct Gate {
        const char* what;
        std::function<void()> shut, open;
    };
    Node* windowNode = world->Find("Canvas")->CreateChild("SomeWindow");
    auto* window = windowNode->AddComponent<UIWindow>();
    windowNode->SetActive(false);
    UIWindowController::AddWindow(window);
    const std::vector<Gate> gates = {
        {"window open", [windowNode] { windowNode->SetActive(true); },
         [windowNode] { windowNode->SetActive(false); }},
        {"replay", [] { Store::Root().Set("board.isReplay", true); },
         [] { Store::Root().Set("board.isReplay", false); }},
        {"taken over", [] { Store::Root().Set("board.players[0].status.takenOver", 1); },
         [] { Store::Root().Set("board.players[0].status.takenOver", 0); }},
        {"not connected", [] { Store::Root().Set("network.state", 1); },
         [] { Store::Root().Set("network.state", 2); }},
    };
    for (const Gate& gate : gates) {
        gate.shut();
        Tap(at);
        Tap(at);
        Press(at);
        Move({at.x, at.y + 200});
        Release({at.x, at.y + 200});
        EXPECT_FALSE(select->IsSelect()) << gate.what;
        EXPECT_EQ(sent["play"], 0) << gate.what;
        // A press begun while open and released after the gate shut sends nothing either.
        gate.open();
        Press(at);
        gate.shut();
        Move({at.x, at.y + 200});
        Release({at.x, at.y + 200});
        EXPECT_EQ(sent["play"], 0) << gate.what;
        gate.open();
        Step();
        if (select->IsSelect()) Tap({5, 700});  // lowers it again: a touch beside the tiles
    }
    // Deactivated, the listener no longer follows the store.
    UITouchListener* touch = Touch();
    touch->SetEnabled(false);
    Store::Root().Set("board.isReplay", true);
    touch->SetEnabled(true);
    Store::Root().Set("board.isReplay", false);
    Tap(at);
    EXPECT_TRUE(select->IsSelect()) << "the gate opens again once enabled";
}

// The desktop run's table (tools/desktop-run.scenario.json, a scripted wall) played as the desktop
// run plays it: the suggested exchange, bamboo excluded, each turn a double tap on the last tile
// the listener announces, the pung offer taken, other offers passed.
class UITouchListenerPungTest : public test::TableSceneFixture {
protected:
    void SetUp() override {
        setenv("DOVA_ANNOUNCE_HAND", "1", 1);
        ::testing::internal::CaptureStdout();
        TableSceneFixture::SetUp();
        LoadTable();
        std::ifstream file(std::string(DOVA_SOURCE_DIR) + "/tools/desktop-run.scenario.json");
        std::stringstream text;
        text << file.rdbuf();
        const Value scenario = JsonLite::DeserializeObject(text.str());
        DevTableOptions options =
            DevTableOptions::FromJson(JsonUtil::GetJsonObject(scenario, "table"), {});
        ASSERT_FALSE(options.Wall.empty()) << "the desktop run's table has a scripted wall";
        options.TurnSeconds = options.ClaimSeconds = options.ChooseSeconds = 600;  // the test answers
        OpenTable(options);
        Store::Root().Register(this, "board.deciding", [this](Store*, ObserverCallbackEventArgs& e) {
            deciding = e.Context;
        }, 100);
        Store::Root().Register(this, "board.discarded", [this](Store*, ObserverCallbackEventArgs& e) {
            if (JsonUtil::GetInt(e.Context, "index", -1) == 0) ++discards;
        }, 100);
    }
    void TearDown() override {
        Forward(::testing::internal::GetCapturedStdout());
        unsetenv("DOVA_ANNOUNCE_HAND");
        TableSceneFixture::TearDown();
    }

    /// The places (pointer pixels, from the bottom left) of the listener's latest announcement
    /// numbered above `after`, or none.
    std::vector<Vec2> Announced(int after) {
        const std::string more = ::testing::internal::GetCapturedStdout();
        ::testing::internal::CaptureStdout();
        Forward(more);
        output += more;
        std::vector<Vec2> places;
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::string dova, turn;
            int number = 0;
            if (!(words >> dova >> turn >> number) || dova != "dova:" || turn != "turn" || number <= after)
                continue;
            announced = number;
            places.clear();
            for (std::string at; words >> at;) {
                const auto comma = at.find(',');
                places.push_back({std::stof(at.substr(0, comma)),
                                  static_cast<float>(Screen::Height()) - std::stof(at.substr(comma + 1))});
            }
        }
        return places;
    }

    /// What else was printed (the test's own failures among it) goes on to the error stream.
    static void Forward(const std::string& text) {
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("dova: ", 0) != 0) std::cerr << line << "\n";
    }

    /// Answers what the table asks of the viewer.
    void Answer() {
        const int state = Store::Root().GetInt("board.state");
        if (state == 25 && !exchanged && RaisedIds().size() == 3) {
            UITableLeastOverlay::OnClickChange();
            exchanged = true;
        }
        if (state == 26 && !excluded) {
            Store::Root().Do("board.exclude.type", JsonLite::DeserializeObject(R"({"typeCode":3})"));
            excluded = true;
        }
        if (deciding.IsNull()) return;
        int id = 0;
        if (JsonArrayPtr list = JsonUtil::GetArray(deciding, "declarations"))
            for (const Value& d : *list)
                if (JsonUtil::GetInt(d, "type") == 201) id = JsonUtil::GetInt(d, "id");
        auto args = JsonObject::Create();
        args->Set("id", id);
        args->Set("turn", JsonUtil::GetInt(deciding, "turn"));
        deciding = Value();
        if (id != 0) ++pungs;
        Store::Root().Do("board.declare", Value(args));
    }

    /// Steps, answering, until the listener announces the hand of a new turn; its places.
    std::vector<Vec2> NextAnnouncement() {
        std::vector<Vec2> places;
        (void)PlayUntil([&] {
            Answer();
            places = Announced(announced);
            return !places.empty();
        }, 9000);
        return places;
    }

    /// The desktop run's move on an announcement: a moment later two taps a quarter second
    /// apart on the last place listed. True when the discard went out.
    bool DoubleTapLast(const std::vector<Vec2>& places) {
        const int before = sent["play"];
        for (int i = 0; i < 6; ++i) Step();
        Tap(places.back());
        for (int i = 0; i < 7; ++i) Step();
        Tap(places.back());
        return PlayUntil([&] { Answer(); return sent["play"] > before; }, 30);
    }

    /// Plays one turn as the desktop run does, until the discard is shown; the announcements
    /// it took.
    int PlayTurn() {
        const int shown = discards;
        int tries = 0;
        for (bool out = false; !out && tries < 10;) {
            const std::vector<Vec2> places = NextAnnouncement();
            if (places.empty()) break;
            ++tries;
            out = DoubleTapLast(places);
        }
        EXPECT_TRUE(PlayUntil([&] { Answer(); return discards > shown; }, 300)) << "the discard was not shown";
        return tries;
    }

    Value deciding;
    std::string output;
    int announced = 0, discards = 0, pungs = 0;
    bool exchanged = false, excluded = false;
};

TEST_F(UITouchListenerPungTest, AfterAPungTheDrawnTileIsAnnouncedWhereItRestsAndTakesTheFirstTaps) {
    // The table offers the pung within the first turns.
    for (int turn = 0; pungs == 0; ++turn) {
        ASSERT_LT(turn, 4) << "no pung offered within the first turns";
        EXPECT_GE(PlayTurn(), 1);
        ASSERT_FALSE(HasFailure());
    }
    ASSERT_TRUE(PlayUntil([&] { return Me()->ActionArea->Count() == 1; }, 300)) << "the pung was not laid out";
    EXPECT_EQ(PlayTurn(), 1) << "the discard after the pung";
    ASSERT_EQ(Me()->Mahjongs().size(), 10u);

    // The next draw: announced once it rests, last, at the hand's drawn-tile place.
    const std::vector<Vec2> places = NextAnnouncement();
    ASSERT_EQ(places.size(), 11u);
    MahjongView* drawn = Me()->LastGetMahjong();
    ASSERT_NE(drawn, nullptr);
    ASSERT_EQ(Me()->Mahjongs().size(), 11u);
    EXPECT_TRUE(drawn->GetNode().ActiveInHierarchy());
    auto* select = drawn->GetComponent<SelectCard>();
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(SelectCard::AllCards.back(), select) << "the drawn tile is listed last";
    const auto slots = Me()->GetMahjongsPosition(11, HandState::Split);
    EXPECT_NEAR(drawn->GetNode().LocalPosition().x, slots.back().x, 1e-4) << "the drawn-tile place";
    RunFrames(30);
    const Vec2 rest = ScreenOf(drawn);
    EXPECT_NEAR(places.back().x, rest.x, 1.5f) << "announced where it rests";
    EXPECT_NEAR(places.back().y, rest.y, 1.5f) << "announced where it rests";
    for (std::size_t i = 0; i + 1 < places.size(); ++i)
        EXPECT_LT(places[i].x, places.back().x) << "the drawn tile is right of the row";
    // A tap there raises it; a second one discards (the excluded suit goes first).
    Tap(places.back());
    EXPECT_TRUE(select->IsSelect()) << "the tap found the drawn tile";
    const int before = sent["play"];
    Tap(places.back());
    EXPECT_TRUE(PlayUntil([&] { return sent["play"] > before; }, 30)) << "the second tap sent no discard";

    // The turns after it each take the first announcement's taps.
    for (int turn = 0; turn < 4 && Store::Root().GetInt("board.state") == 30; ++turn)
        EXPECT_EQ(PlayTurn(), 1) << "turn " << turn << " after the pung";
}

}  // namespace
}  // namespace dova
