#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace dova {

class World;

/// A line of text on a quad in the 3D scene (the table centre's clock, a seat's label): it lies
/// in its node's x-y plane, reads along +x with +y up, `characterSize` world units to the em,
/// centred on the node vertically and aligned by `alignment` (0 left, 1 centre, 2 right)
/// horizontally. Cameras draw it over their meshes, far texts before near ones, in the node's
/// layer. `fontStyle` names a `FontStyle` as for canvas text.
class TextMesh : public Component {
public:
    ~TextMesh() override;
    std::string text;
    float characterSize = 0.1f;
    Color color = Color::White();
    bool bold = false;
    int alignment = 1;
    std::string fontStyle;

    /// Width and height of the text's quad in local units.
    [[nodiscard]] float Width() const;
    [[nodiscard]] float Height() const;
    static std::vector<TextMesh*> Running(const World& world);
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace dova
