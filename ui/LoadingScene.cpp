/*
 * Follows one store key while the component is enabled and turns each value into a bar fill and a
 * percent text.
 */
#include "ui/LoadingScene.h"

#include <cmath>
#include <string>

#include "core/Store.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace dova {

void LoadingScene::ShowProgress(double v) {
    UIImage* bar = LoadingProgressBar.Get();
    // Without a bar the text is not updated either. With both, 0.999 shows 99% while the bar gets
    // the unrounded value.
    if (!bar) return;
    if (Text* text = Progress.Get())
        text->SetText("载入中（" + std::to_string(static_cast<long long>(std::trunc(v * 100))) +
                      "%）");
    bar->fillAmount = static_cast<float>(v);
}

void LoadingScene::Awake() {
    if (UIImage* bar = LoadingProgressBar.Get()) bar->fillAmount = 0;
}

void LoadingScene::OnEnable() {
    Store::Root().Updated(this, "navigation.loadingProgress",
                          [this](Store*, ObserverCallbackEventArgs& e) {
                              // A context that is not a number counts as 0 and empties the bar.
                              ShowProgress(e.Context.IsNumber() ? e.Context.NumberAsDouble() : 0);
                          });
}

void LoadingScene::OnDisable() {
    // The callback holds a raw pointer to this component, so it must not stay registered beyond
    // this point.
    Store::Root().Unregister(this);
}

void LoadingScene::VisitFields(FieldVisitor& v) {
    v.Field("LoadingProgressBar", LoadingProgressBar);
    v.Field("Progress", Progress);
}

}  // namespace dova
