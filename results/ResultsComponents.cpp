#include "results/ResultsComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "results/UIXZGoldResultWindow.h"

namespace dova {

void RegisterResultsComponents(ComponentRegistry& registry) {
    registry.Register<UIXZGoldResultWindow>("UIXZGoldResultWindow");
}

}  // namespace dova
