/*
 * Lays out and draws text with made-up font metrics, so widths, line breaks and positions can be
 * worked out by hand. Some tests read the runs and lines that Layout returns, others the commands
 * that Draw puts in a list. Between them they cover rich text, wrapping, alignment, styles,
 * gradients, clipping and rotation. The metrics are set globally before the text is created and
 * cleared after each test.
 */
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/WorldFixture.h"

namespace dova {
namespace {

/// Every character 10 units wide at size 20 (half the size), lines 24 high.
class FixedMetrics : public FontMetrics {
public:
    // The character and the bold flag are ignored, so a Chinese or bold character is as wide as a
    // plain letter.
    float Advance(char32_t, float size, bool) const override { return size / 2; }
    float LineHeight(float size) const override { return size * 1.2f; }
    // With the ascent equal to the size, two runs on one baseline differ in top by the difference
    // of their sizes.
    float Ascent(float size) const override { return size; }
};

class TextTest : public test::WorldFixture {
protected:
    void SetUp() override {
        FontMetrics::SetCurrent(std::make_shared<FixedMetrics>());
        Node* canvas = world.CreateScene("Main").CreateNode("Canvas");
        canvas->AddComponent<Canvas>();
        Node* node = canvas->CreateChild("Label");
        rect = node->AddComponent<RectTransform>();
        // Centred on a 1334 x 750 screen, the box covers x 617 to 717; the alignment and clipping
        // numbers below follow from this.
        rect->sizeDelta = {100, 100};
        text = node->AddComponent<Text>();
        text->fontSize = 20;
    }
    void TearDown() override { FontMetrics::SetCurrent(nullptr); }
    RectTransform* rect;
    Text* text;
};

TEST_F(TextTest, RichTextTagsStyleRunsAndBadTagsShowAsWritten) {
    text->SetText("a<color=#FF0000>bc</color><size=40>D</size><b>e</b><color=nope>f");
    // A width of 0 sets no wrapping limit: the text stays on one line although it is 190 wide.
    TextLayout layout = text->Layout(0);
    ASSERT_EQ(layout.lines.size(), 1u);
    auto& runs = layout.lines[0].runs;
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_EQ(runs[1].text, "bc");
    EXPECT_EQ(runs[1].color, Color(1, 0, 0, 1));
    EXPECT_EQ(runs[2].text, "D");
    EXPECT_EQ(runs[2].size, 40);
    EXPECT_EQ(runs[3].text, "e");
    EXPECT_TRUE(runs[3].bold);
    EXPECT_EQ(runs[4].text, "<color=nope>f");
    // Widths: 3 at 10, one at 20, one at 10, 13 at 10.
    EXPECT_FLOAT_EQ(layout.width, 30 + 20 + 10 + 130);
    // Smaller runs sit on the same baseline as the big one.
    EXPECT_FLOAT_EQ(runs[0].top, 20);
    EXPECT_FLOAT_EQ(runs[2].top, 0);
    text->richText = false;
    EXPECT_EQ(text->Layout(0).lines[0].runs[0].text, text->GetText());
}

TEST_F(TextTest, WrapsAtSpacesOrAnywhereInChinese) {
    text->SetText("one two three");
    auto lines = text->Layout(100).lines;
    ASSERT_EQ(lines.size(), 2u);
    // Eight characters take 80, and "three" would bring the line to 130. The space at the break
    // stays on the first line.
    EXPECT_EQ(lines[0].runs[0].text, "one two ");
    EXPECT_EQ(lines[1].runs[0].text, "three");
    text->SetText("一二三四五六七八九十十一十二");
    lines = text->Layout(100).lines;
    ASSERT_EQ(lines.size(), 2u);
    // Ten characters fill the 100 exactly, so a line that just fits is not broken early.
    EXPECT_EQ(lines[0].runs[0].text, "一二三四五六七八九十");
    text->SetText("line\nnext");
    EXPECT_EQ(text->Layout(0).lines.size(), 2u);
    EXPECT_FLOAT_EQ(text->Layout(0).height, 48);
}

TEST_F(TextTest, AlignmentPlacesTheBlockInTheRect) {
    text->SetText("abcd");  // 40 wide, 24 high
    text->color = Color::White();
    struct Case {
        TextAnchor anchor;
        float x, y;  // expected top-left on screen (y down)
    };
    // The rect spans x 617..717 and y (down) 325..425 on a 1334 x 750 screen.
    for (Case c : {Case{TextAnchor::UpperLeft, 617, 325}, Case{TextAnchor::MiddleCenter, 647, 363},
                   Case{TextAnchor::LowerRight, 677, 401}}) {
        text->alignment = c.anchor;
        // Centred text starts at 667 - 40 / 2 = 647 and 375 - 24 / 2 = 363. At the lower right it
        // starts at 717 - 40 = 677 and 425 - 24 = 401.
        DrawList list;
        DrawContext ctx;
        ctx.screenHeight = 750;
        text->Draw(list, ctx);
        ASSERT_EQ(list.commands.size(), 1u);
        EXPECT_NEAR(list.commands[0].topLeft.x, c.x, 1e-3) << static_cast<int>(c.anchor);
        EXPECT_NEAR(list.commands[0].topLeft.y, c.y, 1e-3) << static_cast<int>(c.anchor);
        EXPECT_FLOAT_EQ(list.commands[0].pixelSize, 20);
    }
}

TEST_F(TextTest, FontStylesAndGradientsGiveTheDrawnLook) {
    text->SetText("+5");
    text->fontStyle = "LoseScoreFont";
    DrawContext ctx;
    ctx.screenHeight = 750;
    ctx.alpha = 0.5f;
    DrawList list;
    text->Draw(list, ctx);
    ASSERT_EQ(list.commands.size(), 1u);
    const DrawCommand& c = list.commands[0];
    EXPECT_TRUE(c.bold);
    EXPECT_TRUE(c.gradient);
    EXPECT_GT(c.color.r + c.color.g, c.gradientBottom.r + c.gradientBottom.g);  // pale top
    EXPECT_GT(c.outlineWidth, 0);
    EXPECT_NEAR(c.outlineColor.a, 0.5f, 1e-4);  // fades with the text
    EXPECT_TRUE(c.shadow);

    // A gradient component wins over the style's; an unknown style draws plain.
    auto* gradient = text->GetNode().AddComponent<UIGradient>();
    gradient->topColor = Color(1, 0, 0, 1);
    gradient->bottomColor = Color(0, 0, 1, 1);
    text->fontStyle = "NoSuchFont";
    text->color = Color::White();
    // Emptied before drawing again, so that commands[0] is the new command and not the styled one.
    list.Clear();
    text->Draw(list, ctx);
    ASSERT_EQ(list.commands.size(), 1u);
    // The component's colours come through the white text colour unchanged, with the context's
    // alpha of 0.5 applied.
    EXPECT_EQ(list.commands[0].color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(list.commands[0].gradientBottom, Color(0, 0, 1, 0.5f));
    EXPECT_EQ(list.commands[0].outlineWidth, 0);

    FontStyle big;
    big.name = "BigTestFont";
    big.size = 40;
    big.color = Color(0, 1, 0, 1);
    FontStyles::Register(big);
    text->fontStyle = "BigTestFont";
    // The style's own size wins over the fontSize of 20 set in the fixture, and layout uses it
    // too.
    EXPECT_EQ(text->EffectiveFontSize(), 40);
    EXPECT_EQ(text->Layout(0).lines[0].runs[0].size, 40);
}

TEST_F(TextTest, TextLongerThanItsBoxIsCutUnlessItMayOverflow) {
    text->SetText("一二三四五六七八九十一二三四五六七八九十");  // 200 wide in a 100 box
    text->wrap = false;
    DrawContext ctx;
    ctx.screenHeight = 750;
    DrawList list;
    text->Draw(list, ctx);
    ASSERT_EQ(list.commands.size(), 1u);
    ASSERT_TRUE(list.commands[0].clipped);
    Rect clip = list.commands[0].clip;
    // The box spans 617..717 on screen (canvas centre 667).
    EXPECT_NEAR(clip.x, 616, 1e-3);
    // The cut leaves one unit of room on each side of the box: 616 to 718 instead of 617 to 717.
    EXPECT_NEAR(clip.width, 102, 1e-3);
    // Inside a mask the cut is where both allow.
    ctx.clipped = true;
    ctx.clip = {650, 0, 300, 750};
    list.Clear();
    text->Draw(list, ctx);
    EXPECT_NEAR(list.commands[0].clip.x, 650, 1e-3);
    // The mask covers 650 to 950 and the text's own cut 616 to 718; they overlap from 650 to 718,
    // which is 68 wide.
    EXPECT_NEAR(list.commands[0].clip.width, 718 - 650, 1e-3);
    text->overflow = true;
    list.Clear();
    text->Draw(list, ctx);
    // Overflow lifts the text's own cut, but the mask's still applies.
    EXPECT_EQ(list.commands[0].clip, ctx.clip);
    // A box lower than one line still shows that line whole.
    text->overflow = false;
    ctx.clipped = false;
    rect->sizeDelta = {100, 10};
    list.Clear();
    text->Draw(list, ctx);
    EXPECT_GE(list.commands[0].clip.height, 24);
}

TEST_F(TextTest, RotatedTextIsMappedOntoItsTurnedBox) {
    text->SetText("东南");
    text->GetNode().SetLocalEulerAngles({0, 0, 90});
    DrawContext ctx;
    ctx.screenHeight = 750;
    DrawList list;
    text->Draw(list, ctx);
    ASSERT_EQ(list.commands.size(), 1u);
    const DrawCommand& c = list.commands[0];
    ASSERT_TRUE(c.mapped);
    // Reading upwards: the top edge runs from bottom to top of the screen, 20 long.
    EXPECT_NEAR(c.quad[1].x - c.quad[0].x, 0, 1e-3);
    // Screen y points down here, so quad[0] at the bottom has the larger y. Two characters of 10
    // make the edge 20 long, and turning the box leaves the pixel size alone.
    EXPECT_NEAR(c.quad[0].y - c.quad[1].y, 20, 1e-3);
    EXPECT_NEAR(c.pixelSize, 20, 1e-3);
}

}  // namespace
}  // namespace dova
