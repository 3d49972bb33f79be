/*
 * Runs the mail list and the letter window against the development server, from the request for
 * the mails to the redrawn rows and buttons. The controller keeps the fetched mails in the shared
 * store, and the windows draw from there. Clicks on a row or a letter send requests, so the tests
 * pump until the reply has changed the display. A row and its open letter share one record, which
 * is why a claim or a lock made in the letter also appears in the row behind it.
 */
#include "social/UIMailWindow.h"

#include <gtest/gtest.h>

#include "core/JsonUtil.h"
#include "devserver/DevMailRoutes.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "json/JsonLite.h"
#include "market/BagItem.h"
#include "market/UIItemList.h"
#include "social/MailController.h"
#include "social/MailItem.h"
#include "social/UIMailReadWindow.h"
#include "tests/social/SocialWindowFixture.h"
#include "ui/UIGrid.h"

namespace dova {
namespace {

// The tests choose when to log in and open a window, because one of them needs the window gone
// before the mails arrive.
class UIMailWindowTest : public test::SocialWindowFixture {
protected:
    void SetUp() override {
        SocialWindowFixture::SetUp();
        MailController::Instance();
        // The store outlives a single test. Mails left from an earlier one would satisfy the wait
        // in OpenList before this test's reply has come.
        Store::Root().Unset("mails");
        AddAssetWindow("MailWindow");
        AddAssetWindow("MailReadWindow");
    }
    // Uses EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot
    // stand in a function that returns a pointer.
    UIMailWindow* OpenList() {
        // The item's settings are stored before the list is drawn. The attachment carries just the
        // key "cash", and its displayed name is looked up here.
        Store::Root().Set("resource.itemCfg.cash",
                          JsonLite::DeserializeObject(R"({"key": "cash", "name": "金币", "icon": "gold"})"));
        Login();
        UIMailWindow* window = Open<UIMailWindow>("MailWindow");
        EXPECT_NE(window, nullptr);
        EXPECT_TRUE(PumpUntil([] {
            JsonArrayPtr mails = MailController::Mails();
            return mails && !mails->Empty();
        }));
        // The mails are in the store by now, and this short extra run lets the grid draw them.
        PumpFor(0.05);
        return window;
    }
    /// The shown row holding the mail with attachments.
    MailItem* GiftRow(UIMailWindow* window) {
        RectTransform* content = window->Grid.Get()->GetContent();
        for (std::size_t k = 0; k < content->GetNode().ChildCount(); ++k) {
            Node* cell = content->GetNode().Child(k);
            auto* row = cell->GetComponent<MailItem>();
            // The order matters: the row pointer and the kind of its data are checked before the
            // attachments are read, since a cell may have no row component or no record yet.
            if (cell->ActiveSelf() && row && row->itemData.IsObject() &&
                !JsonUtil::GetArray(row->itemData, "attachments")->Empty())
                return row;
        }
        return nullptr;
    }
    // Takes the parents into account, so a button inside a hidden group counts as hidden even if
    // its own flag is on.
    static bool Shown(NodeHandle& h) { return h.Get() && h.Get()->ActiveInHierarchy(); }
    // Searches the open windows by component, since a row's click does not hand back the letter it
    // opens. Gives null if the letter or the windows node is absent.
    UIMailReadWindow* ReadWindow() const {
        Node* windows = world->Find("Canvas/Windows");
        for (std::size_t k = 0; windows && k < windows->ChildCount(); ++k)
            if (auto* w = windows->Child(k)->GetComponent<UIMailReadWindow>()) return w;
        return nullptr;
    }
};

TEST_F(UIMailWindowTest, ARowOpensTheLetterAndTheClaimRedrawsBoth) {
    UIMailWindow* window = OpenList();
    EXPECT_EQ(window->Grid.Get()->GetDataCount(), 2);
    MailItem* row = GiftRow(window);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(Shown(row->Red));
    EXPECT_TRUE(Shown(row->AttachList.node));
    EXPECT_FALSE(Shown(row->GotMark));
    // The attachment is an item cell of the row: 5000 gold, with its icon.
    ASSERT_NE(row->AttachList.Get()->GetData(), nullptr);
    ASSERT_EQ(row->AttachList.Get()->GetData()->Count(), 1u);
    auto cells = row->AttachList.Get()->Cells();
    ASSERT_FALSE(cells.empty());
    ASSERT_TRUE(cells[0]->ActiveSelf());
    auto* cell = cells[0]->GetComponent<BagItem>();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(JsonUtil::GetString(Value(cell->Data()), "key"), "cash");
    // Looks for the digits anywhere in the text, so signs or words around the amount do not
    // matter.
    EXPECT_NE(cell->Amount.Get()->GetText().find("5000"), std::string::npos);
    EXPECT_EQ(cell->Name.Get()->GetText(), "金币");

    row->OnItemClicked();
    UIMailReadWindow* letter = ReadWindow();
    ASSERT_NE(letter, nullptr);
    ASSERT_TRUE(WaitSent("lobby.mail.read"));
    // The red mark goes after the server has answered the read request, not on the click itself.
    ASSERT_TRUE(PumpUntil([&] { return !Shown(row->Red); }));
    EXPECT_TRUE(Shown(letter->BtnGet));
    EXPECT_FALSE(Shown(letter->BtnGot));
    EXPECT_TRUE(Shown(letter->OperationParent));

    // Taken just before the claim, so the check below measures the difference of 5000 and does not
    // depend on the starting balance.
    const std::int64_t before = server->Players().Amount(uid, "cash");
    letter->OnClickGetButton();
    ASSERT_TRUE(PumpUntil([&] { return Shown(letter->BtnGot); }));
    EXPECT_FALSE(Shown(letter->BtnGet));
    EXPECT_TRUE(Shown(letter->BtnDelete));
    EXPECT_TRUE(Shown(row->GotMark));
    EXPECT_FALSE(Shown(row->AttachList.node));
    EXPECT_FLOAT_EQ(row->CGroup.Get()->GetComponent<CanvasGroup>()->alpha, 0.5f);
    EXPECT_EQ(server->Players().Amount(uid, "cash"), before + 5000);

    // Collect, then uncollect: the lock flips on the record the letter shares with the row.
    letter->OnConllectClick();
    ASSERT_TRUE(PumpUntil([&] { return Shown(letter->BtnConllected); }));
    EXPECT_TRUE(Shown(row->Star));
    letter->OnConllectClick();
    ASSERT_TRUE(PumpUntil([&] { return Shown(letter->BtnConllect); }));
    // Two clicks but one request on this route: taking the lock off again does not use it.
    auto sent = Sent("lobby.mail.collect");
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(UIMailWindowTest, TheLastPageMarkStartsOverWithEachFirstPage) {
    UIMailWindow* window = OpenList();
    // The list is short: a drag at the bottom asks once and learns that nothing follows.
    window->OnEndDrag();
    ASSERT_TRUE(PumpUntil([&] { return window->gotLastMail; }));
    // From here the count must stand still: once the last page is known, another drag may not ask
    // again.
    const std::size_t lists = Sent("lobby.mail.getList").size();
    window->OnEndDrag();
    PumpFor(0.05);
    EXPECT_EQ(Sent("lobby.mail.getList").size(), lists);

    SendDevMail(*server, uid, "赛事奖励", "恭喜获奖", nullptr, "赛事组委会");
    window->RequestFirstPage();
    // Checked before any pumping, so the mark must fall when the request is made and not when its
    // reply arrives. Otherwise drags would stay blocked in the meantime.
    EXPECT_FALSE(window->gotLastMail);
    ASSERT_TRUE(PumpUntil([&] { return window->Grid.Get()->GetDataCount() == 3; }));
}

TEST_F(UIMailWindowTest, AReplyAfterTheWindowClosedTouchesNothing) {
    // OpenList is not used here, because it waits for the mails, and the window has to be
    // destroyed before that.
    Login();
    UIMailWindow* window = Open<UIMailWindow>("MailWindow");
    ASSERT_NE(window, nullptr);
    Node::Destroy(&window->GetNode());
    ASSERT_TRUE(PumpUntil([] { return MailController::Mails() != nullptr; }));
    PumpFor(0.05);  // the controller still keeps the box; no window is drawn
    EXPECT_EQ(MailController::Mails()->Count(), 2u);
}

TEST_F(UIMailWindowTest, ALetterWithoutAttachmentsAndAGainRecordShowTheirButtons) {
    auto data = JsonObject::Create();
    data->Set("isRecord", false);
    // The sender is two blanks and the creation time is missing. Both lines must be hidden, so
    // blank text counts as no text.
    data->Set("mailData", JsonLite::DeserializeObject(R"({"title":"公告","content":"c","sender":"  "})"));
    auto* letter = Open<UIMailReadWindow>("MailReadWindow", Value(data));
    ASSERT_NE(letter, nullptr);
    EXPECT_FALSE(Shown(letter->BtnGet));
    // With nothing to claim, the letter takes the same buttons as one already claimed, which makes
    // deleting possible.
    EXPECT_TRUE(Shown(letter->BtnGot));
    EXPECT_TRUE(Shown(letter->BtnDelete));
    EXPECT_FALSE(Shown(letter->CGroup));
    EXPECT_FALSE(Shown(letter->Sender.node));
    EXPECT_FALSE(Shown(letter->CreateTime.node));

    data->Set("isRecord", true);
    data->Set("mailData", JsonLite::DeserializeObject(
                              R"({"title":"t","attachments":[{"key":"cash","amount":1}]})"));
    // The open letter is filled a second time, so the attachment group hidden by the first record
    // must return, dimmed to half, while the buttons disappear.
    letter->SetData(Value(data));
    EXPECT_FALSE(Shown(letter->OperationParent));
    EXPECT_FLOAT_EQ(letter->CGroup.Get()->GetComponent<CanvasGroup>()->alpha, 0.5f);
    ASSERT_NE(letter->ItemList.Get()->GetData(), nullptr);
    EXPECT_EQ(letter->ItemList.Get()->GetData()->Count(), 1u);
}

}  // namespace
}  // namespace dova
