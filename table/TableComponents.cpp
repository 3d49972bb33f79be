#include "table/TableComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "table/UITableStandIn.h"

namespace dova {

void RegisterTableComponents(ComponentRegistry& registry) {
    registry.Register<UITableStandIn>("UITableStandIn");
}

}  // namespace dova
