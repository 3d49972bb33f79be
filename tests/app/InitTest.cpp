/*
 * Drives the loading scene "Init" and checks what the player would see: the status text, the
 * progress bar, the scene's message box, the intro animation and the hand-over to the login scene.
 * Most tests steer it through the store: Report dispatches a text and a progress value, while
 * other keys carry the network state and the box. The connection tests pump the loop until the app
 * reaches the gate or fails, and the last test reads pixels of an offscreen frame. The scene must
 * be loaded before the lookup helpers are used.
 */
#include "app/Init.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/Operation.h"
#include "core/Store.h"
#include "json/JsonValue.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "net/NetworkController.h"
#include "tests/app/ShellFixture.h"
#include "core/MessageBox.h"
#include "ui/UIGameEventListenerAcrossScenes.h"

namespace dova::test {
namespace {

class InitTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        AddSourceScene("Init", "init/Init.scene");
    }

    Node* Find(const char* path) { return world->Find(path); }
    // The node and its component are used without a null check, so this works only while the scene
    // is loaded and has that path.
    Text* Status() { return Find("Canvas/Content")->GetComponent<Text>(); }
    float BarWidth() {
        return Find("Canvas/ProgressBG/Progress")->GetComponent<RectTransform>()->sizeDelta.x;
    }

    // Wraps the text as "content" in the operation's arguments and sends the operation itself as
    // the payload, the form the scene's listener reads. The text and the progress therefore change
    // together in one dispatch.
    static void Report(const char* content, float progress) {
        auto operation = std::make_shared<Operation>();
        auto args = std::make_shared<JsonObject>();
        args->Set("content", Value(std::string(content)));
        operation->Args = Value(args);
        operation->Progress = progress;
        Store::Root().Do("resource.initing", Value(operation));
    }

    // The default of -1 keeps a state that has not been stored yet from counting as connected.
    bool Connected() {
        return Store::Root().GetInt("network.state", -1) ==
               static_cast<int>(NetworkState::Connected);
    }
};

TEST_F(InitTest, FirstVisitCreatesTheAppWhichConnectsThroughTheGate) {
    Load("Init");
    // Exists() is asked first, so the wait does not call Instance() before the scene has made the
    // app.
    EXPECT_TRUE(PumpUntil([] { return App::Exists() && App::Instance().Started(); }));
    EXPECT_FALSE(Init::FirstLoad);
    ASSERT_TRUE(PumpUntil([this] { return Connected(); }));
    // Connected keeps the last text; the account controller then reports its own: with no stored
    // login it goes to the login scene.
    EXPECT_EQ(Status()->GetText(), "登录跳转中...");
    EXPECT_EQ(Find("Canvas/VersionCode")->GetComponent<Text>()->GetText(),
              "Ver.1.5.6.r0");  // no hot-fix loader has stored its code yet
}

TEST_F(InitTest, ProgressSetsTheStatusAndTheBarWidth) {
    Load("Init");
    EXPECT_FLOAT_EQ(BarWidth(), 25);
    // The background is 800 wide: 25 + p * (800 - 55).
    struct Case {
        float progress;
        float width;
    };
    // Half progress gives 25 + 0.5 * 745 = 397.5 and full progress gives 770, which leaves 30 of
    // the background's 800 free.
    for (Case c : {Case{0, 25}, Case{0.5f, 397.5f}, Case{1, 770}}) {
        Report("正在检查更新", c.progress);
        EXPECT_FLOAT_EQ(BarWidth(), c.width) << c.progress;
    }
    EXPECT_EQ(Status()->GetText(), "正在检查更新");
}

TEST_F(InitTest, ProgressWithoutAnOperationChangesNothing) {
    Load("Init");
    Report("加载中", 0.5f);
    // A payload of the wrong type must leave both outputs alone: the text and the 397.5 from the
    // report at 0.5 both stay.
    Store::Root().Do("resource.initing", Value(std::string("not an operation")));
    EXPECT_EQ(Status()->GetText(), "加载中");
    EXPECT_FLOAT_EQ(BarWidth(), 397.5f);
}

TEST_F(InitTest, NetworkStatesSetTheStatusLine) {
    Load("Init");
    struct Case {
        int state;
        const char* text;
    };
    // Puts a text on the line that none of the cases expects, so even the first state has to
    // change it to pass.
    Report("进度", 0);
    // Connected (2) is left out: the account controller answers it with its own text.
    for (Case c : {Case{0, "网络关闭"}, Case{1, "连接中..."}, Case{3, "网络错误..."},
                   Case{7, "网络错误..."}}) {
        Store::Root().Set("network.state", Value(c.state));
        EXPECT_EQ(Status()->GetText(), c.text) << c.state;
    }
}

TEST_F(InitTest, OwnMessageBoxShowsAndHides) {
    Load("Init");
    Node* box = Find("Canvas/InitMessageBox");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->ActiveSelf());
    auto message = MessageBox::Create("网络连接失败", std::function<void()>{});
    Store::Root().Do("init.messageBox.show", Value(message));
    EXPECT_TRUE(box->ActiveSelf());
    // The box may add to the message, so the content is searched for the text rather than compared
    // with it.
    EXPECT_NE(Find("Canvas/InitMessageBox/Panel/Content")
                  ->GetComponent<Text>()
                  ->GetText()
                  .find("网络连接失败"),
              std::string::npos);
    EXPECT_EQ(Find("Canvas/InitMessageBox/Panel/Title")->GetComponent<Text>()->GetText(),
              "温馨提示");
    Store::Root().Do("init.messageBox.hide", Value(message));
    EXPECT_FALSE(box->ActiveSelf());
}

