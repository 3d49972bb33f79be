#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Handle.h"

namespace dova {

class MahjongTableCenter;

/// Which alternative object, material and texture one part of a skin uses.
struct MeshData {
    int PrefabIndex = 0;
    int MaterialIndex = 0;
    int TextureIndex = 0;
    void VisitFields(FieldVisitor& v) {
        v.Field("PrefabIndex", PrefabIndex);
        v.Field("MaterialIndex", MaterialIndex);
        v.Field("TextureIndex", TextureIndex);
    }
};

/// One table skin: the cloth's texture, the frame (object, material, texture), the centre piece
/// and the background picture.
struct TableVeiwData {
    std::string Name;
    MeshData DesktopData, FrameData, CenterData;
    int BGIndex = 0;
    void VisitFields(FieldVisitor& v);
};

/// Swaps the material (here a colour) and texture of a group of mesh renderers.
class RenderTextureSetter : public Component {
public:
    std::vector<NodeHandle> Meshs;
    std::vector<Color> Materials;
    std::vector<std::string> Textures;
    void SetMaterial(int index);
    void SetTexture(int index);
    void VisitFields(FieldVisitor& visitor) override;
};

/// Applies a table skin: cloth, the one frame and centre piece shown, the table view's current
/// centre, the clock label moved onto it, and the background picture. Skin 0 at start.
class ChangeTableView : public Component {
public:
    ComponentRef<RenderTextureSetter> Desktop;
    std::vector<NodeHandle> Frames;
    std::vector<NodeHandle> Centers;
    NodeHandle BG;
    std::vector<std::string> BGs;
    NodeHandle TimeLabel;
    std::vector<TableVeiwData> Datas;
    bool test = false;
    int Index = 0;

    void SetTableView(int dataIndex);
    void SetTableView(const TableVeiwData& data);
    void SetBG(int index);
    [[nodiscard]] int AppliedBG() const { return bgIndex_; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Start() override;
    void Update(const FrameTime& time) override;

private:
    int bgIndex_ = -1;
};

}  // namespace dova
