/*
 * Moves, emits and draws the particles of one emitter. Each Simulate step ages and moves the live
 * particles, removes the dead and then emits new ones from bursts and the steady rate, while Draw
 * turns the survivors into quads without changing any state. Play, Stop and Clear steer emission
 * through the cycle fields that Simulate advances.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace dova {

void ParticleSystem::Start() {
    // Seeds below 1 all give the same run as seed 1.
    random_.seed(static_cast<std::uint32_t>(std::max(1, seed)));
    if (playOnAwake) Play();
}

// Restarts the cycle but keeps live particles and doesn't reseed, so a second Play continues the
// random sequence.
void ParticleSystem::Play() {
    emitting_ = true;
    cycleTime_ = 0;
    pending_ = 0;
    nextBurst_ = 0;
}

void ParticleSystem::Stop() {
    emitting_ = false;
}

void ParticleSystem::Clear() {
    emitting_ = false;
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    // Particles over the limit are dropped, not saved for later.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    Particle p;
    // The draws run x, y, angle, speed, with braces fixing left before right. Changing their order
    // or number changes every seeded run. A `shapeSize.x` of 100 gives positions from -50 to 50.
    p.position = {shapeSize.x * 0.5f * unit(random_), shapeSize.y * 0.5f * unit(random_)};
    float a = (angle + spread * unit(random_)) * std::numbers::pi_v<float> / 180;
    float v = std::max(0.0f, speed + speedSpread * unit(random_));
    p.velocity = {std::cos(a) * v, std::sin(a) * v};
    // The floor keeps the divisions by `life` from dividing by zero.
    p.life = std::max(1e-3f, lifetime);
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    bool extra = velocityOverLifetime.x != 0 || velocityOverLifetime.y != 0;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        // Added to the position alone, so this motion never builds up in the particle's velocity
        // as gravity does.
        if (extra) p.position += velocityOverLifetime * (VelocityScaleAt(p.age / p.life) * dt);
    }
    // Removal before emission frees room under `maxParticles` for this step's new particles, which
    // first move in the next step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (!emitting_) return;
    float end = cycleTime_ + dt;
    // Bursts due in this step, possibly across the end of a looping cycle.
    while (true) {
        // Each pass covers the step up to the end of the cycle. With duration 1, cycle time 0.9
        // and dt 0.3, the first pass covers 0.1 seconds, and the second the 0.2 left in the new
        // cycle.
        float cycleEnd = std::min(end, duration);
        for (; nextBurst_ < bursts.size(); ++nextBurst_) {
            auto it = bursts.begin() + static_cast<std::ptrdiff_t>(nextBurst_);
            // Stops at the first burst not yet due, so `bursts` must be sorted by time; an earlier
            // one placed behind it would have to wait.
            if (it->time > cycleEnd) break;
            Emit(it->count);
        }
        pending_ += emissionRate * (cycleEnd - cycleTime_);
        // Carries the fraction over: at rate 10 and steps of 0.016, each adds 0.16, and the
        // seventh reaches 1.12, letting out one particle and keeping 0.12.
        int whole = static_cast<int>(pending_);
        pending_ -= whole;
        Emit(whole);
        cycleTime_ = cycleEnd;
        // Without the test for a duration of 0 or less, a looping system would never leave the
        // loop, since `end` would not shrink.
        if (end < duration || duration <= 0) break;
        if (!looping) {
            emitting_ = false;
            break;
        }
        end -= duration;
        cycleTime_ = 0;
        nextBurst_ = 0;
    }
}

float ParticleSystem::SizeAt(float f) const {
    f = std::clamp(f, 0.0f, 1.0f);
    return startSize + (endSize - startSize) * f;
}

float ParticleSystem::VelocityScaleAt(float f) const {
    if (velocityCurve.empty()) return 1;
    if (velocityCurve.size() == 1) return velocityCurve[0];
    float x = std::clamp(f, 0.0f, 1.0f) * static_cast<float>(velocityCurve.size() - 1);
    // The cap keeps `i + 1` in range at the end of life. For samples 1, 3, 0, a fraction of 0.75
    // gives x 1.5 and the result 1.5; a fraction of 1 gives i 1, t 1 and the last sample.
    auto i = std::min(static_cast<std::size_t>(x), velocityCurve.size() - 2);
    float t = x - static_cast<float>(i);
    return velocityCurve[i] + (velocityCurve[i + 1] - velocityCurve[i]) * t;
}

Color ParticleSystem::ColorAt(float f) const {
    return Color::Lerp(startColor, endColor, std::clamp(f, 0.0f, 1.0f));
}

void ParticleSystem::Draw(DrawList& list, const DrawContext& ctx) const {
    if (particles_.empty()) return;
    Matrix4x4 m = GetNode().LocalToWorld();
    Vec2 centre = Rect().LocalRect().Center();
    float scale = GetNode().LossyScale().x;
    DrawCommand& cmd = list.commands.emplace_back();
    cmd.clipped = ctx.clipped;
    cmd.clip = ctx.clip;
    cmd.vertices.reserve(particles_.size() * 4);
    cmd.indices.reserve(particles_.size() * 6);
    for (const auto& p : particles_) {
        float f = p.age / p.life;
        Color c = ColorAt(f) * color * Tint();
        c.a *= ctx.alpha;
        if (c.a <= 0) continue;
        // Dividing a point's size by the scale cancels the multiplication below: size 3 at scale 2
        // gives half 0.75 and h 1.5, the same as at scale 1.
        float half = (shape == Shape::Point ? pointSize / std::max(scale, 1e-3f) : SizeAt(f)) / 2;
        if (half <= 0) continue;
        Vec3 centreWorld = m.MultiplyPoint({centre.x + p.position.x, centre.y + p.position.y, 0});
        float h = half * scale;
        // Flips y, so a larger `s.y` is lower on the screen. The node's matrix moves only the
        // centres; the quads themselves stay upright when the node turns.
        Vec2 s{centreWorld.x, ctx.screenHeight - centreWorld.y};
        // Taken from the vertex count because skipped particles add no vertices, so the loop
        // position would not match.
        int base = static_cast<int>(cmd.vertices.size());
        cmd.vertices.push_back({{s.x - h, s.y + h}, c, {0, 1}});
        cmd.vertices.push_back({{s.x - h, s.y - h}, c, {0, 0}});
        cmd.vertices.push_back({{s.x + h, s.y - h}, c, {1, 0}});
        cmd.vertices.push_back({{s.x + h, s.y + h}, c, {1, 1}});
        cmd.indices.insert(cmd.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

void ParticleSystem::VisitFields(FieldVisitor& v) {
    // The base class's fields come first. `velocityCurve` and the running state, such as live
    // particles and cycle time, are not visited.
    Graphic::VisitFields(v);
    v.Field("playOnAwake", playOnAwake);
    v.Field("looping", looping);
    v.Field("duration", duration);
    v.Field("emissionRate", emissionRate);
    v.List("bursts", bursts);
    v.Field("maxParticles", maxParticles);
    v.Field("lifetime", lifetime);
    v.Field("speed", speed);
    v.Field("speedSpread", speedSpread);
    v.Field("angle", angle);
    v.Field("spread", spread);
    v.Field("gravity", gravity);
    v.Field("velocityOverLifetime", velocityOverLifetime);
    v.Field("shapeSize", shapeSize);
    v.Field("startSize", startSize);
    v.Field("endSize", endSize);
    v.Field("startColor", startColor);
    v.Field("endColor", endColor);
    v.Field("shape", shape);
    v.Field("pointSize", pointSize);
    v.Field("seed", seed);
}

}  // namespace dova
