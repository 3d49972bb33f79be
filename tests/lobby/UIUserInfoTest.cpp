/*
 * Checks the user info and rename windows, partly with static text helpers and partly against the
 * live test server. The client's user record in the root store and the server's own player data
 * are separate, so tests that spend or wear an item prepare both and, after the action, check
 * both. Login comes first in each window test because SetUser needs the uid. Message boxes, sent
 * requests and watched store events show what a click led to.
 */
#include "lobby/UIUserInfo.h"

#include <gtest/gtest.h>

#include "core/JsonUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "json/JsonLite.h"
#include "engine/ui/RectTransform.h"
#include "tests/lobby/LobbyLiveWindowFixture.h"
#include "ui/UIGrid.h"

namespace dova {
namespace {

TEST(UIUserInfoTextTest, PhoneMaskAndCardCount) {
    struct Case { const char* phone; const char* shown; };
    // The mask keeps the first three and last two characters around seven stars, whatever the
    // length. 12345 is the shortest input here that is masked and comes out longer than it went
    // in; 1234 and the empty text stay as they are.
    for (const Case& c : {Case{"13812345678", "138*******78"}, Case{"12345", "123*******45"},
                          Case{"1234", "1234"}, Case{"", ""}})
        EXPECT_EQ(UIUserInfo::MaskPhone(c.phone), c.shown) << c.phone;
    // An absent count and a count of 0 read the same and share the warning colour; 2.0 is printed
    // without a decimal part.
    EXPECT_EQ(UIUserRename::CardText(Value()), "改名需要1张改名卡，您当前拥有<color=#E7141A>0</color>张");
    EXPECT_EQ(UIUserRename::CardText(Value(0)), "改名需要1张改名卡，您当前拥有<color=#E7141A>0</color>张");
    EXPECT_EQ(UIUserRename::CardText(Value(2.0)), "改名需要1张改名卡，您当前拥有<color=#2e676b>2</color>张");
}

class UIUserInfoTest : public test::LobbyLiveWindowFixture {
protected:
    void SetUp() override {
        LobbyLiveWindowFixture::SetUp();
        for (const char* name : {"UserInfoWindow", "UserRenameWindow"}) AddAssetWindow(name);
        // The frame's key and its icon differ on purpose for the head frame test: the item is
        // owned as "headFrame_gold", but the profile stores "headFrame1".
        Store::Root().Set("resource.itemCfg", JsonLite::DeserializeObject(R"({
            "cnCard": {"key": "cnCard", "name": "改名卡", "icon": "cnCard", "unit": "张"},
            "headFrame_gold": {"key": "headFrame_gold", "name": "金色头像框", "icon": "headFrame1", "unit": "个"}})"));
        // Raised purchases end up in "raised", where the rename test looks for them.
        Watch("market.buy.item");
    }
    // Replaces the whole user record, so anything not in the JSON is gone afterwards. The uid is
    // put in here because it is known only at run time.
    void SetUser(const char* json) {
        auto user = JsonLite::DeserializeObject(json).AsObject();
        user->Set("uid", uid);
        Store::Root().Set("user", Value(user));
    }
};

TEST_F(UIUserInfoTest, ThePanelMasksThePhoneAndFollowsTheRealNameStatus) {
    Login();
    SetUser(R"({"identity": {"phone": "13812345678", "idCard": ""}, "social": {"nickname": "阿明", "headFrame": ""}})");
    auto* info = Open<UIUserInfo>("UserInfoWindow");
    ASSERT_NE(info, nullptr);
    Frames();
    EXPECT_EQ(info->Phone.Get()->GetText(), "138*******78");
    EXPECT_EQ(info->Nickname.Get()->GetText(), "阿明");
    EXPECT_TRUE(Shown(info->BtnID));
    EXPECT_FALSE(Shown(info->ConfirmID));
    // Written straight to the store: the two buttons must swap at once, without a frame or a
    // server answer.
    Store::Root().Set("user.identity.idCard", "110101199001011234");
    EXPECT_TRUE(Shown(info->ConfirmID));
    EXPECT_FALSE(Shown(info->BtnID));

    info->OnIDBingdingClick();
    ASSERT_TRUE(WaitSent("lobby.handler.idCardBounceUp"));
}

TEST_F(UIUserInfoTest, AHeadFrameIsWornAndTakenOffThroughTheServer) {
    Login();
    // The server needs to own the frame too; SetUser below changes only the client's copy.
    ASSERT_TRUE(server->Players().Apply(uid, {DevMove{"headFrame_gold", 1, true, 0}}).Ok);
    SetUser(R"({"identity": {"phone": ""}, "social": {"nickname": "阿明", "headFrame": ""},
                "items": {"headFrame_gold": {"amount": 1, "list": [{"amount": 1}]}}})");
    auto* info = Open<UIUserInfo>("UserInfoWindow");
    ASSERT_NE(info, nullptr);
    Frames();
    EXPECT_EQ(info->Phone.Get()->GetText(), "");
    AvatarFrameItem* cell = nullptr;
    Node* content = &info->Grid.Get()->GetContent()->GetNode();
    for (std::size_t k = 0; k < content->ChildCount(); ++k)
        if (auto* c = content->Child(k)->GetComponent<AvatarFrameItem>(); c && content->Child(k)->ActiveSelf()) cell = c;
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->isOn);
    cell->OnItemClicked();
    // The click alone does not finish the change, so the test waits until the new value has
    // reached the store.
    ASSERT_TRUE(PumpUntil([] { return Store::Root().GetString("user.social.headFrame") == "headFrame1"; }));
    EXPECT_TRUE(cell->isOn);
    EXPECT_TRUE(Shown(cell->CheckMark));
    // The same click on a worn frame takes it off, which is sent as an empty "headFrame".
    cell->OnItemClicked();
    ASSERT_TRUE(PumpUntil([] { return Store::Root().GetString("user.social.headFrame") == ""; }));
    EXPECT_FALSE(Shown(cell->CheckMark));
    EXPECT_EQ(JsonUtil::GetString(Value(Sent("lobby.handler.updateUserInfo").back()), "headFrame"), "");
    // The server's own data is read as well, since the store shows only the client's side.
    EXPECT_EQ(JsonUtil::GetString(Value(server->Players().PlayerInfo(uid)), "social.headFrame"), "");
}

