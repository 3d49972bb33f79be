/*
 * Checks that bindings carry values from the global store to labels, images, component members and
 * node visibility. A test adds a binding to an inactive node, fills in its fields, activates the
 * node and then writes to the store, after which the target must have changed without a frame
 * being run. The visibility table skips the store and hands values to the binding's callback
 * directly. The fixture's log capture lets a failed conversion be checked by its message.
 */
#include "ui/DataBinding.h"

#include <gtest/gtest.h>

#include "core/DataUtil.h"
#include "core/Store.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "tests/ui/UIFixture.h"

namespace dova {
namespace {

class DataBindingTest : public test::UiFixture {
protected:
    // The base fixture goes first because it provides the world the holder is created in. The text
    // "old" makes it visible whether a binding has written to the label.
    void SetUp() override {
        UiFixture::SetUp();
        holder = world->Persistent().CreateNode("Holder");
        holder->AddComponent<RectTransform>();
        label = holder->AddComponent<Text>();
        label->SetText("old");
        CaptureLog();
    }
    // The node is switched off before the component is added, so the binding does not start with
    // an empty path. The caller sets the remaining fields and then calls On, which starts it with
    // everything in place.
    template <class B>
    B* Bind(const std::string& path) {
        holder->SetActive(false);
        auto* b = holder->AddComponent<B>();
        b->Path = path;
        return b;
    }
    void On() { holder->SetActive(true); }
    Node* holder = nullptr;
    Text* label = nullptr;
};

// The default stands in while the path has no value, but a stored 0 is a value and shows as "0".
// While the node is inactive, changes pass by; activating it again picks up the current value,
// here "later".
TEST_F(DataBindingTest, TextFollowsThePathAndShowsTheDefault) {
    auto* b = Bind<TextDataBinding>("user.social.nickname");
    b->Target.node = holder;
    b->DefaultValue = "-";
    On();
    EXPECT_EQ(label->GetText(), "-");
    Store::Root().Set("user.social.nickname", Value("阿明"));
    EXPECT_EQ(label->GetText(), "阿明");
    Store::Root().Set("user.social.nickname", Value(0));
    EXPECT_EQ(label->GetText(), "0");
    holder->SetActive(false);
    Store::Root().Set("user.social.nickname", Value("later"));
    EXPECT_EQ(label->GetText(), "0");
    holder->SetActive(true);
    EXPECT_EQ(label->GetText(), "later");
}

TEST_F(DataBindingTest, TextFormats) {
    auto* b = Bind<TextDataBinding>("v");
    b->Target.node = holder;
    b->Format = true;
    b->FormatType = FormatType::Custom;
    b->FormatStr = "x{0}y";
    On();
    Store::Root().Set("v", Value(5));
    EXPECT_EQ(label->GetText(), "x5y");
    // Format fields are read at each update, so a change made while the binding is active takes
    // effect with the next stored value.
    b->FormatType = FormatType::OmissionString;
    // Seven characters pass unchanged; with eight, the first seven are kept and ".." is added.
    Store::Root().Set("v", Value("1234567"));
    EXPECT_EQ(label->GetText(), "1234567");
    Store::Root().Set("v", Value("12345678"));
    EXPECT_EQ(label->GetText(), "1234567..");
    b->FormatType = FormatType::ToShortNum;
    Store::Root().Set("v", Value(123456));
    EXPECT_EQ(label->GetText(), DataUtil::FormatNumber(123456));
    // Text that is not a number cannot be shortened: the label keeps its last good text and one
    // log line reports the path, value and node.
    Store::Root().Set("v", Value("abc"));
    EXPECT_EQ(label->GetText(), DataUtil::FormatNumber(123456));
    ASSERT_FALSE(logLines.empty());
    // rfind with start 0 tests for a prefix, which leaves the error's own wording after "e:" open.
    EXPECT_EQ(logLines.back().Text.rfind("TextDataBinding:v,abc,Holder,e:", 0), 0u);
}

// The target is a child and not the holder, because hiding the holder would also stop the binding
// that has to show the picture again. A missing value and a number both hide it; text shows it.
TEST_F(DataBindingTest, ImageHidesForNonText) {
    Node* pic = holder->CreateChild("Pic");
    pic->AddComponent<RectTransform>();
    pic->AddComponent<UIImage>();
    auto* b = Bind<ImageDataBingding>("icon");
    b->Target.node = pic;
    b->AtlasName = "common";
    On();
    EXPECT_FALSE(pic->ActiveSelf());
    Store::Root().Set("icon", Value("star"));
    EXPECT_TRUE(pic->ActiveSelf());
    Store::Root().Set("icon", Value(3));
    EXPECT_FALSE(pic->ActiveSelf());
}

// Component and member are found by their names as text. Switching the member from fontSize to
// text works on the live binding, and the format then turns 7 into "Lv.7".
TEST_F(DataBindingTest, ComponentMemberIsSetByName) {
    auto* b = Bind<ComponentDataBinding>("size");
    b->TargetNode = holder;
    b->TargetComponent = "Text";
    b->TargetMember = "fontSize";
    On();
    Store::Root().Set("size", Value(33));
    EXPECT_EQ(label->fontSize, 33);
    b->TargetMember = "text";
    b->Format = true;
    b->FormatStr = "Lv.{0}";
    Store::Root().Set("size", Value(7));
    EXPECT_EQ(label->GetText(), "Lv.7");
}

// One row of the table: how to compare, the incoming value, and whether the target should be
// visible afterwards.
struct VisibilityCase {
    DataValueType type;
    CompareType compare;
    Value value;
    bool shown;
};

TEST_F(DataBindingTest, VisibilityTable) {
    Node* target = holder->CreateChild("T");
    auto* b = Bind<VisibilityDataBinding>("x");
    b->Target = target;
    // The range 1 to 5 is open at both ends. Between accepts 2 and 4 but neither 1 nor 5, and
    // NotBetween rejects 5 as well, so a value on the edge satisfies neither.
    b->CompareValueVector2 = {1, 5};
    b->CompareValueString = "Rooms";
    // This value does not fit in 32 bits, so the Long rows fail if the comparison is narrowed to
    // int.
    b->CompareValueLong = 1LL << 40;
    On();
    // For Bool a non-zero number such as 3 counts as true. For String the incoming value is
    // searched for the configured one: "RoomsWindow" contains "Rooms" but does not equal it. The
    // Long row with "12" shows that numeric text is converted before comparing.
    std::vector<VisibilityCase> cases = {
        {DataValueType::Int, CompareType::Between, Value(2), true},
        {DataValueType::Int, CompareType::Between, Value(4), true},
        {DataValueType::Int, CompareType::Between, Value(1), false},
        {DataValueType::Int, CompareType::Between, Value(5), false},
        {DataValueType::Int, CompareType::NotBetween, Value(5), false},
        {DataValueType::Int, CompareType::NotBetween, Value(6), true},
        {DataValueType::Int, CompareType::NotBetween, Value(0), true},
        {DataValueType::Bool, CompareType::Equal, Value(true), true},
        {DataValueType::Bool, CompareType::Equal, Value(3), true},
        {DataValueType::Bool, CompareType::Equal, Value(0), false},
        {DataValueType::Bool, CompareType::Large, Value(false), true},
        {DataValueType::String, CompareType::Contains, Value("RoomsWindow"), true},
        {DataValueType::String, CompareType::Equal, Value("RoomsWindow"), false},
        {DataValueType::Long, CompareType::Equal, Value(static_cast<long long>(1LL << 40)), true},
        {DataValueType::Long, CompareType::Less, Value("12"), true},
        {DataValueType::Float, CompareType::Large, Value(0.5), true},
    };
    b->CompareValueFloat = 0.25f;
    for (const auto& c : cases) {
        b->ValueType = c.type;
        b->Compare = c.compare;
        // Starts from the opposite state, so a callback that does nothing fails the row.
        target->SetActive(!c.shown);
        b->UpdateCallback(c.value);
        EXPECT_EQ(target->ActiveSelf(), c.shown)
            << static_cast<int>(c.type) << " " << static_cast<int>(c.compare);
    }
    b->ValueType = DataValueType::Int;
    b->Compare = CompareType::Contains;
    target->SetActive(true);
    b->UpdateCallback(Value(3));
    EXPECT_TRUE(target->ActiveSelf());  // no test: unchanged
    // An empty value bypasses the comparison and takes DefaultShow.
    b->DefaultShow = false;
    b->UpdateCallback(Value());
    EXPECT_FALSE(target->ActiveSelf());
}

}  // namespace
}  // namespace dova
