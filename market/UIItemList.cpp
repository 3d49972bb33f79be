/*
 * Matches a row of cells to a sorted array: cell i shows entry i, missing cells are cloned from
 * the template and surplus ones are hidden. With 5 cells and 3 entries, cells 3 and 4 are hidden;
 * with 2 cells and 3 entries, one is cloned.
 */
#include "market/UIItemList.h"

#include "engine/scene/Node.h"
#include "market/BagItem.h"
#include "market/ItemController.h"
#include "ui/GameHelper.h"

namespace dova {

std::vector<Node*> UIItemList::Cells() const {
    std::vector<Node*> cells;
    Node& row = GetNode();
    // The template may itself be a child of the row, so it is left out by identity.
    for (std::size_t i = 0; i < row.ChildCount(); ++i)
        if (Node* child = row.Child(i); child != ItemTemplate.Get() && child->GetComponent<BagItem>())
            cells.push_back(child);
    return cells;
}

void UIItemList::SetData(const JsonArrayPtr& list) {
    auto cells = Cells();
    if (!list) {
        for (Node* cell : cells) cell->SetActive(false);
        return;
    }
    _data = ItemController::SortByOrder(list, false);
    std::size_t n = _data->Count();
    for (std::size_t i = 0; i < n; ++i) {
        Node* cell = i < cells.size() ? cells[i] : nullptr;
        if (!cell) {
            Node* source = ItemTemplate.Get();
            // Without a template only as many entries appear as there are cells, though _data
            // holds them all.
            if (!source) break;
            cell = GameHelper::CreateChild(GetNode(), *source);
            cells.push_back(cell);
        }
        cell->SetActive(true);
        if (auto* item = cell->GetComponent<BagItem>()) item->SetData(_data->At(i));
    }
    for (std::size_t i = n; i < cells.size(); ++i) cells[i]->SetActive(false);
}

void UIItemList::VisitFields(FieldVisitor& v) {
    v.Field("ItemTemplate", ItemTemplate);
}

}  // namespace dova
