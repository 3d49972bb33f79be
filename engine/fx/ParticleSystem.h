#pragma once

#include <random>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/Graphic.h"

namespace dova {

/// A number of particles let out at a moment of the emitter's cycle.
struct ParticleBurst {
    float time = 0;
    int count = 10;
    void VisitFields(FieldVisitor& v) {
        v.Field("time", time);
        v.Field("count", count);
    }
};

/// One live particle, in the emitter node's local units.
struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0;
    float life = 1;
};

/// A small particle system on the canvas: particles leave the node's centre (or a random point
/// of `shapeSize`) at `emissionRate` per second plus `bursts`, fly at `speed` (± `speedSpread`)
/// in a direction `angle` ± `spread` degrees (0 is right, 90 up), fall with `gravity`, and live
/// `lifetime` seconds while their size goes from `startSize` to `endSize` and their colour from
/// `startColor` to `endColor`. They draw as square quads (`Quad`) or one-pixel-scaled points
/// (`Point`: a fixed `pointSize` whatever the size curve). Runs in scaled time; a cycle lasts
/// `duration` seconds and repeats when `looping`. The random sequence is seeded, so a run is
/// repeatable.
class ParticleSystem : public Graphic {
public:
    enum class Shape { Quad = 0, Point = 1 };
    ParticleSystem() { raycastTarget = false; }

    bool playOnAwake = true;
    bool looping = true;
    float duration = 1;
    float emissionRate = 10;
    std::vector<ParticleBurst> bursts;
    int maxParticles = 200;
    float lifetime = 1;
    float speed = 100;
    float speedSpread = 0;
    float angle = 90;
    float spread = 30;
    Vec2 gravity{0, 0};
    /// A velocity added to every particle (units per second, as when flying to a target),
    /// scaled over the particle's life by `velocityCurve` (evenly spaced samples from birth to
    /// death, linearly between; empty: 1 throughout; set from code).
    Vec2 velocityOverLifetime{0, 0};
    std::vector<float> velocityCurve;
    Vec2 shapeSize{0, 0};
    float startSize = 10;
    float endSize = 10;
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0);
    Shape shape = Shape::Quad;
    float pointSize = 3;
    int seed = 1;

    void Play();
    /// Stops emitting; live particles finish their lives.
    void Stop();
    /// Stops and removes every particle.
    void Clear();
    /// Lets out `count` particles at once.
    void Emit(int count);
    /// Advances the system by `seconds` (the frame update does this).
    void Simulate(float seconds);
    [[nodiscard]] bool IsEmitting() const { return emitting_; }
    [[nodiscard]] bool IsAlive() const { return emitting_ || !particles_.empty(); }
    [[nodiscard]] const std::vector<Particle>& Particles() const { return particles_; }
    [[nodiscard]] std::size_t ParticleCount() const { return particles_.size(); }
    /// Size and colour of a particle at a fraction 0..1 of its life.
    [[nodiscard]] float SizeAt(float fraction) const;
    [[nodiscard]] Color ColorAt(float fraction) const;
    [[nodiscard]] float VelocityScaleAt(float fraction) const;

    void Draw(DrawList& list, const DrawContext& context) const override;
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Start() override;
    void Update(const FrameTime& time) override { Simulate(time.deltaTime); }

private:
    void Spawn();
    std::vector<Particle> particles_;
    std::minstd_rand random_{1};
    bool emitting_ = false;
    float cycleTime_ = 0;
    float pending_ = 0;  ///< fraction of a particle owed by the emission rate
    std::size_t nextBurst_ = 0;
};

}  // namespace dova
