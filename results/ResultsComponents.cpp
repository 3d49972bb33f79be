/*
 * Binds the result windows' component names to their C++ classes in the given registry, so that a
 * template naming one can be matched to its type.
 */
#include "results/ResultsComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "results/UIBonudsWindow.h"
#include "results/UIQuitGameWindow.h"
#include "results/UIRescueWindow.h"
#include "results/UIStreamWindow.h"
#include "results/UITDHCompetitionResultWindow.h"
#include "results/UITDHGoldResultWindow.h"
#include "results/UITDHHuntResultWindow.h"
#include "results/UIWaitingWindow.h"
#include "results/UIXLCompetitionResultWindow.h"
#include "results/UIXLGoldResultWindow.h"
#include "results/UIXZGoldResultWindow.h"

namespace dova {

// Each string equals the class name beside it and is the key templates use, so renaming a class
// must leave the string alone unless the templates change too. `UIStreamItem` is registered in its
// own right next to its window. The concrete windows are listed, while the shared competition and
// gold bases have no entry.
void RegisterResultsComponents(ComponentRegistry& registry) {
    registry.Register<UIXZGoldResultWindow>("UIXZGoldResultWindow");
    registry.Register<UIRescueWindow>("UIRescueWindow");
    registry.Register<UIStreamWindow>("UIStreamWindow");
    registry.Register<UIStreamItem>("UIStreamItem");
    registry.Register<UIQuitGameWindow>("UIQuitGameWindow");
    registry.Register<UIWaitingWindow>("UIWaitingWindow");
    registry.Register<UIBonudsWindow>("UIBonudsWindow");
    registry.Register<UIXLGoldResultWindow>("UIXLGoldResultWindow");
    registry.Register<UITDHGoldResultWindow>("UITDHGoldResultWindow");
    registry.Register<UITDHHuntResultWindow>("UITDHHuntResultWindow");
    registry.Register<UIXLCompetitionResultWindow>("UIXLCompetitionResultWindow");
    registry.Register<UITDHCompetitionResultWindow>("UITDHCompetitionResultWindow");
}

}  // namespace dova
