/*
 * Runs the life of one toast. SetData or SetDataWithTitle stores the data, starts the clock and
 * fills the texts, then LayoutTask switches the layouts on and fades the toast in. Update watches
 * the clock and either destroys the node at once or fades it out first. The alpha of CG is shared
 * by both fades, so the first has to be stopped before the second starts.
 */
#include "ui/UIGameToast.h"

#include "engine/runtime/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "ui/GameHelper.h"

namespace dova {

namespace {
double Now() {
    return FrameLoop::Main().GetClock().Now();
}
}  // namespace

// Hides the toast until its layout has settled. The clock starts here, so the life time includes
// the layout frames and the fade-in. The fade-out takes the life time but at most 1 s: 0.4 gives
// 0.4, 3 gives 1.
void UIGameToast::Begin(const GameToastDataPtr& data, bool isFadeOut) {
    if (CanvasGroup* cg = CG.Get()) cg->alpha = 0;
    DataContext = data;
    _isFadeOut = isFadeOut;
    _fadeTime = data->LifeTime > 1 ? 1 : data->LifeTime;
    _startTime = Now();
}

void UIGameToast::SetData(const GameToastDataPtr& data, bool isFadeOut) {
    Begin(data, isFadeOut);
    if (Text* content = Content.Get()) {
        content->GetNode().SetActive(true);
        content->SetText(data->Content);
    }
    StartTask(LayoutTask());
}

void UIGameToast::SetDataWithTitle(const GameToastDataPtr& data, bool isFadeOut) {
    Begin(data, isFadeOut);
    if (Text* content = Content.Get()) {
        content->GetNode().SetActive(!data->Content.empty());
        content->SetText(data->Content);
    }
    if (Text* title = Title.Get()) {
        // The title's parent is the whole title line, so hiding it takes the line out rather than
        // leaving an empty one.
        Node* line = title->GetNode().Parent();
        if (line) line->SetActive(!data->Title.empty());
        title->SetText(data->Title);
        if (!data->TitleIcon.empty())
            GameHelper::SetSprite(TitleIcon.Get(), "CommonAtlas", data->TitleIcon);
        // An icon without a picture would show as a bare white box beside the title.
        if (UIImage* icon = TitleIcon.Get()) icon->GetNode().SetActive(icon->GetSprite() != nullptr);
    }
    StartTask(LayoutTask());
}

Task UIGameToast::LayoutTask() {
    co_await WaitForFrames(1);
    for (auto& entry : Layouts) {
        if (Node* node = entry.node.Get())
            if (auto* layout = node->GetComponent<LayoutGroup>()) layout->SetEnabled(true);
        // One frame per group lets each layout settle before the next in the list builds on it.
        co_await WaitForFrames(1);
    }
    if (CanvasGroup* cg = CG.Get()) {
        cg->alpha = 0;
        Tweens::Fade(*cg, 1, 0.5f);
    }
}

void UIGameToast::Update(const FrameTime&) {
    // Once fading has begun the completion callback owns the end of the toast; without this check
    // each frame would start another fade.
    if (!DataContext || _isFading) return;
    if (Now() - _startTime <= DataContext->LifeTime) return;
    CanvasGroup* cg = CG.Get();
    if (!_isFadeOut || !cg) {
        Node::Destroy(&GetNode());
        return;
    }
    _isFading = true;
    // Stops a fade-in that may still be running, which would pull alpha back up against the
    // fade-out.
    Tweens::Kill(cg);
    // The callback holds a handle instead of `this`, because the node may be destroyed by others
    // during the fade.
    NodeHandle self(&GetNode());
    Tweens::Fade(*cg, 0, _fadeTime)->OnComplete([self] { Node::Destroy(self.Get()); });
}

void UIGameToast::VisitFields(FieldVisitor& v) {
    v.Field("Title", Title);
    v.Field("TitleIcon", TitleIcon);
    v.Field("Content", Content);
    v.Field("BG", BG);
    v.Field("CG", CG);
    v.List("Layouts", Layouts);
}

}  // namespace dova
