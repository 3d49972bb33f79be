#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "json/JsonValue.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Handle.h"

namespace dova {

class Node;

/// A typed reference to a component on another node: the node is what templates name (by path);
/// the component is looked up when asked for.
template <class T>
struct ComponentRef {
    NodeHandle node;
    /// The component, or null when the node is gone or has none of that type.
    T* Get() const;
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
};

/// Walks the fields of a component by name, for reading templates and for cloning. A component
/// lists each of its fields once in `Component::VisitFields`; the visitor reads or writes them.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    /// True for visitors that set fields (templates, the copy side of clones).
    virtual bool IsReading() const = 0;
    virtual void Field(std::string_view name, bool& value) = 0;
    virtual void Field(std::string_view name, int& value) = 0;
    virtual void Field(std::string_view name, float& value) = 0;
    virtual void Field(std::string_view name, std::string& value) = 0;
    virtual void Field(std::string_view name, Vec2& value) = 0;
    virtual void Field(std::string_view name, Vec3& value) = 0;
    virtual void Field(std::string_view name, Color& value) = 0;
    /// A reference to another node; templates write it as a path from the template's root.
    virtual void Field(std::string_view name, NodeHandle& value) = 0;
    virtual void Field(std::string_view name, std::vector<std::string>& value) = 0;
    /// Free-form JSON data (held by reference, so clones share it until replaced).
    virtual void Field(std::string_view name, Value& value) = 0;

    /// Enumerations travel as their integer value.
    template <class E>
    requires std::is_enum_v<E>
    void Field(std::string_view name, E& value) {
        int v = static_cast<int>(value);
        Field(name, v);
        value = static_cast<E>(v);
    }
    template <class T>
    void Field(std::string_view name, ComponentRef<T>& value) {
        Field(name, value.node);
    }
    /// A list of records that have `VisitFields(FieldVisitor&)`; a reader resizes the list to
    /// what it reads, and leaves it unchanged when the field is absent.
    template <class T>
    void List(std::string_view name, std::vector<T>& items) {
        std::size_t n = BeginList(name, items.size());
        items.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            BeginItem(i);
            items[i].VisitFields(*this);
            EndItem();
        }
        EndList();
    }

protected:
    /// Enters a list; returns how many items the list holds from now on.
    virtual std::size_t BeginList(std::string_view name, std::size_t count) = 0;
    virtual void BeginItem(std::size_t index) = 0;
    virtual void EndItem() = 0;
    virtual void EndList() = 0;
};

}  // namespace dova
