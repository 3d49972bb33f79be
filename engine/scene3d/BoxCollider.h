#pragma once

#include <limits>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene3d/Camera.h"

namespace dova {

class World;

/// A box in its node's space (centre and size, scaled and turned with the node) that rays hit.
class BoxCollider : public Component {
public:
    ~BoxCollider() override;
    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};

    /// Distance along the ray to the box's surface (0 when the ray starts inside), or a
    /// negative value when it misses.
    float Intersect(const Ray& ray) const;
    static std::vector<BoxCollider*> Running(const World& world);
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// Where a ray met a collider.
struct RaycastHit {
    BoxCollider* collider = nullptr;
    Node* node = nullptr;
    Vec3 point;
    float distance = 0;
};

/// Ray casts against the running box colliders of a world.
class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    /// The nearest hit within `maxDistance` on the layers of `layerMask`; false when none.
    [[nodiscard]] static bool Raycast(const World& world, const Ray& ray, RaycastHit& hit,
                                      float maxDistance = kInfinity, int layerMask = -1);
    /// Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const World& world, const Ray& ray,
                                              float maxDistance = kInfinity, int layerMask = -1);
    /// The nearest hit whose node carries `tag`; false when none.
    [[nodiscard]] static bool RaycastByTag(const World& world, const Ray& ray,
                                           std::string_view tag, RaycastHit& hit,
                                           float maxDistance = kInfinity);
};

}  // namespace dova
