// The network icon: the sprite chosen from the native answer, kept when unchanged, refreshed
// every 10 seconds while shown.
#include "overlay/SignalInfo.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/ui/UIImage.h"
#include "json/JsonLite.h"
#include "tests/net/NetTestSupport.h"
#include "tests/overlay/OverlayWidgetFixture.h"
#include "tests/support/MainLoopFixture.h"

namespace dova {
namespace {

// Kind is matched without regard to case and strength is held to the icon's range: wifi 5 gives 3
// and wifi 0 gives 1, while 4g 9 gives 4. An empty, missing or "none" kind, or a null answer,
// falls to signal_1 whatever the strength.
TEST(SignalInfo, TheSpriteFollowsTheKindAndStrength) {
    struct Case {
        const char* answer;
        const char* sprite;
    } cases[] = {
        {R"({"type":"wifi","signalStrength":5})", "wifi_3"},
        {R"({"type":"WIFI","signalStrength":0})", "wifi_1"},
        {R"({"type":"4G","signalStrength":0})", "signal_1"},
        {R"({"type":"4G","signalStrength":4})", "signal_4"},
        {R"({"type":"4g","signalStrength":9})", "signal_4"},
        {R"({"type":"none","signalStrength":3})", "signal_1"},
        {R"({"type":"","signalStrength":3})", "signal_1"},
        {R"({"signalStrength":3})", "signal_1"},
        {"null", "signal_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(SignalInfo::SpriteFor(JsonLite::DeserializeObject(c.answer).AsObject()), c.sprite);
    }
}

class SignalInfoTest : public test::OverlayWidgetFixture {};

TEST_F(SignalInfoTest, AsksWhenShownAndEveryTenSecondsAndKeepsAnUnchangedImage) {
    test::TestAtlas atlas("CommonAtlas", {"wifi_1", "wifi_2", "wifi_3", "signal_1", "signal_2", "signal_3", "signal_4"});
    test::FakeNative& native = test::InstallFakeNative();
    native.results["getInternetReachability"] = R"({"type":"WIFI","signalStrength":2})";
    Node* root = Make("Signal");
    auto* image = root->AddComponent<UIImage>();
    auto* signal = root->AddComponent<SignalInfo>();
    signal->SingnalIcon.node = NodeHandle(root);
    // Switching off and on enables the component again now that its icon handle is set; the sprite
    // is checked without running a frame in between.
    root->SetActive(false);
    root->SetActive(true);
    ASSERT_NE(image->GetSprite(), nullptr);
    EXPECT_EQ(image->GetSprite()->name, "wifi_2");
    const auto first = image->GetSprite();

    // 5 s and 3 s make 8 s since the node was shown, so the emptied answer is not yet seen; 2.5 s
    // more makes 10.5 s, past the next request.
    RunFor(5);
    native.results["getInternetReachability"] = "";
    RunFor(3);
    EXPECT_EQ(image->GetSprite()->name, "wifi_2") << "not asked again before 10 s";
    RunFor(2.5);
    EXPECT_EQ(image->GetSprite()->name, "signal_1") << "no answer: one bar";

    native.results["getInternetReachability"] = R"({"type":"WIFI","signalStrength":2})";
    RunFor(10.1);
    ASSERT_EQ(image->GetSprite()->name, "wifi_2");
    const auto again = image->GetSprite();
    RunFor(10.1);
    // Compares the sprite itself rather than its name.
    EXPECT_EQ(image->GetSprite(), again) << "an unchanged answer leaves the image alone";
    EXPECT_EQ(first, again);

    // The 20 s hidden cover two request periods, so signal_3 would show up if the asking went on.
    root->SetActive(false);
    native.results["getInternetReachability"] = R"({"type":"4G","signalStrength":3})";
    RunFor(20);
    EXPECT_EQ(image->GetSprite()->name, "wifi_2") << "hidden: no more asking";
}

}  // namespace
}  // namespace dova
