/*
 * Follows toast messages from the static AddToast, or the "toast.pop" store action, to the
 * controllers that show them. A controller with an empty Type takes toasts of any type; one with a
 * Type takes its own. Toasts are stacked by Offset, live for their LifeTime, fade and then leave
 * the active list. Most tests use the stack from the real window asset with fixed spacing and
 * duration, and advance the clock by hand.
 */
#include "ui/UIGameToastController.h"

#include <gtest/gtest.h>

#include "core/Store.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "tests/ui/UIFixture.h"
#include "ui/UIGameEventListenerAcrossScenes.h"
#include "ui/UIGameToast.h"

namespace dova {
namespace {

class UIGameToastTest : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        AddAssetWindow("GameToast");
        LoadScene();
        RunFrames(1);
        UIWindow* window = UIWindowController::CreateWindow("GameToast");
        ASSERT_NE(window, nullptr);
        stack = window->GetNode().Find("Stack")->GetComponent<UIGameToastController>();
        // Fixed here so that the expected positions are multiples of 50 and the default life is
        // one second, whatever the asset holds.
        stack->Offset = 50;
        stack->Duration = 1;
    }
    // Heights come in the order of ActiveToasts, with the newest toast last.
    std::vector<float> Ys() const {
        std::vector<float> ys;
        for (auto* t : stack->ActiveToasts()) ys.push_back(t->GetNode().LocalPosition().y);
        return ys;
    }
    UIGameToastController* stack = nullptr;
};

TEST_F(UIGameToastTest, ThreeToastsStackDownwards) {
    for (const char* text : {"a", "b", "c"})
        UIGameToastController::AddToast(std::make_shared<GameToastData>(text));
    // Long enough for the slides to finish: "c" rests at 0, "b" one Offset lower at -50 and "a" at
    // -100.
    RunFor(0.6);
    EXPECT_EQ(Ys(), (std::vector<float>{-100, -50, 0}));
    auto toasts = stack->ActiveToasts();
    EXPECT_EQ(toasts[2]->Content.Get()->GetText(), "c");
}

TEST_F(UIGameToastTest, NewestSlidesInFromAbove) {
    UIGameToastController::AddToast(std::make_shared<GameToastData>("a"));
    UIGameToastController::AddToast(std::make_shared<GameToastData>("b"));
    // No time has passed, so "a" is still at 0 and "b" waits at its starting point, one Offset
    // above.
    EXPECT_EQ(Ys(), (std::vector<float>{0, 50}));
}

TEST_F(UIGameToastTest, TypeFilterAndEmptyType) {
    Node* other = world->Find("Canvas")->CreateChild("Other");
    other->AddComponent<RectTransform>();
    auto* typed = other->AddComponent<UIGameToastController>();
    typed->Type = "T";
    // This controller is built by hand and has no templates of its own, so it borrows those of the
    // stack.
    typed->Templates = stack->Templates;
    UIGameToastController::AddToast(std::make_shared<GameToastData>("T", "x"));
    UIGameToastController::AddToast(std::make_shared<GameToastData>("plain"));
    // The untyped stack takes both toasts; the "T" controller takes the first and ignores the one
    // with an empty type.
    EXPECT_EQ(stack->ActiveToasts().size(), 2u);
    EXPECT_EQ(typed->ActiveToasts().size(), 1u);
}

TEST_F(UIGameToastTest, OriginWaitsForTheFirstToGo) {
    stack->OffsetType = ToastOffsetType::Origin;
    UIGameToastController::AddToast(std::make_shared<GameToastData>("", 1.0f, "a", ""));
    UIGameToastController::AddToast(std::make_shared<GameToastData>("", 1.0f, "b", ""));
    // At 1.5 seconds "a" has outlived its one second but is still fading, so "b" is held back. At
    // 2.5 seconds "a" is gone and "b" has the place.
    RunFor(1.5);
    ASSERT_EQ(stack->ActiveToasts().size(), 1u);
    EXPECT_EQ(stack->ActiveToasts()[0]->Content.Get()->GetText(), "a");
    RunFor(1.0);
    ASSERT_EQ(stack->ActiveToasts().size(), 1u);
    EXPECT_EQ(stack->ActiveToasts()[0]->Content.Get()->GetText(), "b");
}

