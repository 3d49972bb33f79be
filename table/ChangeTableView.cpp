/*
 * Puts a table skin together from index lists: a skin's numbers choose the cloth texture, which
 * frame and centre piece are active, and the background sprite. SetTableView does the work on
 * enter and on request, passing material and texture indices on to RenderTextureSetter. An index
 * outside its list leaves materials, textures and background as they were, but hides every frame
 * or centre.
 */
#include "table/ChangeTableView.h"

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIImage.h"
#include "table/MahjongTableCenter.h"
#include "table/MahjongTableView.h"

namespace dova {

void TableVeiwData::VisitFields(FieldVisitor& v) {
    v.Field("Name", Name);
    v.Field("BGIndex", BGIndex);
    // The three parts as lists of one, so templates write them as objects in arrays.
    std::vector<MeshData> desktop{DesktopData}, frame{FrameData}, center{CenterData};
    v.List("DesktopData", desktop);
    v.List("FrameData", frame);
    v.List("CenterData", center);
    // After the visit the first list element goes back into its field; an empty list leaves that
    // part unchanged.
    if (!desktop.empty()) DesktopData = desktop[0];
    if (!frame.empty()) FrameData = frame[0];
    if (!center.empty()) CenterData = center[0];
}

// Sets the colour on each mesh that still exists and has a renderer; handles without a node are
// skipped.
void RenderTextureSetter::SetMaterial(int index) {
    if (index < 0 || index >= static_cast<int>(Materials.size())) return;
    for (auto& h : Meshs)
        if (Node* n = h.Get())
            if (auto* r = n->GetComponent<MeshRenderer>()) r->material.color = Materials[index];
}

void RenderTextureSetter::SetTexture(int index) {
    if (index < 0 || index >= static_cast<int>(Textures.size())) return;
    auto texture = TextureLibrary::Find(Textures[index]);
    for (auto& h : Meshs)
        if (Node* n = h.Get())
            if (auto* r = n->GetComponent<MeshRenderer>()) r->material.texture = texture;
}

void RenderTextureSetter::VisitFields(FieldVisitor& v) {
    v.Field("Textures", Textures);
}

void ChangeTableView::SetTableView(int dataIndex) {
    if (dataIndex < 0 || dataIndex >= static_cast<int>(Datas.size())) return;
    SetTableView(Datas[dataIndex]);
}

void ChangeTableView::SetTableView(const TableVeiwData& data) {
    // The label is looked up only once, under the first centre piece, because it later moves to
    // other centres and would not be found there.
    if (!TimeLabel && !Centers.empty())
        if (Node* c = Centers[0].Get())
            if (Node* label = c->Find("gaizi/Text")) TimeLabel = NodeHandle(label);
    if (auto* desktop = Desktop.Get()) desktop->SetTexture(data.DesktopData.TextureIndex);
    for (std::size_t i = 0; i < Frames.size(); ++i)
        if (Node* f = Frames[i].Get()) {
            // With PrefabIndex 1 only Frames[1] stays active and gets its material and texture; -1
            // hides them all.
            bool shown = static_cast<int>(i) == data.FrameData.PrefabIndex;
            f->SetActive(shown);
            if (!shown) continue;
            if (auto* setter = f->GetComponent<RenderTextureSetter>()) {
                setter->SetMaterial(data.FrameData.MaterialIndex);
                setter->SetTexture(data.FrameData.TextureIndex);
            }
        }
    int centerIndex = data.CenterData.PrefabIndex;
    Node* center = centerIndex >= 0 && centerIndex < static_cast<int>(Centers.size())
                       ? Centers[centerIndex].Get()
                       : nullptr;
    if (center)
        if (auto* view = GetComponent<MahjongTableView>()) view->Center.node = NodeHandle(center);
    // The label moves before the other centres are switched off, otherwise it would vanish with
    // the old one.
    if (center && TimeLabel)
        if (Node* gaizi = center->Find("gaizi"); gaizi && TimeLabel.Get() != gaizi)
            TimeLabel->SetParent(gaizi, true);
    for (std::size_t i = 0; i < Centers.size(); ++i)
        if (Node* c = Centers[i].Get()) c->SetActive(static_cast<int>(i) == centerIndex);
    SetBG(data.BGIndex);
}

void ChangeTableView::SetBG(int index) {
    if (index < 0 || index >= static_cast<int>(BGs.size())) return;
    // The index is kept even when there is no BG node to draw it on, so AppliedBG tells the last
    // valid choice.
    bgIndex_ = index;
    if (Node* bg = BG.Get())
        if (auto* image = bg->GetComponent<UIImage>()) image->SetSprite(SpriteAtlas::Find(BGs[index]));
}

void ChangeTableView::Start() {
    SetTableView(0);
}

void ChangeTableView::Update(const FrameTime&) {
    if (!test) return;
    // Cleared first, so one tick of the flag applies the skin once and not on each frame.
    test = false;
    SetTableView(Index);
}

void ChangeTableView::VisitFields(FieldVisitor& v) {
    v.Field("Desktop", Desktop);
    v.Field("BG", BG);
    v.Field("BGs", BGs);
    v.Field("TimeLabel", TimeLabel);
    v.List("Datas", Datas);
    v.Field("test", test);
    v.Field("Index", Index);
}

}  // namespace dova
