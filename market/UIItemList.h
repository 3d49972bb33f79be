#pragma once

#include "engine/scene/Component.h"
#include "json/JsonValue.h"

namespace dova {

/// The item row: one item cell (`BagItem`) per entry of an array, in the items' configured
/// order (stable: equal orders keep the given order; no configuration counts as 0). Cells are
/// made from `ItemTemplate` as needed and never destroyed: spare ones are hidden for later use.
/// Children without a `BagItem` (a button beside the items) are no cells and stay as they are.
class UIItemList : public Component {
public:
    /// One cell carrying a `BagItem`; it is never counted among the row's cells.
    NodeHandle ItemTemplate;

    /// Shows the entries; null hides every cell and keeps the last array.
    void SetData(const JsonArrayPtr& list);
    /// The sorted array last shown (the same entry objects); null before the first.
    [[nodiscard]] const JsonArrayPtr& GetData() const { return _data; }
    /// The row's cells (its children with a `BagItem`, the template left out), shown or hidden,
    /// in order.
    [[nodiscard]] std::vector<Node*> Cells() const;

    void VisitFields(FieldVisitor& visitor) override;

private:
    JsonArrayPtr _data;
};

}  // namespace dova
