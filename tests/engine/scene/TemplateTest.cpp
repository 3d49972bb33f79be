/*
 * Checks how JSON templates become node trees with their components and how paths in the JSON
 * become references between them. Template::Parse reads the text, and Instantiate builds a tree
 * that the caller owns and that stays idle until it is added to a scene. Problems come back as an
 * error text when the template cannot be used, or as warnings when only a reference is unresolved.
 * PanelLogic is the probe: its fields receive the references, and its Awake records whether they
 * were already resolved. The last test covers how a library finds templates by name.
 */
#include "engine/scene/Template.h"

#include <gtest/gtest.h>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "tests/engine/WorldFixture.h"

namespace dova {
namespace {

/// Scene logic as a template names it: a reference to a node and to a component by path.
class PanelLogic : public Component {
public:
    NodeHandle title;
    // Written in the template as the path of a node, like `title`, but it resolves to the Text
    // component on that node.
    ComponentRef<Text> label;
    NodeHandle self;
    // The default differs from the template's 2.5, so the check passes only if the value was
    // really read.
    float speed = 1;
    std::string seenInAwake;
    // The names given here are the keys used in the template's JSON, so renaming one breaks the
    // templates that use it.
    void VisitFields(FieldVisitor& v) override {
        v.Field("title", title);
        v.Field("label", label);
        v.Field("self", self);
        v.Field("speed", speed);
    }

protected:
    void Awake() override {
        // Runs when the node becomes active in a scene. Had references been resolved later than
        // this, the copy of the text would stay empty.
        if (Text* t = label.Get()) seenInAwake = t->GetText();
    }
};

class TemplateTest : public test::WorldFixture {
protected:
    // The type must be registered under the name the templates use, or creating the component
    // fails as an unknown type.
    TemplateTest() { ComponentRegistry::Default().Register<PanelLogic>("PanelLogic"); }
};

// The title is inactive and two levels down, so the tests also show that paths reach through
// inactive nodes.
constexpr const char* kWindow = R"({
  "name": "Window",
  "components": [{"type": "RectTransform", "sizeDelta": [400, 300]},
                 {"type": "PanelLogic", "title": "Panel/Title", "label": "Panel/Title",
                  "self": "", "speed": 2.5}],
  "children": [
    {"name": "Panel", "position": [10, 20, 0],
     "components": [{"type": "RectTransform"}, {"type": "Image", "color": "#FF000080"}],
     "children": [
       {"name": "Title", "active": false, "tag": "Label", "layer": 5,
        "components": [{"type": "RectTransform"},
                       {"type": "Text", "text": "温馨提示", "fontSize": 30}]}
     ]}
  ]
})";

