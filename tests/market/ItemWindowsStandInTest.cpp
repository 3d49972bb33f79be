#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "market/UIBagWindow.h"
#include "market/UIDeliveryWindows.h"
#include "market/UIItemActionWindows.h"
#include "market/UIItemDetail.h"
#include "market/UIItemExpireWindow.h"
#include "tests/market/ItemStandInFixture.h"
#include "ui/UIGrid.h"
#include "ui/UIMessageBoxButton.h"

namespace dova {
namespace {

class ItemWindowsStandInTest : public test::ItemStandInFixture {
protected:
    // This is the server's figure; ItemController::GetItemAmount gives the client's. Tests compare
    // both to see that the client followed.
    std::int64_t Held(std::int64_t who, const std::string& key) {
        return server->Players().ItemAmount(who, key);
    }
    // Reading with [] gives 0 for a route not seen yet. It also inserts the entry, so these
    // helpers cannot be const.
    int MaskShows(const std::string& route) { return maskShows[route]; }
    int MaskHides(const std::string& route) { return maskHides[route]; }
};

TEST_F(ItemWindowsStandInTest, BagIsBuiltFromTheRefreshReply) {
    Grant(uid, "ticket", 2);
    // This batch expires three days from now, 3 * 86400 seconds. The different expiry keeps it
    // apart from the two tickets above.
    Grant(uid, "ticket", 3, DataUtil::ToTimestamp(DateTime::Now(), false) + 3 * 86400);
    // Refresh() is left out on purpose: opening the bag has to send the refresh request itself.
    const int before = changes;
    auto* bag = Open<UIBagWindow>("BagWindow", {});
    ASSERT_NE(bag, nullptr);
    // Built on "item_changed" only, never on opening; the reply may already be in by now.
    EXPECT_EQ(bag->Builds(), changes - before);
    ASSERT_TRUE(PumpUntil([&] { return bag->Builds() > 0; }));
    EXPECT_EQ(bag->Builds(), 1);
    EXPECT_EQ(changes - before, 1);
    EXPECT_EQ(SentCount("lobby.item.refreshItems"), 1u);
    // Gold (order 1) first, then the two ticket batches, each with its own amount.
    auto shown = bag->Grid.Get()->GetData();
    ASSERT_EQ(shown->Count(), 3u);
    EXPECT_EQ(JsonUtil::GetString(shown->At(0), "key"), "cash");
    EXPECT_EQ(JsonUtil::GetInt(shown->At(1), "amount"), 2);
    // A grant with expiry 0 reaches the client as -1, the mark of a batch without end.
    EXPECT_EQ(JsonUtil::GetInt(shown->At(1), "expireTime"), -1);
    EXPECT_EQ(JsonUtil::GetInt(shown->At(2), "amount"), 3);
    // The total runs over both batches: 2 + 3.
    EXPECT_EQ(ItemController::GetItemAmount("ticket"), 5);
}

TEST_F(ItemWindowsStandInTest, GiftMovesTheItemsOnceAlsoWhenResent) {
    std::int64_t other = server->Players().PlayerOf("guest:other-device", "guest");
    Grant(uid, "ticket", 5);
    Refresh();
    // The window gets a batch of five, which is the limit that the amount "6" goes over below.
    auto* give = Open<UIItemGive>("ItemGiveWindow", Value(Batch("ticket")));
    ASSERT_NE(give, nullptr);

    // Refused before anything is sent.
    struct Case {
        std::string amount, id, id2, notice;
    };
    std::string o = std::to_string(other);
    // Each case breaks one rule and leaves the other fields valid, so the notice tells which check
    // spoke.
    for (const Case& c :
         {Case{"", o, o, "赠送数量和ID不能为空"}, Case{"2", o, o + "1", "两次输入的ID不一致"},
          Case{"0", o, o, "请输入正确的数量"}, Case{"abc", o, o, "请输入正确的数量"},
          Case{"6", o, o, "请输入正确的数量"}, Case{"2", "0", "0", "请输入正确的ID"},
          Case{"2", std::to_string(uid), std::to_string(uid), "不能赠送给自己"}}) {
        // Cleared for each case, so a size of 1 means that this click brought exactly one box.
        boxes.clear();
        Type(give->Amount, c.amount);
        Type(give->ID, c.id);
        Type(give->ID2, c.id2);
        give->OnClicked();
        RunFrames(2);
        ASSERT_EQ(boxes.size(), 1u) << c.amount << " " << c.id;
        EXPECT_EQ(boxes[0].AsRecord<MessageBox>()->Message, c.notice);
    }
    EXPECT_EQ(SentCount("lobby.market.giveGift"), 0u);

    Type(give->Amount, "2");
    Type(give->ID, o);
    Type(give->ID2, o);
    give->OnClicked();
    ASSERT_TRUE(PumpUntil([&] { return !Shown(give); }));
    EXPECT_EQ(Held(uid, "ticket"), 3);
    EXPECT_EQ(Held(other, "ticket"), 2);
    // No refresh is asked for here: the client's own amount must have followed the gift by the
    // time the window has closed.
    EXPECT_EQ(ItemController::GetItemAmount("ticket"), 3);
    auto sent = Sent("lobby.market.giveGift").at(0);
    EXPECT_EQ(JsonUtil::GetString(Value(sent), "amount"), "2");  // as typed
    EXPECT_EQ(JsonUtil::GetString(Value(sent), "uid"), o);
    EXPECT_EQ(MaskShows("lobby.market.giveGift"), 1);
    EXPECT_EQ(MaskHides("lobby.market.giveGift"), 1);

    // The same request again (its identity included) moves nothing.
    bool answered = false;
    // The repeat must be answered as a success, or `answered` stays false and the wait fails. The
    // unchanged holdings below then show that it was recognised and not applied again.
    network->Request("lobby.market.giveGift", JsonUtil::Copy(sent),
                     [&](const NetworkRequestPtr&, const JsonObjectPtr& reply) {
                         answered = JsonUtil::Ok(reply);
                     });
    ASSERT_TRUE(PumpUntil([&] { return answered; }));
    EXPECT_EQ(Held(uid, "ticket"), 3);
    EXPECT_EQ(Held(other, "ticket"), 2);
}

TEST_F(ItemWindowsStandInTest, ToCashAndDetailCloseOnSuccessAndStayOnRefusal) {
    Grant(uid, "kCoin", 3);
    Refresh();
    auto batch = Batch("kCoin");
    ASSERT_TRUE(batch);
    // Both windows are opened on the same batch, because one successful exchange has to close them
    // together.
    auto* detail = Open<UIItemDetail>("ItemDetailWindow", Value(batch));
    auto* cash = Open<UIItemToCashWindow>("ItemToCashWindow", Value(batch));
    ASSERT_TRUE(detail && cash);
    EXPECT_TRUE(detail->ToCashNode.Get()->ActiveSelf());
    Type(cash->InputNum, "3");
    // The price is worked out on request after the text is set: 3 coins at 100 each give 300.
    cash->UpdateTotalPrice();
    EXPECT_EQ(cash->Result.Get()->GetText(), "300");
    // Four is more than the three in the batch, so the window refuses by itself.
    Type(cash->InputNum, "4");
    cash->OnOKBtnClicked();
    RunFrames(1);
    EXPECT_EQ(LastToast(), "兑换数量超过了您可兑换的最大数量！");
    EXPECT_EQ(SentCount("lobby.market.exchange"), 0u);

    // The server refuses more than is held now: the windows stay open, the mask goes.
    Type(cash->InputNum, "3");
    // The server now holds one coin while the window was opened with three. "3" therefore passes
    // the window's check and the refusal has to come from the server.
    server->Players().Apply(uid, {DevMove{"kCoin", -2}});
    cash->OnOKBtnClicked();
    ASSERT_TRUE(PumpUntil([&] { return MaskHides("lobby.market.exchange") == 1; }));
    RunFrames(2);
    EXPECT_TRUE(Shown(cash) && Shown(detail));
    EXPECT_EQ(MaskShows("lobby.market.exchange"), 1);

    Type(cash->InputNum, "1");
    cash->OnOKBtnClicked();
    ASSERT_TRUE(PumpUntil([&] { return !Shown(cash) && !Shown(detail); }));
    // 3 granted, 2 taken away and 1 exchanged leave 0; the one exchanged adds 100 cash.
    EXPECT_EQ(server->Players().Amount(uid, "kCoin"), 0);
    EXPECT_EQ(server->Players().Amount(uid, "cash"), DevPlayers::kStartCash + 100);
    // The refused request was recorded as well, so the successful one is the last.
    auto sent = Sent("lobby.market.exchange").back();
    EXPECT_EQ(JsonUtil::GetString(Value(sent), "id"), "kCoinToCash");
    EXPECT_EQ(JsonUtil::GetString(Value(sent), "num"), "1");
}

TEST_F(ItemWindowsStandInTest, ComposeSendsTheTypedCountAndStaysOpen) {
    Grant(uid, "luckCard", 25);
    Refresh();
    auto* compose = Open<UIItemComposeWindow>("ItemComposeWindow", Value(Batch("luckCard")));
    ASSERT_NE(compose, nullptr);
    // Ten cards make one piece, so 25 cards allow 2, with 5 left over.
    compose->OnAllBtnClicked();
    EXPECT_EQ(compose->InputNum.Get()->GetText(), "2");
    // Three pieces would need 30 cards, so the window refuses with a notice.
    Type(compose->InputNum, "3");
    compose->OnOKBtnClicked();
    RunFrames(1);
    EXPECT_EQ(LastToast(), "请输入正确的数量！");
    Type(compose->InputNum, "2");
    int before = changes;
    compose->OnOKBtnClicked();
    ASSERT_TRUE(PumpUntil([&] { return changes > before; }));
    // Frames beyond the answer, so that a late close would be noticed.
    RunFrames(10);
    EXPECT_TRUE(Shown(compose));
    EXPECT_EQ(server->Players().Amount(uid, "luckCard"), 5);
    // Two pieces use 20 cards and give five coins each.
    EXPECT_EQ(server->Players().Amount(uid, "kCoin"), 10);
    EXPECT_EQ(JsonUtil::GetString(Value(Sent("lobby.market.exchange").back()), "num"), "2");
}

TEST_F(ItemWindowsStandInTest, PhoneAndAddressEntryApplyAndClose) {
    Grant(uid, "phoneCard", 1);
    Grant(uid, "realGift", 2);
    Refresh();
    auto* phone = Open<UIAddPhoneWindow>("AddPhoneWindow", Value(Batch("phoneCard")));
    ASSERT_NE(phone, nullptr);
    EXPECT_EQ(phone->GetNode().FindInDescendants("desc")->GetComponentInChildren<Text>()->GetText(),
              "请输入要充值的手机号码");
    Type(phone->Phone1, "13800000000");
    // The last digit differs, which must stop the request although both numbers are well formed.
    Type(phone->Phone2, "13800000001");
    phone->OnClicked();
    RunFrames(1);
    EXPECT_EQ(LastToast(), "两次输入的手机号不一致！");
    Type(phone->Phone2, "13800000000");
    phone->OnClicked();
    ASSERT_TRUE(PumpUntil([&] { return !Shown(phone); }));
    EXPECT_EQ(Held(uid, "phoneCard"), 0);

    auto* address = Open<UIInputAddressWindow>("InputAddressWindow", Value(Batch("realGift")));
    ASSERT_NE(address, nullptr);
    // The window asks for the last delivery details on opening, without a click.
    ASSERT_TRUE(PumpUntil([&] { return SentCount("lobby.market.lastestAuditInfo") == 1; }));
    // Blanks alone count as an empty name.
    Type(address->Name, "  ");
    address->OnClicked();
    RunFrames(1);
    EXPECT_EQ(LastToast(), "收件人姓名不能为空！");
    Type(address->Name, "张三");
    Type(address->Phone, "13900000000");
    Type(address->Address, "广州市天河区一号");
    address->OnClicked();
    ASSERT_TRUE(PumpUntil([&] { return !Shown(address); }));
    // One of the two gifts is used; the other is needed for the second entry below.
    EXPECT_EQ(Held(uid, "realGift"), 1);

    // The next entry is prefilled from the last delivery details, except what was typed.
    auto* again = Open<UIInputAddressWindow>("InputAddressWindow", Value(Batch("realGift")));
    ASSERT_NE(again, nullptr);
    // Typed straight after opening, to be in place when the details are filled in. The name is
    // left empty, so its filling marks the moment they have arrived.
    Type(again->Phone, "13700000000");
    ASSERT_TRUE(PumpUntil([&] { return !again->Name.Get()->GetText().empty(); }));
    EXPECT_EQ(again->Name.Get()->GetText(), "张三");
    EXPECT_EQ(again->Address.Get()->GetText(), "广州市天河区一号");
    EXPECT_EQ(again->Phone.Get()->GetText(), "13700000000");
}

TEST_F(ItemWindowsStandInTest, AGiftWithoutAnswerHidesItsMaskOnTheTimeOut) {
    std::int64_t other = server->Players().PlayerOf("guest:other-device", "guest");
    Grant(uid, "ticket", 5);
    Refresh();
    // Never answered and never applied: a silent fault would still move the items and tell
    // both players, and that news may arrive before the time-out is checked.
    server->Connector().Handle("lobby.market.giveGift", [](DevRequest&) { return JsonObjectPtr(); });
    auto* give = Open<UIItemGive>("ItemGiveWindow", Value(Batch("ticket")));
    ASSERT_NE(give, nullptr);
    std::string o = std::to_string(other);
    Type(give->Amount, "1");
    Type(give->ID, o);
    Type(give->ID2, o);
    int before = changes;
    give->OnClicked();
    // Waits until the request has reached the server, so what follows tests a missing answer and
    // not a missing request.
    ASSERT_TRUE(PumpUntil([&] { return SentCount("lobby.market.giveGift") == 1; }));
    EXPECT_EQ(maskShows["lobby.market.giveGift"], 1);
    EXPECT_EQ(maskHides["lobby.market.giveGift"], 0);
    // Moves time past the request's time-out, which has to hide the mask since no reply will.
    Advance(11);
    EXPECT_EQ(maskHides["lobby.market.giveGift"], 1);
    RunFrames(2);
    EXPECT_TRUE(Shown(give));
    EXPECT_EQ(changes, before);
}

TEST_F(ItemWindowsStandInTest, ExpiredBatchesMoveToTheHistory) {
    std::int64_t now = DataUtil::ToTimestamp(DateTime::Now(), false);
    // This batch ran out a minute ago; the single ticket granted next has no expiry. The client
    // must count 1, not 5.
    Grant(uid, "ticket", 4, now - 60);
    Grant(uid, "ticket", 1);
    Refresh();
    EXPECT_EQ(ItemController::GetItemAmount("ticket"), 1);
    auto* history = Open<UIItemExpireWindow>("ItemExpireList", {});
    ASSERT_NE(history, nullptr);
    // The list is filled by a later answer, so it may still be empty right after opening.
    ASSERT_TRUE(PumpUntil([&] { return history->Grid.Get()->GetDataCount() > 0; }));
    auto shown = history->Grid.Get()->GetData();
    ASSERT_EQ(shown->Count(), 1u);
    EXPECT_EQ(JsonUtil::GetInt(shown->At(0), "amount"), 4);
    EXPECT_EQ(JsonUtil::GetString(shown->At(0), "name"), "参赛券");
    // Grants take seconds while the history holds milliseconds: 1700000000 would appear as
    // 1700000000000.
    EXPECT_EQ(JsonUtil::GetLong(shown->At(0), "expireTime"), (now - 60) * 1000);
}

}  // namespace
}  // namespace dova
