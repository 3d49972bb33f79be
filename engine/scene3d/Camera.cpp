/*
 * Converts between world points and screen pixels with a pinhole projection, and lists the enabled
 * cameras of a world. The conversions go through the camera node's local space and share
 * FocalLength, so they follow the current screen size. Cameras enter a list common to all worlds
 * when enabled and leave it when disabled or destroyed.
 */
#include "engine/scene3d/Camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/input/Screen.h"
#include "engine/scene/Node.h"

namespace dova {

namespace {
std::vector<Camera*>& Registered() {
    static std::vector<Camera*> list;
    return list;
}
}  // namespace

Camera::~Camera() {
    std::erase(Registered(), this);
}
void Camera::OnEnable() {
    Registered().push_back(this);
}
void Camera::OnDisable() {
    std::erase(Registered(), this);
}

float Camera::FocalLength() const {
    // Dividing by 360 halves the angle while turning it into radians. For 60 degrees and a height
    // of 1080 pixels, this gives 540 / tan(30°), about 935.
    float half = fieldOfView * std::numbers::pi_v<float> / 360.0f;
    return Screen::Height() * 0.5f / std::tan(std::max(half, 1e-4f));
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 p = GetNode().WorldToLocal().MultiplyPoint(world);
    float f = FocalLength();
    // Keeps the division finite in the camera's own plane; the returned z is still the real one.
    // Behind the camera the negative z mirrors x and y, so callers must look at z before using
    // them.
    float z = std::fabs(p.z) < 1e-6f ? 1e-6f : p.z;
    return {Screen::Width() * 0.5f + p.x * f / z, Screen::Height() * 0.5f + p.y * f / z, p.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    float f = FocalLength();
    // Undoes the projection by multiplying by the depth; a depth of 0 gives the camera's own
    // position for every pixel.
    Vec3 local{(screen.x - Screen::Width() * 0.5f) * screen.z / f,
               (screen.y - Screen::Height() * 0.5f) * screen.z / f, screen.z};
    return GetNode().LocalToWorld().MultiplyPoint(local);
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    float f = FocalLength();
    Vec3 local{(screen.x - Screen::Width() * 0.5f) / f, (screen.y - Screen::Height() * 0.5f) / f,
               1};
    Matrix4x4 m = GetNode().LocalToWorld();
    Vec3 origin = GetNode().Position();
    return {origin, m.MultiplyVector(local).Normalized()};
}

std::vector<Camera*> Camera::Running(const World& world) {
    std::vector<Camera*> out;
    for (Camera* c : Registered())
        if (c->GetWorld() == &world && c->IsActiveAndEnabled()) out.push_back(c);
    // Cameras of equal depth keep the order in which they were enabled.
    std::stable_sort(out.begin(), out.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

// Walks in depth order, so the lowest depth wins among several tagged cameras.
Camera* Camera::Main(const World& world) {
    auto running = Running(world);
    for (Camera* c : running)
        if (c->GetNode().CompareTag("MainCamera")) return c;
    return running.empty() ? nullptr : running.front();
}

void Camera::VisitFields(FieldVisitor& v) {
    v.Field("fieldOfView", fieldOfView);
    v.Field("nearClip", nearClip);
    v.Field("farClip", farClip);
    v.Field("depth", depth);
    v.Field("backgroundColor", backgroundColor);
    v.Field("cullingMask", cullingMask);
}

}  // namespace dova