TEST_F(InitTest, ConnectionErrorShowsInTheScenesOwnBox) {
    // The gate has to be set to fail before the scene loads, because loading is what starts the
    // connection.
    Scenario(R"({"gate": {"fault": "http500"}})");
    // The listener sits on a persistent node, so it is still there after the scene load that
    // follows.
    world->Persistent().CreateNode("Listener")->AddComponent<UIGameEventListenerAcrossScenes>();
    Load("Init");
    Node* box = Find("Canvas/InitMessageBox");
    ASSERT_TRUE(PumpUntil([box] { return box->ActiveSelf(); }));
    EXPECT_EQ(Status()->GetText(), "网络错误...");
    EXPECT_GT(Find("Canvas/InitMessageBox/Panel/Buttons")->ChildCount(), 0u);
}

TEST_F(InitTest, IntroAnimationTimeGoesToTheLoginScene) {
    Load("Init");
    auto* init = Find("Init")->GetComponent<Init>();
    ASSERT_NE(init, nullptr);
    EXPECT_TRUE(init->Playing());
    EXPECT_TRUE(Find("Canvas/ChannelAnimation")->ActiveSelf());  // no channel reported
    EXPECT_FALSE(Find("Canvas/OfficialAnimation")->ActiveSelf());

    // Dispatches the step that runs between loading "Login" and showing it, then gives it two
    // frames to finish. It is run twice: while the intro plays it must store the animation time,
    // and after the clip has ended it must leave no such key, not even the one from the first run.
    auto prepare = [&] {
        auto operation = std::make_shared<Operation>();
        Navigation::Instance().Do(Navigation::GetPostloadingDispatchKey("Login"), Value(operation));
        RunFrames(2);
        EXPECT_EQ(operation->State(), OperationState::Successful);
    };
    prepare();
    EXPECT_TRUE(Store::Root().GetData()->Contains("initAnimationTime"));

    RunFor(2.5);  // the "start" clip lasts 2 seconds
    EXPECT_FALSE(init->Playing());
    prepare();
    EXPECT_FALSE(Store::Root().GetData()->Contains("initAnimationTime"));
}

TEST_F(InitTest, DisabledSceneStopsListening) {
    Load("Init");
    Report("甲", 0.2f);
    // Only the node holding the component is switched off; the status text belongs to another
    // branch, so it stays readable and must still show the first report.
    Find("Init")->SetActive(false);
    Report("乙", 0.9f);
    EXPECT_EQ(Status()->GetText(), "甲");
}

// Status text and progress bar reach the pixels of an offscreen frame.
TEST_F(InitTest, OffscreenFrameShowsTheStatusTextAndTheBar) {
    if (!std::filesystem::exists(kDefaultFontPath)) GTEST_SKIP() << "font not installed";
    SdlRenderer::Options options;
    options.offscreen = true;
    std::string error;
    auto renderer = SdlRenderer::Create(options, &error);
    ASSERT_TRUE(renderer) << error;
    Load("Init");
    Report("正在检查更新", 0.5f);
    RunFrames(1);
    renderer->Render(*world);

    // Pixels carry red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7. Ranges rather than
    // one exact colour leave room for blending.
    auto isGold = [](std::uint32_t p) {
        int r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
        return r > 200 && g > 150 && g < 200 && b < 100;
    };
    auto isLight = [](std::uint32_t p) {
        return (p >> 16 & 0xFF) > 200 && (p >> 8 & 0xFF) > 200 && (p & 0xFF) > 200;
    };
    // The bar: 800 wide around the centre, 222 below it; it fills from 15 past its left edge.
    int barY = 375 + 222;
    // The bar starts at x = 282. At half progress it is 397.5 wide and ends near 679, so the
    // sample at +390 (672) lies inside it and the one at +420 (702) lies past it.
    int barLeft = 667 - 400 + 15;
    EXPECT_TRUE(isGold(renderer->PixelAt(barLeft + 5, barY)));
    EXPECT_TRUE(isGold(renderer->PixelAt(barLeft + 390, barY)));
    EXPECT_FALSE(isGold(renderer->PixelAt(barLeft + 420, barY)));
    EXPECT_FALSE(isGold(renderer->PixelAt(barLeft + 700, barY)));

    // The status line: white glyphs in its row, centred, and none once it is empty.
    auto lightPixels = [&] {
        // Scans rows 525 to 564 and the 400 columns centred on 667, where the status line is
        // drawn.
        int count = 0;
        for (int y = 375 + 150; y < 375 + 190; ++y)
            for (int x = 467; x < 867; ++x) count += isLight(renderer->PixelAt(x, y));
        return count;
    };
    int withText = lightPixels();
    EXPECT_GT(withText, 200);
    // An empty text must leave no light pixel, which proves that the ones counted before were
    // glyphs and not background. The frame has to be rendered again first, since PixelAt reads the
    // last one drawn.
    Report("", 0.5f);
    RunFrames(1);
    renderer->Render(*world);
    EXPECT_EQ(lightPixels(), 0);
}

}  // namespace
}  // namespace dova::test
