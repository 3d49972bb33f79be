/*
 * Sends badge commands through the shared root store and checks the stored counts together with
 * the red dots of icons bound to the same keys. A command becomes fields under badges.<key>, and
 * an icon switches its dot from what is stored there; clicks and trigger actions take the opposite
 * way and clear the count. The root store is shared state, so set-up empties the badges branch
 * before a test builds its icons. The last test uses a logged-in connection instead, where a clear
 * and a count request travel to the server and the replies change the store.
 */
#include "social/BadgeController.h"

#include <gtest/gtest.h>

#include "core/JsonUtil.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "social/UIBadgeIcon.h"
#include "tests/social/SocialLiveFixture.h"

namespace dova {
namespace {

// A valueType of 0 replaces the count, 1 adds to it and -1 subtracts from it. A hold of 1 keeps
// the count from being cleared by a click or the trigger action.
JsonObjectPtr Badge(const std::string& key, int value, int valueType = 0, int hold = 0) {
    auto command = JsonUtil::CreateDic("badge");
    JsonUtil::AddDicValue(command, "key", Value(key));
    JsonUtil::AddDicValue(command, "value", Value(value));
    JsonUtil::AddDicValue(command, "valueType", Value(valueType));
    JsonUtil::AddDicValue(command, "hold", Value(hold));
    return command;
}

class BadgeControllerTest : public test::MainLoopFixture {
protected:
    void SetUp() override {
        MainLoopFixture::SetUp();
        // Called for its side effect: the controller has to exist before the first command is
        // raised.
        BadgeController::Instance();
        Store::Root().Unset("badges");
        world = std::make_unique<World>();
    }
    void TearDown() override {
        // The icons go first, while the store and the main loop still exist.
        world.reset();
        // Observers registered under this test capture locals of the test body by reference, so
        // they must not outlive it.
        Store::Root().Unregister(this);
        MainLoopFixture::TearDown();
    }
    // A lobby icon: a button with its red dot, showing one key.
    UIBadgeIcon* Icon(const std::string& key) {
        Node* node = world->Persistent().CreateNode("icon_" + key);
        // The node stays inactive until Key and RedIcon are set, so the icon becomes active with
        // both in place.
        node->SetActive(false);
        node->AddComponent<RectTransform>();
        node->AddComponent<Button>();
        Node* red = node->CreateChild("Red");
        red->AddComponent<RectTransform>();
        auto* icon = node->AddComponent<UIBadgeIcon>();
        icon->Key = key;
        icon->RedIcon = red;
        node->SetActive(true);
        return icon;
    }
    static bool Lit(UIBadgeIcon* icon) { return icon->RedIcon.Get()->ActiveSelf(); }
    static void Command(const JsonObjectPtr& command) { Store::Root().Do("badges", Value(command)); }

