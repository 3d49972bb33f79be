/*
 * Ties the names used in scene templates to the component types they create; a template finds a
 * component by exactly this text.
 */
#include "core/shell/ShellComponents.h"

#include "core/shell/Init.h"
#include "core/shell/Main.h"
#include "core/shell/SystemDateTimeInfo.h"
#include "engine/scene/ComponentRegistry.h"

namespace dova {

void RegisterShellComponents(ComponentRegistry& registry) {
    registry.Register<Main>("Main");
    registry.Register<Init>("Init");
    registry.Register<SystemDateTimeInfo>("SystemDateTimeInfo");
    registry.Register<Delay>("Delay");
}

}  // namespace dova
