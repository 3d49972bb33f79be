/*
 * Binds the class names written in the archive and referral templates to the C++ component types
 * that carry them out. The registry is supplied by the caller and nothing is kept here, so a
 * component can be found by its name only after this has run on that registry. In these entries
 * the text is the class name letter for letter, which makes renaming a class a change to the
 * templates as well.
 */
#include "match/ArchiveComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "match/KFileCells.h"
#include "match/UIKFileWindow.h"
#include "match/UISetCupWindow.h"
#include "match/UISpokespersonWiindow.h"
#include "match/UIWiggle.h"

namespace dova {

void RegisterArchiveComponents(ComponentRegistry& registry) {
    registry.Register<UIWiggle>("UIWiggle");
    registry.Register<UIKFileWindow>("UIKFileWindow");
    registry.Register<UIKResultInfo>("UIKResultInfo");
    registry.Register<UIKFileMatchInfo>("UIKFileMatchInfo");
    registry.Register<UIKFileMatchResultItem>("UIKFileMatchResultItem");
    registry.Register<UIKFileLevelHelpWindow>("UIKFileLevelHelpWindow");
    registry.Register<UIKFileHelpWindow>("UIKFileHelpWindow");
    registry.Register<UIMatchResultItem>("UIMatchResultItem");
    registry.Register<UIMatchResultInfoItem>("UIMatchResultInfoItem");
    registry.Register<UILuckCardInfo>("UILuckCardInfo");
    registry.Register<UILuckCardLevelHelpWindow>("UILuckCardLevelHelpWindow");
    registry.Register<UIEntityItem>("UIEntityItem");
    registry.Register<UIEntityWindow>("UIEntityWindow");
    registry.Register<UIHonourHistoryItem>("UIHonourHistoryItem");
    // The doubled "i" is part of the key: class, header and text share this spelling, so alter
    // them only together with the templates.
    registry.Register<UISpokespersonWiindow>("UISpokespersonWiindow");
    registry.Register<UIKSpokespersonOnShare>("UIKSpokespersonOnShare");
    registry.Register<UIKfileTaskItem>("UIKfileTaskItem");
    registry.Register<UISetCupWindow>("UISetCupWindow");
}

}  // namespace dova
