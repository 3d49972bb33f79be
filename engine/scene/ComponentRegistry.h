#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/scene/Component.h"

namespace dova {

/// Component types by name, so templates can name the components they carry and clones can
/// make fresh ones. Registering a name again replaces its type.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    /// The process-wide registry; the engine's own components are registered in it.
    static ComponentRegistry& Default();

    template <class T>
    void Register(std::string name) {
        Register(std::move(name), typeid(T), [] { return std::make_unique<T>(); });
    }
    void Register(std::string name, std::type_index type, Factory factory);
    /// A new component of that type name, or null when the name is unknown.
    std::unique_ptr<Component> Create(std::string_view name) const;
    bool Contains(std::string_view name) const;
    /// The registered name of the component's type, or null.
    const std::string* NameOf(const Component& component) const;

private:
    std::unordered_map<std::string, Factory> factories_;
    std::unordered_map<std::type_index, std::string> names_;
};

/// Registers the engine's built-in components under their template names ("RectTransform", "Canvas", "Image", "Text", ...).
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace dova