TEST_F(UIGameToastTest, LifeTimeZeroTakesTheStackDefaultAndFadesOverIt) {
    auto data = std::make_shared<GameToastData>("", 0.0f, "x", "");
    UIGameToastController::AddToast(data);
    // The default is written back into the caller's data object, so reusing that object would
    // carry the filled-in value.
    EXPECT_FLOAT_EQ(data->LifeTime, 1.0f);
    // Fading lasts as long as the life: a 1 second toast is fading at 1.1 and gone by 2.2, and a
    // 0.4 second one is gone by 0.9.
    RunFor(1.1);
    ASSERT_EQ(stack->ActiveToasts().size(), 1u);
    EXPECT_TRUE(stack->ActiveToasts()[0]->IsFading());
    RunFor(1.1);
    EXPECT_TRUE(stack->ActiveToasts().empty());
    auto shortOne = std::make_shared<GameToastData>("", 0.4f, "y", "");
    UIGameToastController::AddToast(shortOne);
    RunFor(0.9);
    EXPECT_TRUE(stack->ActiveToasts().empty());
}

TEST_F(UIGameToastTest, TitledTemplateOnlyWithATitle) {
    auto titled = std::make_shared<GameToastData>("", "", "复制成功!");
    UIGameToastController::AddToast(titled);
    auto iconOnly = std::make_shared<GameToastData>("x");
    // An icon alone does not select the titled template, so the second toast has no Title
    // reference at all.
    iconOnly->TitleIcon = "star";
    UIGameToastController::AddToast(iconOnly);
    auto toasts = stack->ActiveToasts();
    ASSERT_EQ(toasts.size(), 2u);
    EXPECT_EQ(toasts[0]->Title.Get()->GetText(), "复制成功!");
    // An empty content hides its node instead of leaving a blank line under the title.
    EXPECT_FALSE(toasts[0]->Content.Get()->GetNode().ActiveSelf());
    EXPECT_FALSE(toasts[1]->Title);
}

TEST_F(UIGameToastTest, ATitleWhoseIconHasNoPictureShowsNoIconBox) {
    auto titled = std::make_shared<GameToastData>("", "内容", "系统");
    titled->TitleIcon = "no-such-sprite";
    UIGameToastController::AddToast(titled);
    UIGameToastController::AddToast(std::make_shared<GameToastData>("", "内容", "提示"));
    auto toasts = stack->ActiveToasts();
    ASSERT_EQ(toasts.size(), 2u);
    // Both cases end alike: an icon name without a sprite, and no icon name. The icon reference
    // exists in the titled template, but its node is switched off.
    for (UIGameToast* toast : toasts) {
        ASSERT_TRUE(toast->TitleIcon);
        EXPECT_FALSE(toast->TitleIcon->GetNode().ActiveSelf());
        EXPECT_TRUE(toast->Title->GetNode().ActiveInHierarchy());
    }
}

TEST_F(UIGameToastTest, ToastActionReadsJsonObjects) {
    Node* listener = world->Persistent().CreateNode("Listener");
    // This component connects the store action to the toasts; the test adds it because the toast
    // window is opened alone.
    listener->AddComponent<UIGameEventListenerAcrossScenes>();
    auto context = std::make_shared<JsonObject>();
    context->Set("content", "x");
    Store::Root().Do("toast.pop", Value(context));
    ASSERT_EQ(stack->ActiveToasts().size(), 1u);
    // The object holds just "content"; the missing keys end up as an empty type and a one second
    // life.
    EXPECT_EQ(stack->ActiveToasts()[0]->DataContext->Type, "");
    EXPECT_FLOAT_EQ(stack->ActiveToasts()[0]->DataContext->LifeTime, 1.0f);
    // An action without a payload adds no toast.
    Store::Root().Do("toast.pop");
    EXPECT_EQ(stack->ActiveToasts().size(), 1u);
}

}  // namespace
}  // namespace dova
