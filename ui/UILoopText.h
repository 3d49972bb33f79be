#pragma once

#include <random>

#include "engine/scene/Component.h"

namespace dova {

class RectTransform;
class Text;

/// Scrolls a list of texts through a strip forever, in random order, always returning to the
/// first after the last.
class UILoopText : public Component {
public:
    ComponentRef<Text> MessageText;
    ComponentRef<RectTransform> Container;

    /// Restarts the loop with these texts (a JSON array of strings).
    void SetData(const JsonArrayPtr& texts);
    /// The index of the text on screen.
    int CurrentIndex() const { return index_; }

    void VisitFields(FieldVisitor& visitor) override;

private:
    Task Loop();
    JsonArrayPtr _datas;
    int index_ = -1;
    std::minstd_rand random_{std::random_device{}()};
};

}  // namespace dova
