/*
 * Ties each account component class to its template name in the registry it is given. The strings
 * are lookup keys, so a spelling such as "Bingding" has to stay the same here and in the
 * templates.
 */
#include "account/AccountComponents.h"

#include "account/UICaptchaWindow.h"
#include "account/UILoginScene.h"
#include "account/UIMirtPrivacyWindow.h"
#include "account/UIUserIDCardBingding.h"
#include "account/UIUserPhoneBingding.h"
#include "engine/scene/ComponentRegistry.h"

namespace dova {

void RegisterAccountComponents(ComponentRegistry& registry) {
    registry.Register<UILoginScene>("UILoginScene");
    registry.Register<UIUserPhoneBingding>("UIUserPhoneBingding");
    registry.Register<UIUserIDCardBingding>("UIUserIDCardBingding");
    registry.Register<UIMirtPrivacyWindow>("UIMirtPrivacyWindow");
    registry.Register<UICaptchaWindow>("UICaptchaWindow");
}

}  // namespace dova
