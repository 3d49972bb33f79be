// Emotes at the table: the queue of each target seat, where each kind lands and whether it
// flies, what is dropped; the player window that offers them beside a seat, and the emote
// button's request with its refusals.
#include "overlay/UIExpressionController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/DataUtil.h"
#include "core/GameToastData.h"
#include "core/JsonUtil.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/Text.h"
#include "overlay/UIExpressionButton.h"
#include "overlay/UIPlayerInfo.h"
#include "overlay/UIPlayerInfoWindow.h"
#include "tests/overlay/OverlaySceneFixture.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowController.h"

namespace dova {
namespace {

// Drives the emote queue on the scene's Expressions node over a fixed four-seat board. A throw
// goes in as a Send.Emoji event, RunFrames and RunFor move the time, and the checks read the
// controller's queue, the active copies under its container and the paths recorded by the silent
// backend. Seats are indexes 0 to 3 while the players' uids are 103, 2, 3 and 4, so a mix-up of
// the two shows.
class UIExpressionControllerTest : public test::OverlaySceneFixture {
protected:
    void SetUp() override {
        OverlaySceneFixture::SetUp();
        world->Find("GameTable")->SetActive(false);
        auto backend = std::make_unique<SilentAudioBackend>();
        // The raw pointer is taken before the move, because `backend` is empty afterwards. The
        // audio manager owns the object from then on, so `sounds` is meant for use up to the reset
        // in TearDown.
        sounds = backend.get();
        AudioManager::Instance().SetBackend(std::move(backend));
        // Each kind becomes a sound group with one entry that bears its own name, which is why the
        // tests can compare a played path with the kind that was thrown.
        for (const auto& kind : UIExpressionController::Kinds()) AudioManager::Instance().RegisterGroup({kind, {kind}});
        Store::Root().Set("board", JsonLite::DeserializeObject(R"({"state": 30, "config": {"game": "xlmj", "roomType": 2},
            "players": [{"uid": 103, "nickname": "我是一个好玩家", "score": 1200, "headFrame": "headFrame1",
                         "location": {"province": "四川省", "city": "成都市", "district": "武侯区"}},
                        {"uid": 2, "nickname": "小红"}, {"uid": 3, "nickname": "老王"},
                        {"uid": 4, "nickname": "阿花", "winAndLeave": 1}]})"));
        RunFrames(2);
    }
    // The audio manager is a singleton that outlives the test, so it is reset to keep this test's
    // backend and groups out of the next one.
    void TearDown() override {
        AudioManager::Instance().Reset();
        OverlaySceneFixture::TearDown();
    }
    UIExpressionController* Controller() const { return At("Expressions")->GetComponent<UIExpressionController>(); }
    // Pastes its arguments into JSON text, so pig, 0, 2 becomes an object with type "pig", source
    // 0 and target 2, both seat indexes. The kind is not escaped and must hold no quotes or
    // backslashes.
    void Throw(const std::string& kind, int source, int target) {
        Store::Root().Do("Send.Emoji", JsonLite::DeserializeObject(R"({"type": ")" + kind + R"(", "source": )" +
                                                                    std::to_string(source) + R"(, "target": )" +
                                                                    std::to_string(target) + "}"));
    }
    /// The emote copies on the table.
    std::vector<Node*> Copies() const {
        std::vector<Node*> out;
        Node* container = At("Expressions");
        for (std::size_t i = 0; i < container->ChildCount(); ++i) {
            Node* c = container->Child(i);
            // Copies keep the template's name, so the name sorts out the Target nodes and the
            // active check sorts out an inactive template. The result is in child order, which
            // lets a test index the copies by the order of its throws.
            if (c->Name() == "Template" && c->ActiveSelf()) out.push_back(c);
        }
        return out;
    }
    // Takes the target's world position into the container's local space and adds the offset
    // there, so the result can be compared directly with a copy's LocalPosition.
    Vec3 Landing(int target, Vec2 offset) const {
        Node* container = At("Expressions");
        Vec3 p = container->WorldToLocal().MultiplyPoint(At("Expressions/Target" + std::to_string(target))->Position());
        return {p.x + offset.x, p.y + offset.y, p.z};
    }
    SilentAudioBackend* sounds = nullptr;
};

// Allows half a unit on x and y and leaves z unchecked.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 0.5f);
    EXPECT_NEAR(a.y, b.y, 0.5f);
}

TEST_F(UIExpressionControllerTest, EachKindHasItsClipOffsetAndFlight) {
    // The two pig rows show that the look depends on the target seat as well as on the kind: seat
    // 2 gives qg1 raised by 20, seat 3 gives qg2 raised by 100.
    struct Case {
        const char* kind;
        int target;
        const char* clip;
        Vec2 offset;
        bool fly;
    } cases[] = {
        {"pig", 2, "qg1", {0, 20}, true},     {"pig", 3, "qg2", {0, 100}, true},
        {"duck", 0, "cy2", {100, 170}, false}, {"flower", 0, "xh1", {0, 0}, true},
        {"fight", 2, "jy1", {-120, -80}, false}, {"broom", 1, "szmy", {0, 30}, false},
        {"gun", 1, "sq1", {-150, -20}, true},  {"god", 2, "cs", {0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " at " + std::to_string(c.target));
        auto look = UIExpressionController::LookOf(c.kind, c.target);
        // A missing look must end the test here, because the lines below dereference it.
        ASSERT_TRUE(look);
        EXPECT_EQ(look->animation, c.clip);
        EXPECT_EQ(look->fly, c.fly);
        EXPECT_EQ(look->offset.x, c.offset.x);
        EXPECT_EQ(look->offset.y, c.offset.y);
    }
    // An unknown kind gives no look, and neither does a known kind at seat 4, one past the last
    // seat.
    EXPECT_FALSE(UIExpressionController::LookOf("egg", 1));
    EXPECT_FALSE(UIExpressionController::LookOf("pig", 4));

    // A duck is placed at once; a pig waits 0.3 s, then flies for 0.7 s.
    Throw("duck", 1, 0);
    // The pig goes to another seat than the duck, so both play together; at the same seat it would
    // wait in the queue.
    Throw("pig", 0, 2);
    RunFrames(1);
    auto copies = Copies();
    ASSERT_EQ(copies.size(), 2u);
    ExpectNear(copies[0]->LocalPosition(), Landing(0, {100, 170}));
    EXPECT_EQ(copies[1]->GetComponent<SkeletonAnimation>()->CurrentAnimation(), "qg1");
    const Vec3 from = copies[1]->LocalPosition();
    // About 0.25 s in, the pig is still inside its 0.3 s wait and must not have moved.
    RunFor(0.25);
    ExpectNear(copies[1]->LocalPosition(), from);
    // This brings the total to about 1.05 s, just past the 0.3 s wait plus the 0.7 s flight, so
    // the pig has landed but its clip still runs and the pointer is still good.
    RunFor(0.8);
    ExpectNear(copies[1]->LocalPosition(), Landing(2, {0, 20}));
    RunFor(1);
    EXPECT_TRUE(Copies().empty()) << "copies go when their clip ends";
}

TEST_F(UIExpressionControllerTest, OneSeatPlaysItsEmotesInTurnOthersAtOnce) {
    Throw("pig", 0, 2);
    Throw("gun", 1, 2);
    Throw("flower", 3, 1);
    RunFrames(1);
    EXPECT_TRUE(Controller()->Playing(2));
    EXPECT_TRUE(Controller()->Playing(1));
    // The count leaves out the emote that is playing: the pig is on, so the gun alone is waiting.
    EXPECT_EQ(Controller()->Queued(2), 1u);
    // Pig and flower have copies; the gun gets one when its turn comes. The queue belongs to the
    // target seat, so the three different senders make no difference.
    EXPECT_EQ(Copies().size(), 2u);
    // The flower's sound comes a second after it shows; the pig's at once.
    ASSERT_EQ(sounds->sounds.size(), 1u);
    EXPECT_EQ(sounds->sounds[0].path, "pig");
    // Just past the flower's one-second sound delay and still within the pig's 1.6 s, so the
    // second sound must be the flower and not the gun.
    RunFor(1.05);
    ASSERT_EQ(sounds->sounds.size(), 2u);
    EXPECT_EQ(sounds->sounds[1].path, "flower");
    RunFor(0.6);  // the pig's 1.6 s are over: the gun follows at seat 2
    EXPECT_EQ(Controller()->Queued(2), 0u);
    EXPECT_TRUE(Controller()->Playing(2));
    EXPECT_EQ(sounds->sounds.back().path, "gun");
}

TEST_F(UIExpressionControllerTest, EmotesOfNoSeatOrKindAreDroppedAndTheSeatGoesOn) {
    CaptureLog();
    Throw("pig", -1, 2);  // an unseated sender
    Throw("pig", 1, 7);
    // No frame has run yet: a throw from seat -1 and one at seat 7 leave nothing waiting at seat
    // 2.
    EXPECT_EQ(Controller()->Queued(2), 0u);
    Throw("egg", 1, 2);  // unknown kind: dropped when its turn comes
    Throw("block", 1, 2);
    // Two frames are enough for the egg to be dropped and the block behind it to start, so a bad
    // emote does not hold up its seat.
    RunFrames(2);
    EXPECT_TRUE(Controller()->Playing(2));
    ASSERT_EQ(Copies().size(), 1u);
    EXPECT_EQ(Copies()[0]->GetComponent<SkeletonAnimation>()->CurrentAnimation(), "bz1");
    // Disabled, the controller takes no emotes and frees every seat.
    At("Expressions")->SetActive(false);
    // Thrown while the node is inactive, this pig must not turn up after the node is switched on
    // again. The block that was playing is cleared as well, copy included.
    Throw("pig", 1, 2);
    At("Expressions")->SetActive(true);
    EXPECT_FALSE(Controller()->Playing(2));
    EXPECT_EQ(Controller()->Queued(2), 0u);
    EXPECT_TRUE(Copies().empty());
}

class PlayerInfoWindowTest : public UIExpressionControllerTest {
protected:
    void SetUp() override {
        UIExpressionControllerTest::SetUp();
        windows.AddFile("PlayerInfoWindow",
                        std::string(DOVA_SOURCE_DIR) + "/assets/bundles/window/playerinfowindow/PlayerInfoWindow.json");
        // The loader looks names up in the `windows` member, so the templates must live as long as
        // windows are being created.
        UIWindowController::SetWindowLoader([this](std::string_view name) { return windows.Find(name); });
        Store::Root().Register(this, "window.show", [this](Store*, ObserverCallbackEventArgs& e) {
            ++shows;
            UIWindowController::CreateWindow(*JsonUtil::GetString(e.Context, "name"), UIWindowState::Show,
                                             JsonUtil::GetObject(e.Context, "context"));
        });
        // The `own` flag splits the list: duck and flower are offered at the viewer's own seat,
        // pig and gun at the other seats.
        Store::Root().Set("resource.dova.emojiItems", JsonLite::DeserializeObject(R"([
            {"type": "pig", "costInfo": "免费"}, {"type": "duck", "costInfo": "100金币", "own": true},
            {"type": "flower", "costInfo": "免费", "own": true}, {"type": "gun", "costInfo": "100金币"}])"));
        Store::Root().Register(this, "toast.pop", [this](Store*, ObserverCallbackEventArgs& e) {
            toasts.push_back(e.Context.AsRecord<GameToastData>()->Content);
        });
        // The whole context is kept because a test needs the request's identity to write a
        // matching reply.
        Store::Root().Register(this, "board.emoji", [this](Store*, ObserverCallbackEventArgs& e) {
            emojis.push_back(e.Context);
        });
        // The open flag is static, so a lock left by an earlier test would swallow this test's
        // first tap.
        UIPlayerInfo::ResetOpenFlag();
    }
    // Null means that no such window exists, which the tests use as the sign that it has closed.
    UIPlayerInfoWindow* Window() const {
        Node* n = world->Find("Canvas/Windows/PlayerInfoWindow");
        return n ? n->GetComponent<UIPlayerInfoWindow>() : nullptr;
    }
    std::string Label(const std::string& path) const {
        return world->Find("Canvas/Windows/PlayerInfoWindow/Panel/Container/" + path)->GetComponent<Text>()->GetText();
    }
    // False both for a missing node and for one hidden by itself or by a parent.
    bool WindowShown(const std::string& path) const {
        Node* n = world->Find("Canvas/Windows/PlayerInfoWindow/Panel/Container/" + path);
        return n && n->ActiveInHierarchy();
    }
    UIExpressionButton* Emote(const std::string& path) const {
        return world->Find("Canvas/Windows/PlayerInfoWindow/Panel/Container/" + path)->GetComponent<UIExpressionButton>();
    }
    TemplateLibrary windows;
    int shows = 0;
    std::vector<std::string> toasts;
    std::vector<Value> emojis;
};

TEST_F(PlayerInfoWindowTest, ATapOpensTheWindowBesideTheSeatWithItsEmotes) {
    Click(At("Seat0/Container"));
    RunFrames(3);
    ASSERT_NE(Window(), nullptr);
    // The stored nickname has seven characters; six are kept and two dots stand for the rest.
    EXPECT_EQ(Label("Name"), "我是一个好玩..");
    EXPECT_EQ(Label("UID"), "ID:103");
    // The expected text comes from the same helpers, so this checks the stored location and the
    // two limits of 8, not the wording.
    EXPECT_EQ(Label("Location"), DataUtil::SetOmissionString(
        DataUtil::FormatLocation(Store::Root().GetObject("board.players[0].location").AsObject()), 8, 8));
    EXPECT_TRUE(WindowShown("Currency"));
    EXPECT_TRUE(WindowShown("MyEmoji"));
    EXPECT_FALSE(WindowShown("OthersEmoji"));
    EXPECT_EQ(Emote("MyEmoji/Button0")->Key, "duck");
    EXPECT_EQ(Emote("MyEmoji/Button1")->Key, "flower");
    EXPECT_FALSE(WindowShown("MyEmoji/Button1/CostBG")) << "a free item has no price badge";
    const Vec3 seat = At("Seat0")->LocalPosition();
    const Vec3 at = world->Find("Canvas/Windows/PlayerInfoWindow/Panel/Container")->LocalPosition();
    EXPECT_NEAR(at.x, seat.x + 330, 0.5f);
    EXPECT_NEAR(at.y, seat.y + 155, 0.5f);

    // A second tap within 2 s opens nothing; closing the window frees the taps at once.
    Node::Destroy(&Window()->GetNode());
    RunFrames(1);
    // Destroying the window must release the lock within its 2 s, or the tap on seat 2 below would
    // be ignored.
    EXPECT_FALSE(UIPlayerInfo::IsOpened);
    Click(At("Seat2/Container"));
    RunFrames(3);
    ASSERT_NE(Window(), nullptr);
    EXPECT_FALSE(WindowShown("Currency"));
    EXPECT_EQ(Emote("OthersEmoji/Other0")->Key, "pig");
    EXPECT_EQ(Emote("OthersEmoji/Other0")->Index, 2);
    EXPECT_EQ(Emote("OthersEmoji/Other1")->Key, "gun");
    const Vec3 seat2 = At("Seat2")->LocalPosition();
    EXPECT_NEAR(world->Find("Canvas/Windows/PlayerInfoWindow/Panel/Container")->LocalPosition().x, seat2.x + 200, 0.5f);

    // An emote aimed at seat 2 goes out once until its reply; the seat emptying closes the window.
    Emote("OthersEmoji/Other0")->OnClick();
    // This press falls between the first request and its reply, so it sends nothing and the count
    // stays at one.
    Emote("OthersEmoji/Other0")->OnClick();
    ASSERT_EQ(emojis.size(), 1u);
    EXPECT_EQ(JsonUtil::GetString(emojis[0], "type"), "pig");
    // The request carries 3, which is the uid of the player at index 2, while the button's own
    // Index is 2.
    EXPECT_EQ(JsonUtil::GetInt(emojis[0], "target"), 3);
    EXPECT_TRUE(Emote("OthersEmoji/Other0")->CoolingDown());
    auto reply = JsonObject::Create();
    // The reply repeats the request's identity, which ties it to the waiting button.
    reply->Set("identity", JsonUtil::GetInt(emojis[0], "identity"));
    reply->Set("response", JsonLite::DeserializeObject(R"({"code": 404})"));
    Store::Root().Do("board.done", Value(reply));
    EXPECT_FALSE(Emote("OthersEmoji/Other0")->CoolingDown());
    EXPECT_THAT(toasts, ::testing::ElementsAre("牌局已结束，无法发送"));
    Store::Root().Set("board.players[2].uid", 0);
    RunFor(0.5);
    EXPECT_EQ(Window(), nullptr);
}

TEST_F(PlayerInfoWindowTest, TapsAreLockedForTwoSecondsAndOnlyOccupiedSeatsDuringTheHandOpen) {
    Click(At("Seat1/Container"));
    // The lock is shared by the seats: the tap on seat 1 also blocks seat 2.
    Click(At("Seat2/Container"));
    EXPECT_EQ(shows, 1);
    RunFor(2.1);
    Click(At("Seat2/Container"));
    EXPECT_EQ(shows, 2);
    // The lock has to run out first, so that the refusals below come from the empty seat and the
    // board state.
    RunFor(2.1);
    Store::Root().Set("board.players[3].uid", 0);
    // Calling the handler directly tests its own refusal, whatever a pointer press would hit.
    At("Seat3")->GetComponent<UIPlayerInfo>()->OnClick();
    Store::Root().Set("board.state", 40);
    At("Seat1")->GetComponent<UIPlayerInfo>()->OnClick();
    EXPECT_EQ(shows, 2) << "an empty seat and a finished hand open nothing";
}

TEST_F(PlayerInfoWindowTest, RoomsPlaceTheWindowAndEmptyListsHideTheRows) {
    Store::Root().Set("board.config.game", "xzdd");
    Store::Root().Set("resource.dova.emojiItems", JsonArray::Create());
    UIWindowController::CreateWindow("PlayerInfoWindow", UIWindowState::Show,
                                     JsonLite::DeserializeObject(R"({"index": 2, "localPosition": [10, 20, 0]})"));
    RunFrames(3);
    ASSERT_NE(Window(), nullptr);
    const Vec3 at = world->Find("Canvas/Windows/PlayerInfoWindow/Panel/Container")->LocalPosition();
    // In the xlmj game of the first test seat 2 put the window 200 to the right; under xzdd the
    // same index puts it 350 to the left, here at x = -340 and y = -75.
    EXPECT_NEAR(at.x, 10 - 350, 0.5f);
    EXPECT_NEAR(at.y, 20 - 95, 0.5f);
    EXPECT_FALSE(WindowShown("MyEmoji"));
    EXPECT_FALSE(WindowShown("OthersEmoji"));
    EXPECT_FALSE(WindowShown("Frame")) << "no head frame";

    // A player who has won and left gets no emote.
    UIExpressionButton* button = Emote("OthersEmoji/Other0");
    // Seat 3 carries winAndLeave 1. The press must stop before board.emoji is raised and show a
    // toast instead.
    button->SetData(3, JsonLite::DeserializeObject(R"({"type": "pig", "costInfo": "免费"})"));
    button->OnClick();
    EXPECT_TRUE(emojis.empty());
    EXPECT_THAT(toasts, ::testing::ElementsAre("该玩家已离开房间，无法发送表情"));
}

}  // namespace
}  // namespace dova

