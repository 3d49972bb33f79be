#pragma once

namespace dova {

class Node;

/// Render and pick layers of the table scene.
class TableLayers {
public:
    static constexpr int kTable = 0;
    static constexpr int kDiscards = 8;
    static constexpr int kHand = 9;
    /// Puts the node and everything below it on `layer`.
    static void SetLayerRecursively(Node& node, int layer);
};

}  // namespace dova
