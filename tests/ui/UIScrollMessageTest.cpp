/*
 * Exercises the broadcast strips and the small text widgets beside them. A message enters through
 * the command.broadcasted action and either joins the queue of a strip whose ID matches its type
 * or waits in a list shared by all strips until one appears. That list is static, so it is cleared
 * before and after each test. The remaining tests cover broadcast speed, markup stripping, the
 * animated suffix and the looping text.
 */
#include "ui/UIScrollMessageController.h"

#include <gtest/gtest.h>

#include <set>

#include "core/Store.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/ui/UIFixture.h"
#include "ui/UILoopText.h"
#include "ui/UITextFrameAni.h"

namespace dova {
namespace {

class UIScrollMessageTest : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        UIScrollMessageController::ClearMessage();
    }
    void TearDown() override {
        UIScrollMessageController::ClearMessage();
        UiFixture::TearDown();
    }
    // Builds a strip that accepts messages of type id; an empty id accepts any type.
    UIScrollMessageController* Strip(const std::string& id) {
        Node* root = world->Persistent().CreateNode("Strip" + id);
        root->AddComponent<RectTransform>()->sizeDelta = {400, 40};
        // The node stays inactive while it is assembled, so the controller starts only when its ID
        // and node references are set. The activation below starts it, and the following frame
        // lets it collect waiting messages.
        root->SetActive(false);
        Node* text = root->CreateChild("Text");
        text->AddComponent<RectTransform>();
        text->AddComponent<Text>();
        root->AddComponent<CanvasGroup>();
        auto* s = root->AddComponent<UIScrollMessageController>();
        s->ID = id;
        s->MessageText.node = text;
        s->Container.node = root;
        s->BG.node = root;
        root->SetActive(true);
        RunFrames(1);
        return s;
    }
    // A times value of -1 stands for a broadcast without end.
    static void Send(const std::string& text, const std::string& type, int times = 1) {
        auto m = std::make_shared<JsonObject>();
        m->Set("text", text);
        m->Set("type", type);
        m->Set("times", times);
        Store::Root().Do("command.broadcasted", Value(m));
    }
};

// The type is compared as a whole and not split at commas: "N,M" does not reach strip N and waits.
// The strip with the empty ID then takes it, while "Other" receives neither message.
TEST_F(UIScrollMessageTest, ExactTypeOnlyAndWaitingForAStrip) {
    Strip("Other");
    Send("early", "N");  // no strip of that type yet: it waits
    EXPECT_EQ(UIScrollMessageController::WaitingCount(), 1u);
    auto* named = Strip("N");
    EXPECT_EQ(named->Queue().size(), 1u);
    Send("listed", "N,M");
    EXPECT_EQ(named->Queue().size(), 1u);
    EXPECT_EQ(UIScrollMessageController::WaitingCount(), 1u);
    auto* any = Strip("");
    EXPECT_EQ(any->Queue().size(), 1u);  // took the waiting one
}

// A repeated text does not queue twice; its runs are added up, here 1 + 1 = 2.
TEST_F(UIScrollMessageTest, SameTextAddsRunsToOneRecord) {
    auto* s = Strip("");
    Send("again", "x");
    Send("again", "x");
    ASSERT_EQ(s->Queue().size(), 1u);
    EXPECT_EQ(s->Queue().front()->Times, 2);
}

// The -1 must survive as it is. If it were counted down or treated as used up, the record would
// change or leave the queue within the 30 s.
TEST_F(UIScrollMessageTest, EndlessBroadcastKeepsRunning) {
    auto* s = Strip("");
    Send("forever", "x", -1);
    RunFor(30);
    ASSERT_EQ(s->Queue().size(), 1u);
    EXPECT_EQ(s->Queue().front()->Times, -1);
    EXPECT_TRUE(s->IsShowing());
}

// Two different values are in play: a fresh record has 30, but setting 0 gives 120.
TEST_F(UIScrollMessageTest, SpeedBelowOneIsTheDefault) {
    GameBroadcastData d;
    EXPECT_EQ(d.Speed(), 30);
    d.SetSpeed(0);
    EXPECT_EQ(d.Speed(), 120);
}