    std::unique_ptr<World> world;
};

TEST_F(BadgeControllerTest, TheLobbyIconsLightAndClearByTheirKeys) {
    const std::vector<std::string> keys{"mail", "challenge", "activity", "weeklycard", "bag", "honor"};
    std::vector<UIBadgeIcon*> icons;
    for (const auto& key : keys) icons.push_back(Icon(key));
    for (auto* icon : icons) EXPECT_FALSE(Lit(icon)) << icon->Key;

    for (std::size_t i = 0; i < keys.size(); ++i) {
        Command(Badge(keys[i], 2));
        // After step i the icons 0 to i are lit and the later ones dark: at i = 1 mail and
        // challenge are lit and the other four are not.
        for (std::size_t j = 0; j < keys.size(); ++j) EXPECT_EQ(Lit(icons[j]), j <= i) << keys[j];
    }
    // A click clears its own key only; the trigger action clears another.
    icons[0]->OnClicked();
    EXPECT_FALSE(Lit(icons[0]));
    EXPECT_TRUE(Lit(icons[1]));
    Store::Root().Do(BadgeController::TRIGGER, JsonLite::DeserializeObject(R"({"key": "challenge"})"));
    EXPECT_FALSE(Lit(icons[1]));
    // The default of -1 tells a stored 0 from a field that is absent.
    EXPECT_EQ(Store::Root().GetInt("badges.challenge.value", -1), 0);
    // A server command clears too, and an icon made later shows the state at once.
    Command(Badge("activity", 1, -1));
    // The loop above left activity at 2, so the first subtraction leaves 1 and the dot stays; the
    // second reaches 0.
    EXPECT_TRUE(Lit(icons[2]));
    Command(Badge("activity", 1, -1));
    EXPECT_FALSE(Lit(icons[2]));
    EXPECT_TRUE(Lit(Icon("weeklycard")));
}

TEST_F(BadgeControllerTest, CountsAddSubtractHoldAndGoBelowZero) {
    Command(Badge("task", 3, -1));
    // An absent count starts at 0 and is not clamped: 0 - 3 gives -3.
    EXPECT_EQ(Store::Root().GetInt("badges.task.value"), -3);
    Command(Badge("bag", 2, 1));
    Command(Badge("bag", 2, 1));
    EXPECT_EQ(Store::Root().GetInt("badges.bag.value"), 4);
    // Type 0 replaces the 4 with 5, and the hold makes both the click and the trigger below leave
    // it at 5.
    Command(Badge("bag", 5, 0, 1));
    UIBadgeIcon* bag = Icon("bag");
    bag->OnClicked();
    Store::Root().Do(BadgeController::TRIGGER, JsonLite::DeserializeObject(R"({"key": "bag"})"));
    EXPECT_EQ(Store::Root().GetInt("badges.bag.value"), 5);
    EXPECT_TRUE(Lit(bag));
    // Same count, but the hold is released, so the same click now clears it.
    Command(Badge("bag", 5, 0, 0));
    bag->OnClicked();
    EXPECT_FALSE(Lit(bag));
}

TEST_F(BadgeControllerTest, FieldsAreWrittenOneByOneSoARepeatNotifiesNoIcon) {
    Command(Badge("mail", 1));
    int valueChanges = 0;
    int holdChanges = 0;
    Store::Root().Updated(this, "badges.mail.value", [&](Store*, ObserverCallbackEventArgs&) { ++valueChanges; });
    Store::Root().Updated(this, "badges.mail.hold", [&](Store*, ObserverCallbackEventArgs&) { ++holdChanges; });
    // Each field equals what is stored, so neither observer is called again.
    Command(Badge("mail", 1));
    EXPECT_EQ(valueChanges, 1);  // the call at registration only
    // Only hold differs, 0 to 1: its observer gets a second call after the one at registration,
    // and the value observer gets none.
    Command(Badge("mail", 1, 0, 1));
    EXPECT_EQ(valueChanges, 1);
    EXPECT_EQ(holdChanges, 2);
}

TEST_F(BadgeControllerTest, KeysThatAreNotPlainNamesNeverReachAPath) {
    // A key becomes part of a dotted store path, so "a.b" would otherwise address a field nested
    // under a. For these keys PathOf returns an empty path and the command writes nothing.
    for (const char* key : {"", "a.b", "x[0]", "mail-box", "../x", "a b"}) {
        Command(Badge(key, 1));
        EXPECT_TRUE(BadgeController::PathOf(key).empty()) << key;
    }
    EXPECT_TRUE(Store::Root().GetObject("badges").IsNull());
    EXPECT_EQ(BadgeController::PathOf("weekly_card2"), "badges.weekly_card2");
}

class BadgeRequestsTest : public test::SocialLiveFixture {};

TEST_F(BadgeRequestsTest, AClearRaisedBeforeAnyCommandReachesTheServerAndItsAnswerClearsTheDot) {
    BadgeController::Instance();
    // The count is put in the store directly, so the clear below is raised for a key that no
    // command has touched in this test.
    Store::Root().Set("badges.honor.value", Value(3));
    Login();
    Store::Root().Do(BadgeController::CLEARBADGECOUNT, JsonLite::DeserializeObject(R"({"key": "honor"})"));
    ASSERT_TRUE(WaitSent("lobby.handler.clearRedDot"));
    EXPECT_EQ(JsonUtil::GetString(Value(Sent("lobby.handler.clearRedDot")[0]), "key"), "honor");
    ASSERT_TRUE(PumpUntil([] { return Store::Root().GetInt("badges.honor.value") == 0; }));
    Store::Root().Do(BadgeController::GETBADGECOUNT, JsonLite::DeserializeObject(R"({"key": "challenge"})"));
    ASSERT_TRUE(PumpUntil([] { return Store::Root().GetInt("badges.challenge.value") == 1; }));
}

}  // namespace
}  // namespace dova