TEST_F(UIUserInfoTest, RenameIsCheckedThenCostsOneCard) {
    Login();
    SetUser(R"({"social": {"nickname": "阿明"}, "items": {}})");
    auto* rename = Open<UIUserRename>("UserRenameWindow");
    ASSERT_NE(rename, nullptr);
    Frames();
    EXPECT_NE(rename->cnCardNumber.Get()->GetText().find("#E7141A"), std::string::npos);
    InputField* input = rename->Input.Get();
    struct Case { const char* name; const char* box; };
    // Thirteen characters go in and the last is dropped. The limit counts characters, not bytes,
    // of which each of these takes three in UTF-8.
    input->SetText("一二三四五六七八九十一二三");
    EXPECT_EQ(input->GetText(), "一二三四五六七八九十一二") << "the field keeps 12 characters";
    // The cases follow the order of the checks: an empty name, then the current name, then a valid
    // name without a card to pay for it. Each ends in a message box.
    for (const Case& c : {Case{"", "昵称不能为空"}, Case{"阿明", "新昵称跟原来昵称相同"},
                          Case{"阿亮", "您当前没有改名卡，是否购买？"}}) {
        input->SetText(c.name);
        rename->OnClicked();
        EXPECT_EQ(NextBox(), c.box) << c.name;
    }
    // Accepting the offer raises a purchase for "cnCard"; as the next lines show, no rename
    // request goes out with it.
    ASSERT_TRUE(boxes.back()->Press(1));
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(JsonUtil::GetString(raised[0].second, "key"), "cnCard");
    EXPECT_TRUE(Sent("lobby.handler.updateUserInfo").empty());

    // One card is given to the server, which takes the payment, and one to the store, which feeds
    // the label and the check for a card.
    ASSERT_TRUE(server->Players().Apply(uid, {DevMove{"cnCard", 1, true, 0}}).Ok);
    Store::Root().Set("user.items.cnCard", JsonLite::DeserializeObject(R"({"amount": 1, "list": [{"amount": 1}]})"));
    EXPECT_NE(rename->cnCardNumber.Get()->GetText().find("<color=#2e676b>1</color>"), std::string::npos);
    input->SetText("阿亮");
    rename->OnClicked();
    EXPECT_EQ(NextBox(), "是否确定改名？");
    // The rename waits for this confirmation.
    ASSERT_TRUE(boxes.back()->Press(1));
    ASSERT_TRUE(PumpUntil([] { return Store::Root().GetString("user.social.nickname") == "阿亮"; }));
    EXPECT_EQ(JsonUtil::GetString(Value(server->Players().PlayerInfo(uid)), "social.nickname"), "阿亮");
    // One card was given and none is left, so the server charged exactly one.
    EXPECT_EQ(server->Players().ItemAmount(uid, "cnCard"), 0);
    EXPECT_EQ(input->GetText().size(), std::string("阿亮").size());
}

}  // namespace
}  // namespace dova
