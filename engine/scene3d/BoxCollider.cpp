/*
 * Finds the boxes that a ray meets by testing each enabled collider in turn. Enabled colliders of
 * all worlds share one list, which Running narrows to the world asked for. RaycastAll filters by
 * layer and distance and sorts the hits, and the two single-hit casts pick from its result.
 */
#include "engine/scene3d/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace dova {

namespace {
std::vector<BoxCollider*>& Registered() {
    static std::vector<BoxCollider*> list;
    return list;
}
}  // namespace

// Erases here too, so that no pointer stays in the list if the collider dies while still enabled;
// erasing an absent entry does nothing.
BoxCollider::~BoxCollider() { std::erase(Registered(), this); }
void BoxCollider::OnEnable() { Registered().push_back(this); }
void BoxCollider::OnDisable() { std::erase(Registered(), this); }

std::vector<BoxCollider*> BoxCollider::Running(const World& world) {
    std::vector<BoxCollider*> out;
    for (BoxCollider* c : Registered())
        if (c->GetWorld() == &world && c->IsActiveAndEnabled()) out.push_back(c);
    return out;
}

float BoxCollider::Intersect(const Ray& ray) const {
    // Slabs in the box's own space; the parameter stays the world distance because the local
    // direction is the world direction mapped without normalizing.
    Matrix4x4 toLocal = GetNode().WorldToLocal();
    Vec3 o = toLocal.MultiplyPoint(ray.origin) - center;
    Vec3 d = toLocal.MultiplyVector(ray.direction);
    Vec3 h = size * 0.5f;
    // Starting at 0 cuts off what lies behind the origin and gives 0 for a start inside. For a
    // unit box and a local ray from z = -5 along +z, the z slab spans 4.5 to 5.5 and the result is
    // 4.5.
    float tMin = 0, tMax = std::numeric_limits<float>::infinity();
    const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z}, hs[3] = {h.x, h.y, h.z};
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces would divide by almost zero; it misses unless its
        // origin lies between them.
        if (std::fabs(ds[i]) < 1e-12f) {
            if (os[i] < -hs[i] || os[i] > hs[i]) return -1;
            continue;
        }
        float t1 = (-hs[i] - os[i]) / ds[i], t2 = (hs[i] - os[i]) / ds[i];
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return -1;
    }
    return tMin;
}

void BoxCollider::VisitFields(FieldVisitor& v) {
    v.Field("center", center);
    v.Field("size", size);
}

std::vector<RaycastHit> Physics::RaycastAll(const World& world, const Ray& ray, float maxDistance,
                                            int layerMask) {
    std::vector<RaycastHit> hits;
    // A unit direction makes t a world distance, which can be compared with maxDistance.
    Ray unit{ray.origin, ray.direction.Normalized()};
    for (BoxCollider* c : BoxCollider::Running(world)) {
        // The mask with 31 keeps the shift within an int: layer 5 tests bit 5, and layer 33 would
        // test bit 1.
        if (!(layerMask & (1 << (c->GetNode().Layer() & 31)))) continue;
        float t = c->Intersect(unit);
        if (t < 0 || t > maxDistance) continue;
        hits.push_back({c, &c->GetNode(), unit.At(t), t});
    }
    // Stable, so hits at equal distance stay in the order in which their colliders were enabled.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics::Raycast(const World& world, const Ray& ray, RaycastHit& hit, float maxDistance,
                      int layerMask) {
    auto hits = RaycastAll(world, ray, maxDistance, layerMask);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

// Searches all layers, and nearer boxes without the tag do not block the ray. `hit` is left as it
// was when nothing matches.
bool Physics::RaycastByTag(const World& world, const Ray& ray, std::string_view tag,
                           RaycastHit& hit, float maxDistance) {
    for (auto& h : RaycastAll(world, ray, maxDistance))
        if (h.node->CompareTag(tag)) {
            hit = h;
            return true;
        }
    return false;
}

}  // namespace dova
