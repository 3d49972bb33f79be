// The activity window's outcomes against the stand-in: the list by order with the forced item
// shown, and a refused or unanswered request that leaves what the window shows.
#include "social/UIActivityWindow.h"

#include <gtest/gtest.h>

#include "core/Cache.h"
#include "core/JsonUtil.h"
#include "devserver/DevConnector.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "json/JsonLite.h"
#include "social/ActivitiesController.h"
#include "tests/social/SocialWindowFixture.h"
#include "ui/UIGrid.h"

namespace dova {
namespace {

class UIActivityWindowTest : public test::SocialWindowFixture {
protected:
    void SetUp() override {
        SocialWindowFixture::SetUp();
        Cache::ClearCache();
        ActivitiesController::Instance();
        AddAssetWindow("ActivityWindow");
        Login();
    }
    void AskAgain() {
        auto context = JsonObject::Create();
        context->Set("identity", 77);
        Store::Root().Do(ActivitiesController::GET_ACTIVITIES, Value(context));
    }
    static std::string Title(const UIActivityWindow& w) {
        return JsonUtil::GetString(w.Current(), "title").value_or("");
    }
};

TEST_F(UIActivityWindowTest, ARefusalOrALostAnswerLeavesTheListShown) {
    auto* window = Open<UIActivityWindow>("ActivityWindow");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return window->Grid.Get()->GetDataCount() == 3; }));
    EXPECT_EQ(Title(*window), "周末双倍");  // forced, and first by order
    EXPECT_EQ(JsonUtil::GetString(window->Grid.Get()->GetData()->At(2), "title"), "停服公告");

    // Refused: only the reply's commands run (its toast), the list stays.
    server->Connector().Handle("lobby.handler.getActivities", [](DevRequest&) {
        return JsonLite::DeserializeObject(
                   R"({"code": 500, "cmds": [{"type": "toast", "content": "活动维护中"}]})")
            .AsObject();
    });
    commands.clear();
    AskAgain();
    ASSERT_TRUE(PumpUntil([&] { return !commands.empty(); }));
    EXPECT_EQ(JsonUtil::GetString(commands[0], "content"), "活动维护中");
    EXPECT_EQ(window->Grid.Get()->GetDataCount(), 3);
    EXPECT_EQ(Title(*window), "周末双倍");

    // No answer at all (lost or timed out): nothing changes either.
    server->Connector().Handle("lobby.handler.getActivities", [](DevRequest&) { return JsonObjectPtr(); });
    const std::size_t asked = Sent("lobby.handler.getActivities").size();
    AskAgain();
    ASSERT_TRUE(WaitSent("lobby.handler.getActivities", asked + 1));
    Advance(30);
    PumpFor(0.05);
    EXPECT_EQ(window->Grid.Get()->GetDataCount(), 3);
    EXPECT_EQ(Title(*window), "周末双倍");
}

TEST_F(UIActivityWindowTest, ARefusedFirstRequestShowsAnEmptyWindowThatStillWorks) {
    server->Connector().Handle("lobby.handler.getActivities", [](DevRequest&) {
        return JsonLite::DeserializeObject(R"({"code": 403})").AsObject();
    });
    auto* window = Open<UIActivityWindow>("ActivityWindow");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitSent("lobby.handler.getActivities"));
    PumpFor(0.1);
    EXPECT_EQ(window->Grid.Get()->GetDataCount(), 0);
    EXPECT_TRUE(window->Current().IsNull());
    EXPECT_FALSE(Cache::GetJsonObject(ActivitiesController::ROUTE));
}

}  // namespace
}  // namespace dova
