/*
 * Runs one endless task that slides a text leftwards through a container and then picks the next
 * one. `SetData` stops the old task before starting another, since both would move the same text
 * node.
 */
#include "ui/UILoopText.h"

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace dova {

void UILoopText::SetData(const JsonArrayPtr& texts) {
    StopAllTasks();
    _datas = texts;
    StartTask(Loop());
}

Task UILoopText::Loop() {
    if (!_datas || _datas->Count() == 0) co_return;
    int n = static_cast<int>(_datas->Count());
    std::uniform_int_distribution<int> pick(0, n - 1);
    index_ = pick(random_);
    while (true) {
        Text* text = MessageText.Get();
        float c = Container.Get() ? Container.Get()->Size().x : 0;
        if (!text) co_return;
        const Value& item = (*_datas)[static_cast<std::size_t>(index_)];
        text->SetText(item.IsString() ? item.AsString() : std::string());
        Vec3 pos = text->GetNode().LocalPosition();
        text->GetNode().SetLocalPosition({c * 0.5f, pos.y, pos.z});
        co_await WaitForFrames(1);
        float w = text->PreferredWidth();
        // The speed is fixed at 60 units per second: with c = 600 and w = 300 the text goes from x
        // = 300 to x = -600, 900 units in 15 seconds.
        float seconds = (c + w) / 60.0f;
        Tweens::LocalMoveX(text->GetNode(), -(w + c * 0.5f), seconds)->SetEase(Ease::Linear);
        co_await WaitForSeconds(seconds);
        index_ = index_ == n - 1 ? 0 : pick(random_);
    }
}

void UILoopText::VisitFields(FieldVisitor& v) {
    v.Field("MessageText", MessageText);
    v.Field("Container", Container);
}

}  // namespace dova
