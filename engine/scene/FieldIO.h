#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/FieldVisitor.h"

namespace dova {

/// Writes a component's fields into a JSON object. Node references become records that keep the
/// handle, so a reader in the same process gets the very node back.
class JsonFieldWriter : public FieldVisitor {
public:
    explicit JsonFieldWriter(JsonObject& out) : stack_{&out} {}
    bool IsReading() const override { return false; }
    void Field(std::string_view name, bool& value) override;
    void Field(std::string_view name, int& value) override;
    void Field(std::string_view name, float& value) override;
    void Field(std::string_view name, std::string& value) override;
    void Field(std::string_view name, Vec2& value) override;
    void Field(std::string_view name, Vec3& value) override;
    void Field(std::string_view name, Color& value) override;
    void Field(std::string_view name, NodeHandle& value) override;
    void Field(std::string_view name, std::vector<std::string>& value) override;
    void Field(std::string_view name, Value& value) override;
    using FieldVisitor::Field;

protected:
    std::size_t BeginList(std::string_view name, std::size_t count) override;
    void BeginItem(std::size_t index) override;
    void EndItem() override;
    void EndList() override;

private:
    JsonObject& Top() { return *stack_.back(); }
    std::vector<JsonObject*> stack_;
    std::vector<JsonArrayPtr> lists_;
};

/// Reads a component's fields from a JSON object; absent fields keep their values. Numbers are
/// taken from any numeric kind; vectors and colours from arrays ([x, y, z], [r, g, b, a]) or, for
/// colours, "#RRGGBB" / "#RRGGBBAA" text. A node reference written as text is a path that the
/// caller resolves afterwards (see `PathReferences`).
class JsonFieldReader : public FieldVisitor {
public:
    /// `where` names the component in error messages.
    JsonFieldReader(const JsonObject& in, std::string where) : where_(std::move(where)) {
        stack_.push_back(&in);
    }
    bool IsReading() const override { return true; }
    void Field(std::string_view name, bool& value) override;
    void Field(std::string_view name, int& value) override;
    void Field(std::string_view name, float& value) override;
    void Field(std::string_view name, std::string& value) override;
    void Field(std::string_view name, Vec2& value) override;
    void Field(std::string_view name, Vec3& value) override;
    void Field(std::string_view name, Color& value) override;
    void Field(std::string_view name, NodeHandle& value) override;
    void Field(std::string_view name, std::vector<std::string>& value) override;
    void Field(std::string_view name, Value& value) override;
    using FieldVisitor::Field;

    /// A node reference given as a path, still to be resolved.
    struct PathReference {
        NodeHandle* handle;
        std::string path;
    };
    const std::vector<PathReference>& PathReferences() const { return paths_; }
    /// Calls `fn` on every node reference that was read.
    void ForEachReference(const std::function<void(NodeHandle&)>& fn) const {
        for (auto* h : references_) fn(*h);
    }
    /// Fields whose values had the wrong kind, as readable messages; such fields keep their
    /// values.
    const std::vector<std::string>& Errors() const { return errors_; }

protected:
    std::size_t BeginList(std::string_view name, std::size_t count) override;
    void BeginItem(std::size_t index) override;
    void EndItem() override;
    void EndList() override;

private:
    const Value* Get(std::string_view name);
    void Fail(std::string_view name, std::string_view expected);

    std::string where_;
    std::vector<const JsonObject*> stack_;  // null entries while inside an absent list item
    std::vector<const JsonArray*> lists_;
    std::vector<PathReference> paths_;
    std::vector<NodeHandle*> references_;
    std::vector<std::string> errors_;
};

/// Parses "#RRGGBB" or "#RRGGBBAA" (the '#' optional); false when the text is not a colour.
[[nodiscard]] bool ParseHtmlColor(std::string_view text, Color& out);

}  // namespace dova
