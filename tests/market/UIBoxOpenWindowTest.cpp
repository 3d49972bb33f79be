/*
 * Opens the box window with different reward data and checks the reveal animation, when the get
 * button appears and what closing reports. The fixture collects the context of each box.opened
 * message, which reaches it through the store when a test calls OnClose. Time is advanced by hand
 * with RunFor, so the button's delay can be checked from both sides.
 */
#include "market/UIBoxOpenWindow.h"

#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/Node.h"
#include "json/JsonLite.h"
#include "market/MarketComponents.h"
#include "tests/ui/UIFixture.h"

namespace dova {
namespace {

class UIBoxOpenWindowTest : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        RegisterMarketComponents(ComponentRegistry::Default());
        AddAssetWindow("BoxOpenWindow");
        LoadScene();
        Store::Root().Register(this, "box.opened", [this](Store*, ObserverCallbackEventArgs& e) {
            opened.push_back(e.Context);
        });
    }
    // Keeps the value handed to the window in data, so a test can compare it after closing;
    // returns null if no window was created.
    UIBoxOpenWindow* Open(const char* json) {
        data = JsonLite::DeserializeObject(json);
        UIWindow* w = UIWindowController::CreateWindow("BoxOpenWindow", UIWindowState::Show, data);
        RunFrames(1);
        return w ? w->GetComponent<UIBoxOpenWindow>() : nullptr;
    }
    Value data;
    std::vector<Value> opened;
};

TEST_F(UIBoxOpenWindowTest, MultipliedPrizeIsComputedOnceOnACopy) {
    auto* box = Open(R"({"level": 12, "double": 3,
                         "reward": [{"key": "a", "amount": 2}, {"key": "b", "amount": 5}]})");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->Playing(), nullptr);
    EXPECT_EQ(box->Playing()->CurrentAnimation(), "bx8DX3");
    EXPECT_EQ(box->Playing()->GetNode().Name(), "High");
    EXPECT_FALSE(box->BtnGet.Get()->ActiveSelf());
    RunFor(2.8);
    EXPECT_TRUE(box->BtnGet.Get()->ActiveSelf());
    box->OnClose();
    // The second close must not report again or multiply the prize a second time.
    box->OnClose();
    ASSERT_EQ(opened.size(), 1u);
    // Only the first reward takes the multiplier: 2 * 3 = 6, while the second stays 5.
    EXPECT_EQ(JsonUtil::GetInt(opened[0], "reward[0].amount"), 6);
    EXPECT_EQ(JsonUtil::GetInt(opened[0], "reward[1].amount"), 5);
    EXPECT_EQ(JsonUtil::GetInt(data, "reward[0].amount"), 2);  // the window data as received
}

TEST_F(UIBoxOpenWindowTest, LowLevelWithoutMultiplierShowsTheButtonAfterTheReveal) {
    auto* box = Open(R"({"reward": []})");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Playing()->CurrentAnimation(), "bx1DX3");
    EXPECT_EQ(box->Playing()->GetNode().Name(), "Low");
    RunFor(2.0);
    EXPECT_FALSE(box->BtnGet.Get()->ActiveSelf());
    // The button turns up between 2.0 and 2.3 seconds after opening.
    RunFor(0.3);
    EXPECT_TRUE(box->BtnGet.Get()->ActiveSelf());
    box->OnClose();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(JsonUtil::GetArray(opened[0], "reward")->Count(), 0u);
}

}  // namespace
}  // namespace dova
