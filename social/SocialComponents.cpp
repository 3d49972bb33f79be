#include "social/SocialComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "social/UIBadgeIcon.h"
#include "social/UIDownloadTolsaWindow.h"

namespace dova {

void RegisterSocialComponents(ComponentRegistry& r) {
    r.Register<UIBadgeIcon>("UIBadgeIcon");
    r.Register<UIDownloadTolsaWindow>("UIDownloadTolsaWindow");
}

}  // namespace dova
