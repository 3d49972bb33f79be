#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/PropertyRecord.h"

namespace dova {

/// A three-component single-precision vector that local code keeps as a value in JSON objects
/// (window positions). JSON values never convert into it; a stored one reads back unchanged.
class Vector3 final : public PropertyRecord {
public:
    /// Null never converts into a vector: reads of null give the caller's default.
    static constexpr bool kIsPlainValue = true;

    Vector3() = default;
    Vector3(float x, float y, float z) : x(x), y(y), z(z) {}

    static std::shared_ptr<Vector3> Create(float x, float y, float z) {
        return std::make_shared<Vector3>(x, y, z);
    }

    std::string TypeName() const override { return "Vector3"; }
    std::vector<Property> Properties() const override { return {{"x", x}, {"y", y}, {"z", z}}; }
    bool IsPlainValue() const override { return true; }

    float x = 0;
    float y = 0;
    float z = 0;
};

}  // namespace dova
