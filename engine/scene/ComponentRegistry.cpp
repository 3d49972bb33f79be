/*
 * Two maps work as a pair, name to factory and type to name, so a component can be made from its
 * name and a live one traced back to it.
 */
#include "engine/scene/ComponentRegistry.h"

namespace dova {

ComponentRegistry& ComponentRegistry::Default() {
    static ComponentRegistry* registry = [] {
        auto* r = new ComponentRegistry();
        RegisterEngineComponents(*r);
        return r;
    }();
    return *registry;
}

void ComponentRegistry::Register(std::string name, std::type_index type, Factory factory) {
    // Stores a copy of the name, because the next line moves it away.
    names_.insert_or_assign(type, name);
    factories_.insert_or_assign(std::move(name), std::move(factory));
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
    auto it = factories_.find(std::string(name));
    return it == factories_.end() ? nullptr : it->second();
}

bool ComponentRegistry::Contains(std::string_view name) const {
    return factories_.contains(std::string(name));
}

const std::string* ComponentRegistry::NameOf(const Component& component) const {
    // Looks up the dynamic type, so an unregistered subclass gives null, not its base's name.
    auto it = names_.find(typeid(component));
    return it == names_.end() ? nullptr : &it->second;
}

}  // namespace dova
