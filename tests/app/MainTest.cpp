#include "app/Main.h"

#include <gtest/gtest.h>

#include "core/Cache.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "tests/app/ShellFixture.h"

namespace dova::test {
namespace {

/// "Main" from the asset sources; "Init" is an empty stand-in, so nothing connects.
class MainTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        world->Scenes().Templates().AddText("Init", R"({"nodes": [{"name": "Stand-in"}]})");
        Cache::SetString("mainSceneCopyright", "");
    }
    void TearDown() override {
        Cache::SetString("mainSceneCopyright", "");
        ShellFixture::TearDown();
    }

    /// A "Main" scene with `images` splash pictures shown `deley` seconds each.
    void AddMain(int images, float deley) {
        // Every splash node ends with a comma because the Info node always follows, while
        // references get a comma before all but the first. With no images both strings stay empty
        // and the list becomes [].
        std::string splash, refs;
        for (int i = 0; i < images; ++i) {
            std::string name = "Splash" + std::to_string(i);
            splash += R"({"name": ")" + name + R"(", "active": false},)";
            refs += std::string(i ? "," : "") + R"({"image": ")" + name + R"("})";
        }
        world->Scenes().Templates().AddText("Main", R"({"nodes": [)" + splash +
                                                        R"({"name": "Info", "active": false},
                        {"name": "Bottom", "components": [{"type": "RectTransform"},
                            {"type": "Text", "text": "kept"}]},
                        {"name": "Main", "components": [{"type": "Main", "BottomText": "Bottom",
                            "Info": "Info", "Deley": )" +
                                                        std::to_string(deley) + R"(, "Images": [)" +
                                                        refs + "]}]}]}");
    }

    bool InInit() const { return world->Find("Stand-in") != nullptr; }
};

TEST_F(MainTest, SplashImagesThenInfoThenTheLoadingScene) {
    AddMain(3, 1.5f);
    Load("Main");
    EXPECT_TRUE(world->Find("Splash0")->ActiveSelf());
    // With 1.5 s a step, the pictures change at 1.5 and 3.0 and the panel takes over at 4.5, so it
    // shows at 4.6 and 5.8. Its own delay ends at 6.0, and 6.8 is past that.
    RunFor(1.6);
    EXPECT_FALSE(world->Find("Splash0")->ActiveSelf());
    EXPECT_TRUE(world->Find("Splash1")->ActiveSelf());
    RunFor(3.0);
    EXPECT_TRUE(world->Find("Info")->ActiveSelf());
    EXPECT_FALSE(world->Find("Splash2")->ActiveSelf());
    RunFor(1.2);  // 5.8 s: the panel still shows
    EXPECT_FALSE(InInit());
    RunFor(1.0);
    EXPECT_TRUE(InInit());
    EXPECT_EQ(Navigation::CurrentSceneName(), "Init");
}

TEST_F(MainTest, WithoutImagesTheInfoPanelShowsForOneDelay) {
    AddMain(0, 1.0f);
    Load("Main");
    EXPECT_TRUE(world->Find("Info")->ActiveSelf());
    // One delay of 1.0 s: still on the panel at 0.8, gone by 1.8.
    RunFor(0.8);
    EXPECT_FALSE(InInit());
    RunFor(1.0);
    EXPECT_TRUE(InInit());
}

TEST_F(MainTest, StoredCopyrightReplacesTheBottomLineOnlyWhenNotEmpty) {
    AddMain(0, 1.0f);
    Load("Main");
    EXPECT_EQ(world->Find("Bottom")->GetComponent<Text>()->GetText(), "kept");

    Cache::SetString("mainSceneCopyright", "© 2026 Dova");
    Load("Main");
    EXPECT_EQ(world->Find("Bottom")->GetComponent<Text>()->GetText(), "© 2026 Dova");
}

TEST_F(MainTest, OnlyTheFirstStartSkipsUnloadingTheBundles) {
    AddMain(0, 1.0f);
    // The flag is static and outlasts the scene, so this test needs it to be still true on entry.
    EXPECT_TRUE(Main::FirstLoad);
    Load("Main");
    EXPECT_FALSE(Main::FirstLoad);
    CaptureLog();
    Load("Main");  // a second start unloads every bundle first; nothing is loaded, nothing fails
    EXPECT_FALSE(Main::FirstLoad);
}

}  // namespace
}  // namespace dova::test
