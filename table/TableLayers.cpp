/*
 * Moves a whole subtree to one layer, parent first, then child by child.
 */
#include "table/TableLayers.h"

#include "engine/scene/Node.h"

namespace dova {

void TableLayers::SetLayerRecursively(Node& node, int layer) {
    node.SetLayer(layer);
    for (std::size_t i = 0; i < node.ChildCount(); ++i) SetLayerRecursively(*node.Child(i), layer);
}

}  // namespace dova
