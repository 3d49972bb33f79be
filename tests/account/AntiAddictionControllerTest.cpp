/*
 * Follows an anti-addiction notice from its arrival to the player's answer: held back during a
 * game, shown as a message box in the lobby, followed by a logout when modal, and dropped when the
 * switch is off. The tests choose the scene through the store, send the notice through
 * TRIGGER_ACTION or as a command pushed by the server, and press the box's button. They then read
 * `CurInfo`, which holds the notice still pending, and the count of logouts.
 */
#include "account/AntiAddictionController.h"

#include <gtest/gtest.h>

#include "core/MessageBox.h"
#include "devserver/DevAccountRoutes.h"
#include "tests/account/AccountViewFixture.h"
#include "core/SceneRequest.h"

namespace dova {
namespace {

class AntiAddictionControllerTest : public test::AccountViewFixture {
protected:
    void SetUp() override {
        AccountViewFixture::SetUp();
        // Notices show while this switch is on; the second test turns it off to see one dropped.
        Store::Root().Set("resource.enables.fcm", true);
        Store::Root().Register(this, "user.logout",
                               [this](Store*, ObserverCallbackEventArgs&) { ++logouts; }, 1);
    }
    void BeforeServerStops() override {
        // Removes the parent key, and with it the fcm switch set above. The store root outlives
        // the test, so a value left here would reach the next one.
        Store::Root().Unset("resource.enables");
        Store::Root().Unset(SceneRequest::CURRENT_SCENE);
        AccountViewFixture::BeforeServerStops();
    }
    // With `modal` 0 the button just closes the notice; with 1 it also logs the player out.
    static JsonObjectPtr Notice(int modal) {
        auto info = JsonObject::Create();
        info->Set("type", "msgBox");
        info->Set("content", "您今日游戏时间已用完");
        info->Set("title", "防沉迷提示");
        info->Set("modal", modal);
        return info;
    }
    // Calls the first button's callback directly. Both at() calls throw when the box or the button
    // is missing, which gtest reports as a failure.
    void Press(std::size_t box) {
        auto record = boxes.at(box).AsRecord<MessageBox>();
        ASSERT_TRUE(record);
        record->Buttons().at(0)->Callback();
    }
    int logouts = 0;
};

TEST_F(AntiAddictionControllerTest, ANoticeDuringAGameWaitsForTheLobby) {
    AntiAddictionController controller;
    Store::Root().Set(SceneRequest::CURRENT_SCENE, "GameTable");
    Store::Root().Do(AntiAddictionController::TRIGGER_ACTION, Value(Notice(0)));
    // That no box comes can be seen only by giving the loop time to bring one. The pending
    // `CurInfo` then tells a notice held back from one lost.
    PumpFor(0.1);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(controller.CurInfo);
    // The lobby's start checks.
    controller.Check();
    ASSERT_TRUE(PumpUntil([this] { return boxes.size() == 1; }));
    Press(0);
    EXPECT_FALSE(controller.CurInfo);
    EXPECT_EQ(logouts, 0);
}

TEST_F(AntiAddictionControllerTest, AModalNoticeLogsOutInTheLobby) {
    AntiAddictionController controller;
    Store::Root().Set(SceneRequest::CURRENT_SCENE, "CardLobby");
    Store::Root().Do(AntiAddictionController::TRIGGER_ACTION, Value(Notice(1)));
    ASSERT_TRUE(PumpUntil([this] { return boxes.size() == 1; }));
    Press(0);
    EXPECT_EQ(logouts, 1);

    // A web notice that is no http(s) page is never opened and stays pending.
    auto page = JsonObject::Create();
    page->Set("type", "web");
    page->Set("url", "file:///etc/passwd");
    Store::Root().Do(AntiAddictionController::TRIGGER_ACTION, Value(page));
    PumpFor(0.1);
    // The one box is the modal notice from above: `boxes` keeps those already pressed, so a second
    // entry would mean the web notice had shown.
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(controller.CurInfo);
    // With the switch off, a notice is dropped when it would show.
    Store::Root().Set("resource.enables.fcm", false);
    controller.Check();
    EXPECT_FALSE(controller.CurInfo);
}

TEST_F(AntiAddictionControllerTest, TheStandInPushesANoticeAsACommand) {
    // The real command interpreter, as the pushed "call" comes in.
    CommandController::Instance().Processor = nullptr;
    AntiAddictionController controller;
    Store::Root().Set(SceneRequest::CURRENT_SCENE, "CardLobby");
    // Carries pushed commands from the link to the interpreter, so it has to stand before the
    // push. The inner lambda captures nothing and can therefore outlive the test body.
    network->RegisterNetworkEvent(
        this, std::string(CommandController::COMMANDED_NETWORK_EVENT_NAME),
        std::make_shared<const std::function<void(const JsonObjectPtr&)>>(
            [](const JsonObjectPtr& message) { CommandController::ProcessMessage(message, "cmds"); }));
    GuestLogin();
    // The push is addressed by user id, so the login has to be finished first.
    PushAntiAddictionNotice(*server, UserController::Id(), Notice(0));
    ASSERT_TRUE(PumpUntil([this] { return boxes.size() == 1; }));
    EXPECT_EQ(boxes[0].AsRecord<MessageBox>()->Title, "防沉迷提示");
    Press(0);
    EXPECT_FALSE(controller.CurInfo);
}

}  // namespace
}  // namespace dova
