// The chip top-up window: the cap and the grey buttons, and a top-up round trip against the
// stand-in that moves the amount once, with its refusal.
#include "results/UIRescueWindow.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "devserver/DevResultRoutes.h"
#include "results/ResultsComponents.h"
#include "tests/support/StandInMarketFixture.h"
#include "ui/UIWindow.h"

namespace dova {
namespace {

class UIRescueWindowTest : public test::StandInMarketFixture {
protected:
    void SetUp() override {
        StandInMarketFixture::SetUp();
        RegisterResultsComponents(ComponentRegistry::Default());
        AddAssetWindow("RescueWindow");
        LoadScene();
        Store::Root().Set("resource.dova.goldRoomConfigs.xzdd",
                          Value(Json(R"({"l": [{"id": 1, "maxSupplement": 2.5, "minScore": 1000}]})")->Get("l")));
        Store::Root().Register(this, "chip.increased", [this](Store*, ObserverCallbackEventArgs& e) {
            increased.push_back(static_cast<std::int64_t>(e.Context.NumberAsDouble()));
        });
    }
    // Creates the window with the offer as its data and runs two frames before looking it up. The
    // result can be null, so the tests assert it first.
    UIRescueWindow* Open(const char* offer) {
        UIWindowController::CreateWindow("RescueWindow", UIWindowState::Show, Value(Json(offer)));
        RunFrames(2);
        return OpenWindow<UIRescueWindow>("RescueWindow");
    }
    std::vector<std::int64_t> increased;
};

TEST_F(UIRescueWindowTest, TheCapGreysTheOffersItWouldPass) {
    EXPECT_EQ(UIRescueWindow::Cap(2.5, 1000), 2500);
    // 0.5 * 5 is 2.5 and becomes 2, while 1.5 * 1 becomes 2 as well. Rounding halves up would give
    // 3 for the first.
    EXPECT_EQ(UIRescueWindow::Cap(0.5, 5), 2) << "halves go to the even neighbour";
    EXPECT_EQ(UIRescueWindow::Cap(1.5, 1), 2);
    auto* window = Open(R"({"cashChip": 1000, "cash": 1500, "configId": 1, "game": "xzdd",
                           "supplement": [{"amount": 2000}, {"amount": 1500}]})");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->MaxChip(), 2500);
    EXPECT_FALSE(window->Usable(0)) << "1000 + 2000 passes the cap";
    // 1500 lies exactly on both limits: 1000 + 1500 equals the cap of 2500, and it uses up all of
    // the 1500 gold. Both comparisons therefore have to include equality.
    EXPECT_TRUE(window->Usable(1)) << "an offer equal to the remaining gold is allowed";
    EXPECT_EQ(window->ButtonText[0].Get()->GetText(), "补充2000");
    EXPECT_FALSE(window->ButtonText[2].Get()->GetNode().Parent()->ActiveSelf())
        << "two offers hide the third button";
    EXPECT_FALSE(window->OnClick(0)) << "a grey button sends nothing";
    EXPECT_EQ(window->Gold.Get()->GetText(), "1000");
    EXPECT_EQ(window->TotalGold.Get()->GetText(), "1500");

    // Gold is plentiful and the amount is small, so only the unknown room 7 can be the reason for
    // the grey button.
    window->SetWindowData(Value(Json(R"({"cashChip": 0, "cash": 90000, "configId": 7, "game": "xzdd",
                                         "supplement": [{"amount": 100}]})")));
    EXPECT_FALSE(window->Usable(0)) << "without the room's configuration every button is grey";
}

TEST_F(UIRescueWindowTest, ATopUpRoundTripMovesTheAmountOnce) {
    ConnectAndLogin("rescue-test");
    const std::int64_t cash = server->Players().Amount(uid, "cash");
    ASSERT_GE(cash, 1000);
    // The stand-in's own offer of room 1 (its first amount is the room's minimum, 1000).
    auto offer = JsonObject::Create();
    offer->Set("cashChip", 0);
    offer->Set("cash", cash);
    offer->Set("configId", 1);
    offer->Set("game", "xzdd");
    offer->Set("supplement", Json(R"({"l": [{"amount": 1000}]})")->Get("l"));
    // A factor of 2000 lifts the cap to 2,000,000, so it cannot get in the way of the repeated
    // top-ups below.
    Store::Root().Set("resource.dova.goldRoomConfigs.xzdd",
                      Value(Json(R"({"l": [{"id": 1, "maxSupplement": 2000, "minScore": 1000}]})")->Get("l")));
    auto* window = Open(JsonLite::SerializeObject(Value(offer)).c_str());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->OnClick(0));
    // The first request is still unanswered, so the second click is turned down and the amount
    // moves only once.
    EXPECT_FALSE(window->OnClick(0)) << "one top-up at a time";
    ASSERT_TRUE(PumpUntil([&] { return !increased.empty(); }));
    EXPECT_EQ(increased, std::vector<std::int64_t>{1000});
    // The same 1000 has to show up everywhere: added to the room's chips and taken from the gold
    // on the server, then in the seat's score in the store and in the window.
    EXPECT_EQ(server->Players().Amount(uid, DevChipKey("xzdd", 1)), 1000);
    EXPECT_EQ(server->Players().Amount(uid, "cash"), cash - 1000);
    EXPECT_EQ(Store::Root().GetInt("board.players[0].score", 0), 1000);
    EXPECT_EQ(window->CashChip(), 1000);
    EXPECT_FALSE(window->Pending());

    // The gold the window believes in is gone on the server: refused, nothing changes.
    ASSERT_TRUE(server->Players().Apply(uid, {DevMove{"cash", -(cash - 1000)}}).Ok);
    ASSERT_TRUE(window->OnClick(0));
    ASSERT_TRUE(PumpUntil([&] { return !window->Pending(); }));
    // The pending flag can clear before everything from the reply has been handled, so a little
    // more time passes before the counts are compared.
    PumpFor(0.1);
    EXPECT_EQ(increased.size(), 1u);
    EXPECT_EQ(window->CashChip(), 1000);
    EXPECT_EQ(server->Players().Amount(uid, DevChipKey("xzdd", 1)), 1000);
    EXPECT_FALSE(toasts.empty()) << "the refusal's commands show its message";

    // A reply that comes after the window closed still tells the other views.
    ASSERT_TRUE(server->Players().Apply(uid, {DevMove{"cash", 5000}}).Ok);
    // Sets the window back to the original offer with zero chips, while the server still holds
    // 1000 for the room.
    window->SetWindowData(Value(offer));
    ASSERT_TRUE(window->OnClick(0));
    UIWindowController::SetWindowState("RescueWindow", UIWindowState::Hide);
    ASSERT_TRUE(PumpUntil([&] { return increased.size() == 2; }));
    // The event carries the new total and not the amount added: 1000 chips already on the server
    // plus 1000 from this top-up make 2000.
    EXPECT_EQ(increased.back(), 2000);
}

}  // namespace
}  // namespace dova
