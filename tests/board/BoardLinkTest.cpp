/*
 * Exercises the small set of functions through which the board reaches the server link, the scenes
 * and the play-time limiter. Requests go out through NetworkSeam, whose hooks are static, while
 * scene changes and the limiter's question travel as events on the root store. The tests replace
 * either end and look at what arrives there.
 */
#include "board/BoardLink.h"

#include <gtest/gtest.h>

#include "core/JsonUtil.h"
#include "core/SceneRequest.h"
#include "core/Store.h"
#include "net/NetworkController.h"
#include "net/NetworkSeam.h"
#include "tests/support/MainLoopFixture.h"

namespace dova {
namespace {

class BoardLinkTest : public test::MainLoopFixture {
protected:
    // The hooks outlive a single test, so they are detached before the main loop is torn down.
    void TearDown() override {
        NetworkSeam::Detach();
        MainLoopFixture::TearDown();
    }
};

TEST_F(BoardLinkTest, RequestsGoThroughTheServerLinksOneInterface) {
    NetworkSeam::UseNetworkController(NetworkController::Instance());
    EXPECT_EQ(board_link::CurrentSceneName(), SceneRequest::CurrentSceneName());
    EXPECT_EQ(board_link::CurrentSceneId(), "dova");
    // The controller is a shared instance and may already hold requests, hence the comparison with
    // the count before.
    std::size_t before = NetworkController::Instance().PendingRequests().size();
    auto body = JsonObject::Create();
    body->Set("type", "ready");
    board_link::Request("game.handler.action", body, [](const JsonObjectPtr&) {});
    const auto& pending = NetworkController::Instance().PendingRequests();
    ASSERT_EQ(pending.size(), before + 1);
    EXPECT_EQ(pending.back()->Route, "game.handler.action");
    // The body was given only "type"; the identity used to match a reply is added on the way out.
    EXPECT_TRUE(pending.back()->Message->Contains("identity"));
}

TEST_F(BoardLinkTest, AFailedRequestAnswersWithAnErrorReply) {
    NetworkSeam::RequestImpl = [](const std::string&, const JsonObjectPtr&,
                                  NetworkSeam::Responded responded, bool, bool, bool) {
        // A null answer stands for a failed request. The callback still receives an object, with
        // code 500, so board code can read "code" without a separate null branch.
        responded(nullptr);
    };
    JsonObjectPtr reply;
    board_link::Request("game.handler.action", JsonObject::Create(),
                        [&reply](const JsonObjectPtr& r) { reply = r; });
    ASSERT_TRUE(reply);
    EXPECT_EQ(JsonUtil::GetInt(reply, "code"), 500);
}

TEST_F(BoardLinkTest, ScenesAndThePlayTimeLimiterAreReachedThroughTheStore) {
    Store::Root().Set(SceneRequest::CURRENT_SCENE, "GameTable");
    Store::Root().Set("navigation.sceneContexts.GameTable", Value(JsonObject::Create()));
    Store::Root().Set("navigation.sceneContexts.GameTable.sceneId", "hall");
    EXPECT_TRUE(board_link::InTableScene());
    EXPECT_EQ(board_link::CurrentSceneId(), "hall");
    // With no observer to answer the question, the result is false and play is allowed.
    EXPECT_FALSE(board_link::CheckOverdosed(true));

    std::vector<std::string> asked;
    Store::Root().Register(this, SceneRequest::NAVIGATE, [&](Store*, ObserverCallbackEventArgs& e) {
        asked.push_back(JsonUtil::GetString(e.Context, "scene").value_or("") + "/" +
                        JsonUtil::GetString(e.Context, "context.sceneId").value_or(""));
    });
    Store::Root().Register(this, SceneRequest::BACK,
                           [&](Store*, ObserverCallbackEventArgs&) { asked.push_back("back"); });
    Store::Root().Register(this, "antiAddiction.checkOverdosed",
                           [](Store*, ObserverCallbackEventArgs& e) {
                               // The answer is written into the context object of the event
                               // itself, and the asker reads it there once the observers have run.
                               e.Context.AsObject()->Set("overdosed", true);
                           });
    board_link::OpenScene("GameTable", false);
    board_link::Back();
    // OpenScene was given just the scene name; "hall" is the id of the current scene, passed on in
    // the new context.
    EXPECT_EQ(asked, (std::vector<std::string>{"GameTable/hall", "back"}));
    EXPECT_TRUE(board_link::CheckOverdosed(true));
}

}  // namespace
}  // namespace dova
