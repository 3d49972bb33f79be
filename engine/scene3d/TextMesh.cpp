/*
 * Keeps one list of the enabled text meshes of all worlds and measures their text with the current
 * font.
 */
#include "engine/scene3d/TextMesh.h"

#include <algorithm>

#include "engine/ui/CodePoints.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/FontStyle.h"

namespace dova {

namespace {
std::vector<TextMesh*>& Registered() {
    static std::vector<TextMesh*> list;
    return list;
}
}  // namespace

// Erases again in case the object is destroyed without OnDisable; erasing an absent pointer does
// nothing.
TextMesh::~TextMesh() {
    std::erase(Registered(), this);
}
void TextMesh::OnEnable() {
    Registered().push_back(this);
}
void TextMesh::OnDisable() {
    std::erase(Registered(), this);
}

float TextMesh::Width() const {
    const FontMetrics& m = FontMetrics::Current();
    const FontStyle* style = FontStyles::Find(fontStyle);
    // A style name that is not found leaves the bold field to decide; a found style can turn bold
    // on but not off.
    bool b = bold || (style && style->bold);
    float w = 0;
    for (char32_t c : CodePoints::Decode(text)) w += m.Advance(c, characterSize, b);
    return w;
}

float TextMesh::Height() const {
    return FontMetrics::Current().LineHeight(characterSize);
}

std::vector<TextMesh*> TextMesh::Running(const World& world) {
    std::vector<TextMesh*> out;
    // The list spans worlds, so each entry is matched against this one.
    for (TextMesh* t : Registered())
        if (t->GetWorld() == &world && t->IsActiveAndEnabled() && !t->text.empty())
            out.push_back(t);
    return out;
}

void TextMesh::VisitFields(FieldVisitor& v) {
    v.Field("text", text);
    v.Field("characterSize", characterSize);
    v.Field("color", color);
    v.Field("bold", bold);
    v.Field("alignment", alignment);
    v.Field("fontStyle", fontStyle);
}

}  // namespace dova