namespace dova {
namespace {

class EmoteRoundTripTest : public test::OverlaySceneFixture {};

TEST_F(EmoteRoundTripTest, AnEmoteGoesOutAsATableActionAndComesBackOverTheTarget) {
    DevTableOptions options;
    options.Seed = 3;
    options.StartSeconds = 0.1;
    // The long turn and choice times keep timeouts out of the way while the emote travels.
    options.TurnSeconds = 600;
    options.ChooseSeconds = 600;
    OpenTable(options);
    ASSERT_TRUE(PlayUntil([&] { return Store::Root().GetInt("board.players[2].uid") != 0; }, 600));
    auto* emote = At("Expressions")->GetComponent<UIExpressionController>();
    // The button stands on a node of its own outside the scene, so the way out and back runs
    // through the store and not through a window.
    Node holder("Button");
    auto* b = holder.AddComponent<UIExpressionButton>();
    b->SetData(2, JsonLite::DeserializeObject(R"({"type": "gun", "costInfo": "免费"})"));
    b->OnClick();
    EXPECT_TRUE(b->CoolingDown());
    ASSERT_TRUE(PlayUntil([&] { return emote->Playing(2); }, 300));
    EXPECT_FALSE(b->CoolingDown()) << "the reply frees the button";
}

}  // namespace
}  // namespace dova
