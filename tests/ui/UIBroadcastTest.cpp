/*
 * Covers the scrolling marquee: messages arrive as a store action, wait in a queue, cross the
 * strip a set number of times and then fade out. Each message carries a list of places it belongs
 * to, which is matched against the marquee's current ID. Timing runs on the fixture's clock, so
 * the tests step past the delays after start and resume explicitly.
 */
#include "ui/UIBroadcast.h"

#include <gtest/gtest.h>

#include "core/Store.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/ui/UIFixture.h"

namespace dova {
namespace {

class UIBroadcastTest : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        LoadScene();
        canvas = world->Persistent().CreateNode("BroadcastCanvas");
        canvas->AddComponent<RectTransform>();
        // Kept inactive until the text, container and background references are set, so the
        // marquee first becomes active with all three in place.
        canvas->SetActive(false);
        Node* strip = canvas->CreateChild("Strip");
        strip->AddComponent<RectTransform>()->sizeDelta = {720, 40};
        Node* text = strip->CreateChild("Text");
        text->AddComponent<RectTransform>();
        label = text->AddComponent<Text>();
        bg = canvas->AddComponent<CanvasGroup>();
        marquee = canvas->AddComponent<UIBroadcast>();
        marquee->MessageText.node = text;
        marquee->Container.node = strip;
        marquee->BG.node = canvas;
        canvas->SetActive(true);
        RunFor(1.1);  // the first second after start takes no broadcast
    }
    // An order or times of 0 is left out of the message altogether, so the marquee sees a missing
    // key and not a zero.
    static JsonObjectPtr Msg(const std::string& text, const std::string& type, int order = 0,
                             int times = 0) {
        auto m = std::make_shared<JsonObject>();
        m->Set("text", text);
        m->Set("type", type);
        if (order) m->Set("order", order);
        if (times) m->Set("times", times);
        return m;
    }
    void Send(const JsonObjectPtr& m) { Store::Root().Do("command.broadcasted", Value(m)); }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < marquee->Queue()->Count(); ++i)
            out.push_back(JsonUtil::GetString((*marquee->Queue())[i], "text").value_or(""));
        return out;
    }
    Node* canvas = nullptr;
    Text* label = nullptr;
    CanvasGroup* bg = nullptr;
    UIBroadcast* marquee = nullptr;
};

TEST_F(UIBroadcastTest, TypeTest) {
    // The ID is still empty here, and a message for a named place is accepted.
    EXPECT_TRUE(marquee->CheckType("RoomsWindow"));
    marquee->ID = "CompetitionWindow";
    EXPECT_TRUE(marquee->CheckType("RoomsWindow,all"));
    EXPECT_FALSE(marquee->CheckType("RoomsWindow"));
    marquee->ID = "GameTable_xzdd_2_7";
    // The element need not equal the ID: "GameTable_xzdd" matches the longer "GameTable_xzdd_2_7".
    EXPECT_TRUE(marquee->CheckType("Lobby,GameTable_xzdd"));
    EXPECT_TRUE(marquee->CheckType("x,"));  // an empty element matches every id
}

TEST_F(UIBroadcastTest, OrderKeepsTheFirstInPlace) {
    Send(Msg("five", "all", 5));
    Send(Msg("one", "all", 1));
    Send(Msg("three", "all", 3));
    // The first message stays in front despite its order of 5; those behind it are sorted upwards,
    // so "two" goes between "one" and "three".
    Send(Msg("two", "all", 2));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"five", "one", "two", "three"}));
    // The message was sent without a speed; the queued one carries the default of 120.
    EXPECT_EQ(JsonUtil::GetInt((*marquee->Queue())[0], "speed"), 120);
}

TEST_F(UIBroadcastTest, PurgeDropsWhatDoesNotBelongToTheNewPlace) {
    Send(Msg("rooms", "RoomsWindow"));
    Send(Msg("everywhere", "all"));
    Send(Msg("competition", "CompetitionWindow"));
    // All three were queued while no ID was set. The new ID drops the one for another place, and
    // "all" survives.
    Store::Root().Do("broadcast.id.refresh", Value("RoomsWindow"));
    RunFrames(1);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"rooms", "everywhere"}));
}

TEST_F(UIBroadcastTest, RepeatsThenFadesOut) {
    // 480 wide at 120 a second through a 720-wide strip: 10 s a run.
    label->SetText(std::string(40, 'x'));
    float w = label->PreferredWidth();
    auto m = Msg(std::string(40, 'x'), "all", 0, 3);
    Send(m);
    RunFor(0.2);
    EXPECT_EQ(label->GetText(), std::string(40, 'x'));
    // The text travels its own width plus the strip's: (480 + 720) / 120 = 10 seconds.
    double run = (w + 720) / 120.0;
    RunFor(run + 0.5);
    // The queue holds the sent object itself, so its times value counts down in place, here from 3
    // to 2 after one run.
    EXPECT_EQ(JsonUtil::GetInt(Value(m), "times"), 2);
    // Two runs remain, each given a second to spare.
    RunFor(2 * (run + 1));
    EXPECT_EQ(marquee->Queue()->Count(), 0u);
    RunFor(0.6);
    EXPECT_LT(bg->alpha, 0.01f);
}

TEST_F(UIBroadcastTest, BroadcastsRightAfterResumeAreIgnored) {
    world->SetApplicationPaused(true);
    // Pausing unregisters the marquee, so "lost" reaches nobody and is not delivered later.
    EXPECT_FALSE(marquee->IsRegistered());
    Send(Msg("lost", "all"));
    world->SetApplicationPaused(false);
    // Half a second after resuming is still inside the ignored first second; another full second
    // puts "late" at 1.5, past it.
    RunFor(0.5);
    Send(Msg("early", "all"));
    RunFor(1.0);
    Send(Msg("late", "all"));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"late"}));
}

TEST_F(UIBroadcastTest, TriggerSetsAndRestoresTheWindowPlace) {
    Node* window = world->Persistent().CreateNode("Rooms");
    window->SetActive(false);
    window->AddComponent<UIBroadcastTrigger>()->BroadcastType = "RoomsWindow";
    window->SetActive(true);
    // The trigger applies its place about a second after activation: not yet at 0.5, done by 1.1.
    // Deactivating it restores the old ID at once.
    RunFor(0.5);
    EXPECT_EQ(marquee->ID, "");
    RunFor(0.6);
    EXPECT_EQ(marquee->ID, "RoomsWindow");
    window->SetActive(false);
    EXPECT_EQ(marquee->ID, "");
}

TEST_F(UIBroadcastTest, SecondMarqueeRemovesItself) {
    Node* other = world->Persistent().CreateNode("Other");
    other->AddComponent<UIBroadcast>();
    // The handle turns false once the node is gone, which shows that the whole node is removed and
    // not just the component.
    NodeHandle handle(other);
    RunFrames(1);
    EXPECT_FALSE(handle);
    EXPECT_EQ(UIBroadcast::Current(), marquee);
}

}  // namespace
}  // namespace dova
