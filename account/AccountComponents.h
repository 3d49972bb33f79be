#pragma once

namespace dova {

class ComponentRegistry;

/// Registers the components that the account's scene and window templates name ("UILoginScene",
/// "UIUserPhoneBingding", "UIUserIDCardBingding", "UIMirtPrivacyWindow", "UICaptchaWindow").
void RegisterAccountComponents(ComponentRegistry& registry);

}  // namespace dova
