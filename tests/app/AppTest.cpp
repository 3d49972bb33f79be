/*
 * Starts the application object on a chosen channel inside the shell fixture and checks start-up,
 * the Back key and shutdown through their visible effects. Those effects are log lines, Store
 * values, the fixture's list of message boxes and a count of "messageBox.closed" events. Each test
 * calls StartApp first, then drives frames through PressBack or PumpUntil before it asserts.
 */
#include "app/App.h"

#include <gtest/gtest.h>

#include "board/BoardLink.h"
#include "net/NetworkSeam.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "net/Bridge.h"
#include "net/NetworkController.h"
#include "tests/app/ShellFixture.h"
#include "core/MessageBox.h"

namespace dova::test {
namespace {

class AppTest : public ShellFixture {
protected:
    void TearDown() override {
        Bridge::Instance().SetChannel("");
        ShellFixture::TearDown();
    }
    /// Makes the application object on `channel` and lets it start.
    void StartApp(const std::string& channel) {
        // The channel is set before the first App::Instance() call, so start-up already sees it.
        Bridge::Instance().SetChannel(channel);
        App::Instance();
        RunFrames(1);
        ASSERT_TRUE(App::Instance().Started());
    }
    void PressBack() {
        world->GetInput().KeyDown(Key::Escape);
        RunFrames(2);  // boxes show a frame later
        world->GetInput().KeyUp(Key::Escape);
    }
    int Closed() const { return closed_; }

    void SetUp() override {
        ShellFixture::SetUp();
        Store::Root().Register(this, "messageBox.closed",
                               [this](Store*, ObserverCallbackEventArgs&) { ++closed_; });
    }

private:
    int closed_ = 0;
};

TEST_F(AppTest, StartUpRunsInOrderAndConnects) {
    StartApp("official");
    auto lines = LinesStartingWith("App start-------time ");
    ASSERT_EQ(lines.size(), 4u);
    // The colon is part of the expected prefix, so step 1 matches "1:" but not "10:"; index i must
    // hold step i, which pins the order.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(lines[i].rfind("App start-------time " + std::to_string(i) + ":", 0), 0u);
    EXPECT_EQ(Loop().TargetFrameRate(), 30);
    EXPECT_TRUE(Screen::KeepAwake());
    EXPECT_EQ(App::Instance().CurChannel(), "official");
    // The board reaches the connection through the server link's request interface.
    EXPECT_TRUE(NetworkSeam::RequestImpl);
    EXPECT_EQ(board_link::CurrentSceneId(), "dova");
    EXPECT_TRUE(PumpUntil([] {
        return Store::Root().GetInt("network.state", -1) ==
               static_cast<int>(NetworkState::Connected);
    }));
}

TEST_F(AppTest, BackKeyOnTheOfficialChannelDoesNothing) {
    StartApp("official");
    PressBack();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(App::Instance().QuitConfirmation(), nullptr);
}

TEST_F(AppTest, BackKeyOnMirtAndHuaweiTogglesTheQuitBox) {
    for (const char* channel : {"mirt", "huawei"}) {
        SCOPED_TRACE(channel);
        // An App left from the previous channel would be reused by StartApp, so it goes first;
        // clearing boxes makes boxes[0] this channel's box.
        if (App::Exists()) App::Destroy();
        boxes.clear();
        StartApp(channel);
        PressBack();
        ASSERT_EQ(boxes.size(), 1u);
        auto box = boxes[0].AsRecord<MessageBox>();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->Message, "退出游戏？");
        EXPECT_FALSE(box->Cancelable);
        ASSERT_EQ(box->Buttons().size(), 2u);
        EXPECT_EQ(box->Buttons()[0]->Text, "退出");
        EXPECT_EQ(box->Buttons()[1]->Text, "取消");

        // closed_ keeps counting across both channels, so the check compares against a snapshot
        // instead of a fixed number.
        int closedBefore = Closed();
        PressBack();
        EXPECT_EQ(Closed(), closedBefore + 1);
        EXPECT_EQ(App::Instance().QuitConfirmation(), nullptr);
        // Closing a box does not remove it from boxes: the count is 1 after the first press, still
        // 1 after the second closes it, and 2 once this third press opens another.
        PressBack();
        EXPECT_EQ(boxes.size(), 2u);
    }
}

TEST_F(AppTest, DestroyingTheAppDisconnects) {
    StartApp("official");
    // Without waiting for the connection, the final check could pass on a socket that had never
    // connected.
    ASSERT_TRUE(PumpUntil([] {
        return Store::Root().GetInt("network.state", -1) ==
               static_cast<int>(NetworkState::Connected);
    }));
    App::Destroy();
    EXPECT_FALSE(App::Exists());
    EXPECT_FALSE(NetworkController::Instance().GetNetwork().SocketConnected());
}

}  // namespace
}  // namespace dova::test
