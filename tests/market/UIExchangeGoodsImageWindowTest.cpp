// The goods' large pictures, downloaded from the stand-in's files: one page dot per picture,
// left and right without wrap-around, no dots added by a second opening.
#include "market/UIExchangeGoodsImageWindow.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/ui/UIImage.h"
#include "market/ShopComponents.h"
#include "market/UIExchangeDetailWindow.h"
#include "tests/support/StandInMarketFixture.h"

namespace dova {
namespace {

class UIExchangeGoodsImageWindowTest : public test::StandInMarketFixture {
protected:
    void SetUp() override {
        StandInMarketFixture::SetUp();
        RegisterShopComponents(ComponentRegistry::Default());
        for (const char* name : {"ExchangeDetailWindow", "ExchangeGoodsImageWindow"}) AddAssetWindow(name);
        LoadScene();
        ConnectAndLogin();
    }
    // Fetches the shop and returns the first physical goods; the shelf arrives as JSON text inside
    // the reply and needs a second parse.
    JsonObjectPtr Entity() {
        JsonObjectPtr reply;
        network->Request("lobby.market.exchangeShop", JsonObject::Create(),
                         [&reply](const NetworkRequestPtr&, const JsonObjectPtr& r) { reply = r; });
        EXPECT_TRUE(PumpUntil([&] { return reply != nullptr; }));
        Value shelf = JsonLite::DeserializeObject(JsonUtil::GetString(Value(reply), "shelf").value_or("{}"));
        return JsonUtil::GetJsonObject(shelf, "entity[0]");
    }
    // The page mark is placed among the dots, so its sibling index is the shown page, counted from
    // 0.
    static int Mark(const UIExchangeGoodsImageWindow& w) { return w.SelectPage.Get()->SiblingIndex(); }
};

TEST_F(UIExchangeGoodsImageWindowTest, PicturesTurnWithoutWrappingAround) {
    auto goods = Entity();
    ASSERT_TRUE(goods);
    UIWindowController::CreateWindow("ExchangeDetailWindow", UIWindowState::Show, Value(goods));
    RunFrames(2);
    auto* detail = OpenWindow<UIExchangeDetailWindow>("ExchangeDetailWindow");
    ASSERT_NE(detail, nullptr);
    // The picture window is opened from the detail window, so the hand-over of the goods is
    // covered too.
    detail->OnShowImageClicked();
    RunFrames(2);
    auto* pictures = OpenWindow<UIExchangeGoodsImageWindow>("ExchangeGoodsImageWindow");
    ASSERT_NE(pictures, nullptr);
    ASSERT_EQ(pictures->urlList.size(), 3u);
    // rfind with position 0 is a prefix test; the port is left open.
    EXPECT_EQ(pictures->urlList[0].rfind("http://127.0.0.1:", 0), 0u);
    EXPECT_EQ(pictures->ShownDots(), 3);
    // The texture arrives by download, so it is waited for. The lambda in the message runs only if
    // the wait fails and then prints the collected log.
    ASSERT_TRUE(PumpUntil([&] { return pictures->Image.Get()->GetTexture() != nullptr; })) << [&] {
        std::string all;
        for (const auto& line : logLines) all += line.Text + "\n";
        return all;
    }();
    EXPECT_EQ(pictures->Image.Get()->GetTexture()->Width(), 640);

    pictures->OnLeftClicked();  // already the first
    EXPECT_EQ(pictures->curIndex, 0);
    pictures->OnRightClicked();
    // From 0, two steps reach 2, the last of three pictures.
    pictures->OnRightClicked();
    EXPECT_EQ(pictures->curIndex, 2);
    EXPECT_EQ(Mark(*pictures), 2);
    pictures->OnRightClicked();  // the last one stays
    EXPECT_EQ(pictures->curIndex, 2);
    pictures->OnLeftClicked();
    EXPECT_EQ(pictures->curIndex, 1);
    EXPECT_EQ(Mark(*pictures), 1);

    // The same goods again: the dots are reused, not added to.
    pictures->SetData(Value(goods));
    // Setting goods goes back to the first picture, although the window stood on index 1.
    EXPECT_EQ(pictures->curIndex, 0);
    EXPECT_EQ(pictures->ShownDots(), 3);
    EXPECT_EQ(Mark(*pictures), 0);
}

// An empty largeIcons list must leave no dots and hide the image node, and turning right must not
// move the index off 0.
TEST_F(UIExchangeGoodsImageWindowTest, GoodsWithoutPicturesShowAnEmptyFrame) {
    UIWindowController::CreateWindow("ExchangeGoodsImageWindow", UIWindowState::Show,
                                     Value(Json(R"({"mallId": "mall_2", "largeIcons": []})")));
    RunFrames(2);
    auto* pictures = OpenWindow<UIExchangeGoodsImageWindow>("ExchangeGoodsImageWindow");
    ASSERT_NE(pictures, nullptr);
    EXPECT_EQ(pictures->ShownDots(), 0);
    EXPECT_FALSE(pictures->Image.Get()->GetNode().ActiveSelf());
    pictures->OnRightClicked();
    EXPECT_EQ(pictures->curIndex, 0);
    // A value that is no object clears curData instead of keeping the earlier goods.
    pictures->SetData(Value("not goods"));
    EXPECT_EQ(pictures->curData, nullptr);
}

}  // namespace
}  // namespace dova
