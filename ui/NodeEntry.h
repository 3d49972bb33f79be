#pragma once

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Handle.h"

namespace dova {

/// One node reference as an item of a template list ({"node": "Path/To/Node"}).
struct NodeEntry {
    NodeHandle node;
    void VisitFields(FieldVisitor& v) { v.Field("node", node); }
};

}  // namespace dova