TEST_F(TemplateTest, InstantiatesNodesComponentsAndReferences) {
    std::string error;
    auto tmpl = Template::Parse("window/test", kWindow, &error);
    ASSERT_TRUE(tmpl) << error;
    auto result = tmpl->Instantiate();
    ASSERT_TRUE(result) << result.error;
    EXPECT_TRUE(result.warnings.empty());
    Node& root = *result.node;
    auto* logic = root.GetComponent<PanelLogic>();
    // Asserts and does not just expect, because the pointer is dereferenced below.
    ASSERT_NE(logic, nullptr);
    Node* title = root.Find("Panel/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(logic->title.Get(), title);
    EXPECT_EQ(logic->label.Get(), title->GetComponent<Text>());
    EXPECT_EQ(logic->self.Get(), &root);
    EXPECT_FLOAT_EQ(logic->speed, 2.5f);
    EXPECT_FALSE(title->ActiveSelf());
    EXPECT_EQ(title->Tag(), "Label");
    EXPECT_EQ(title->Layer(), 5);
    EXPECT_EQ(title->GetComponent<Text>()->fontSize, 30);
    auto* image = root.Find("Panel")->GetComponent<UIImage>();
    ASSERT_NE(image, nullptr);
    // The last two hex digits of the colour are the alpha: 80 is 128, and 128 / 255 is about
    // 0.502.
    EXPECT_NEAR(image->color.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(root.Find("Panel")->LocalPosition(), (Vec3{10, 20, 0}));
    // Outside a scene nothing has run yet; placed in one, Awake sees resolved references.
    EXPECT_EQ(logic->seenInAwake, "");
    Scene& scene = world.CreateScene("Main");
    // Moves the tree and does not copy it, so `logic` still points at the same component. Adding
    // it to the scene runs Awake inside this call.
    scene.Add(std::move(result.node));
    EXPECT_EQ(logic->seenInAwake, "温馨提示");
}

TEST_F(TemplateTest, CopiesOfInstancesPointIntoThemselves) {
    auto tmpl = Template::Parse("window/test", kWindow, nullptr);
    auto result = tmpl->Instantiate();
    ASSERT_TRUE(result);
    auto copy = result.node->Clone();
    auto* logic = copy->GetComponent<PanelLogic>();
    // Compares with the nodes of the copy: a reference that still led into `result.node` would
    // fail here, and would dangle once that tree was freed.
    EXPECT_EQ(logic->title.Get(), copy->Find("Panel/Title"));
    EXPECT_EQ(logic->self.Get(), copy.get());
    EXPECT_EQ(copy->Find("Panel/Title")->GetComponent<Text>()->GetText(), "温馨提示");
}

TEST_F(TemplateTest, BadTemplatesFailWithAReason) {
    // `expected` is a fragment of the message, looked up as a substring, so the wording around it
    // may change.
    struct Case {
        const char* json;
        const char* expected;
    };
    const Case cases[] = {
        {"[1, 2]", "not a JSON object"},
        {"{\"name\": \"A\", \"components\": [{\"type\": \"NoSuchThing\"}]}",
         "unknown component type \"NoSuchThing\""},
        {"{\"name\": \"A\", \"components\": [{\"type\": \"Text\", \"fontSize\": \"big\"}]}",
         "\"fontSize\" should be a number"},
        {"{\"name\": \"A\", \"children\": [3]}", "a node should be a JSON object"},
        {"{\"name\": \"A\", \"position\": [1]}", "\"position\" should be [x, y, z]"},
        {"{\"name\": \"A\", \"components\": [{\"color\": 1}]}", "needs a \"type\""},
    };
    for (auto& c : cases) {
        std::string error;
        auto tmpl = Template::Parse("bad", c.json, &error);
        // Some faults may be found while parsing and others only on building. Either stage may
        // report them, but the case has to fail at one of the two with the expected reason.
        if (!tmpl) {
            EXPECT_NE(error.find(c.expected), std::string::npos) << error;
            continue;
        }
        auto result = tmpl->Instantiate();
        EXPECT_FALSE(result) << c.json;
        EXPECT_NE(result.error.find(c.expected), std::string::npos) << result.error;
    }
}

TEST_F(TemplateTest, MissingReferenceIsAWarningAndAnEmptyHandle) {
    auto tmpl = Template::Parse(
        "w", R"({"name": "W", "components": [{"type": "PanelLogic", "title": "Nope/Title"}]})",
        nullptr);
    auto result = tmpl->Instantiate();
    ASSERT_TRUE(result);
    // Exactly one warning: `label` and `self` are not given in this template, and fields left out
    // are no problem. Only a path that was written and leads nowhere is reported.
    ASSERT_EQ(result.warnings.size(), 1u);
    EXPECT_NE(result.warnings[0].find("Nope/Title"), std::string::npos);
    EXPECT_FALSE(result.node->GetComponent<PanelLogic>()->title);
}

TEST_F(TemplateTest, LibraryReadsMemoryFilesAndProvider) {
    TemplateLibrary library;
    library.AddText("a", R"({"name": "A"})");
    // Asked for templates by name; an empty optional means that it does not know the name.
    library.SetProvider([](std::string_view name) -> std::optional<std::string> {
        if (name == "b") return std::string(R"({"name": "B"})");
        return std::nullopt;
    });
    std::string error;
    ASSERT_TRUE(library.Find("a", &error));
    // "b" was not added as text, so it can come only from the provider.
    EXPECT_EQ(library.Find("b", &error)->Instantiate().node->Name(), "B");
    // Neither source knows "c", so the result is empty and the error names the template that was
    // asked for.
    EXPECT_FALSE(library.Find("c", &error));
    EXPECT_EQ(error, "no template \"c\"");
}

}  // namespace
}  // namespace dova