// Tags and whitespace vanish, so "<b>abc</b> d" becomes "abcd". A script element goes together
// with its content, entities are dropped and not decoded, and an unclosed tag swallows the rest of
// the text.
TEST(TextNoHtml, StripsMarkupLinearly) {
    EXPECT_EQ(UITextFrameAni::GetStringNoHtml("<b>abc</b> d"), "abcd");
    EXPECT_EQ(UITextFrameAni::VisibleLength(UITextFrameAni::GetStringNoHtml("<b>abc</b> d")), 4);
    EXPECT_EQ(UITextFrameAni::GetStringNoHtml("a<script x>bad()</script>b"), "ab");
    EXPECT_EQ(UITextFrameAni::GetStringNoHtml("x&amp;y&#38;z&#1234;w&nbsp;v"), "xyzwv");
    EXPECT_EQ(UITextFrameAni::GetStringNoHtml("a|b\tc\n"), "abc");
    EXPECT_EQ(UITextFrameAni::GetStringNoHtml("等待<color=#ff0000>中</color>"), "等待中");
    EXPECT_EQ(UITextFrameAni::GetStringNoHtml("a <unclosed x=1"), "a");
    EXPECT_EQ(UITextFrameAni::GetStringNoHtml(""), "");
    // Hostile server text: many openers without closers stays cheap and capped.
    std::string hostile(200000, '<');
    EXPECT_EQ(UITextFrameAni::GetStringNoHtml(hostile), "");
    std::string longText(10000, 'a');
    // The result is exactly as long as the limit, so the limit is at most 10000 bytes.
    EXPECT_EQ(UITextFrameAni::GetStringNoHtml(longText).size(), UITextFrameAni::MaxMarkupLength);
}

// Each suffix lasts 500 ms. At about 0.55 s the second is showing; at about 1.65 s three steps
// have passed, and with three suffixes step 3 wraps to the first. SetStop removes the suffix at
// once, without waiting for a frame.
TEST_F(UIScrollMessageTest, FrameAnimationCyclesItsSuffix) {
    Node* n = world->Persistent().CreateNode("Wait");
    n->AddComponent<RectTransform>();
    auto* label = n->AddComponent<Text>();
    n->SetActive(false);
    auto* ani = n->AddComponent<UITextFrameAni>();
    ani->Label.node = n;
    ani->Prefix = "等待中";
    ani->FrameContent = {".", "..", "..."};
    ani->ms = 500;
    n->SetActive(true);
    RunFrames(1);
    EXPECT_EQ(label->GetText(), "等待中.");
    RunFor(0.55);
    EXPECT_EQ(label->GetText(), "等待中..");
    RunFor(1.1);
    EXPECT_EQ(label->GetText(), "等待中.");
    ani->SetStop(true);
    EXPECT_EQ(label->GetText(), "等待中");
}

TEST_F(UIScrollMessageTest, LoopTextShowsEveryTextAndTheFirstAfterTheLast) {
    Node* n = world->Persistent().CreateNode("Loop");
    n->AddComponent<RectTransform>()->sizeDelta = {100, 20};
    Node* t = n->CreateChild("T");
    t->AddComponent<RectTransform>();
    t->AddComponent<Text>();
    auto* loop = n->AddComponent<UILoopText>();
    loop->MessageText.node = t;
    loop->Container.node = n;
    auto texts = std::make_shared<JsonArray>();
    for (const char* s : {"a", "b", "c"}) texts->Add(Value(s));
    loop->SetData(texts);
    std::set<int> seen;
    int previous = loop->CurrentIndex();
    for (int i = 0; i < 3000; ++i) {
        RunFrames(1);
        int now = loop->CurrentIndex();
        // An index stays the same for many frames, so only a change is examined. The step after
        // index 2 must lead to 0; the set below confirms that all three texts had a turn.
        if (now != previous) {
            if (previous == 2) {
                ASSERT_EQ(now, 0);
            }
            previous = now;
        }
        seen.insert(now);
    }
    EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
}  // namespace dova
