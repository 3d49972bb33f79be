#pragma once

#include <string>

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"

namespace dova {

/// One red dot: shows `RedIcon` while "badges.{Key}.value" is above 0, from the moment it is
/// active; a click on its button clears the count unless the server holds it.
class UIBadgeIcon : public Component {
public:
    NodeHandle RedIcon;
    std::string Key;

    void OnClicked();
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(const Value& value);
};

}  // namespace dova
