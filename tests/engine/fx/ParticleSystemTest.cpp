/*
 * Drives a particle system by hand with Simulate and checks emission, lifetime, motion, drawing
 * and repeatability. Most tests skip automatic start, so time passes just by the steps they give;
 * the seed test instead runs whole frames. Expected counts and positions follow from rate, burst
 * times and step lengths.
 */
#include "engine/fx/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/WorldFixture.h"

namespace dova {
namespace {

class ParticleSystemTest : public test::WorldFixture {
protected:
    // The node has zero size, and automatic start is off so that a test can set its fields before
    // anything is emitted.
    ParticleSystem* Make() {
        Node* n = world.CreateScene("Table").CreateNode("Sparks");
        n->AddComponent<RectTransform>()->sizeDelta = {0, 0};
        auto* ps = n->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        return ps;
    }
};

TEST_F(ParticleSystemTest, RateAndBurstsEmitAndLifetimeRemoves) {
    ParticleSystem* ps = Make();
    ps->emissionRate = 20;
    ps->bursts = {{0, 5}, {0.5f, 7}};
    ps->duration = 1;
    ps->looping = false;
    ps->lifetime = 0.4f;
    ps->Play();
    ps->Simulate(0.1f);  // burst at 0 and 2 by rate
    EXPECT_EQ(ps->ParticleCount(), 7u);
    // Time is now 0.55. The 0.45 s step adds 0.45 * 20 = 9 by rate and the burst adds 7, while the
    // seven from the first step are past their 0.4 s.
    ps->Simulate(0.45f);  // the first ones died at 0.4 s; burst at 0.5 and 9 more by rate
    EXPECT_EQ(ps->ParticleCount(), 7u + 9u);
    // Time reaches 1.0, the duration. IsEmitting turns false at once, while IsAlive stays true
    // until the last particle dies within the next 0.4 s.
    ps->Simulate(0.45f);  // end of a non-looping cycle: emission stops
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsAlive());
    ps->Simulate(0.5f);
    EXPECT_EQ(ps->ParticleCount(), 0u);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, LoopingRepeatsBurstsAndTheCapHolds) {
    ParticleSystem* ps = Make();
    ps->emissionRate = 0;
    ps->bursts = {{0.25f, 10}};
    ps->duration = 0.5f;
    // Longer than the whole test, so no particle dies and the count shows emission alone.
    ps->lifetime = 10;
    ps->maxParticles = 25;
    ps->Play();
    ps->Simulate(1.1f);  // bursts at 0.25, 0.75 (and 1.25 not yet)
    EXPECT_EQ(ps->ParticleCount(), 20u);
    // Time is 2.1 with two more bursts, at 1.25 and 1.75. They would bring the count to 40; the
    // cap admits just 5 of them.
    ps->Simulate(1.0f);
    EXPECT_EQ(ps->ParticleCount(), 25u);
    ps->Clear();
    EXPECT_EQ(ps->ParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, ParticlesFlyFallAndChangeOverLife) {
    ParticleSystem* ps = Make();
    ps->angle = 0;
    ps->spread = 0;
    ps->speed = 100;
    ps->gravity = {0, -50};
    ps->lifetime = 2;
    ps->startSize = 10;
    ps->endSize = 30;
    ps->startColor = Color(1, 0, 0, 1);
    ps->endColor = Color(0, 0, 1, 0);
    // Emit works without Play, and Simulate still moves what it made.
    ps->Emit(1);
    ps->Simulate(1);
    ASSERT_EQ(ps->ParticleCount(), 1u);
    const Particle& p = ps->Particles()[0];
    EXPECT_NEAR(p.position.x, 100, 1e-3);
    // Gravity changes the velocity before the position moves, so one step of 1 s gives -50 * 1 =
    // -50. The exact curve would give -25; the result depends on the step length.
    EXPECT_NEAR(p.position.y, -50, 1e-3);
    // One second of a two-second life is the fraction 0.5, halfway from 10 to 30.
    EXPECT_FLOAT_EQ(ps->SizeAt(0.5f), 20);
    Color mid = ps->ColorAt(0.5f);
    EXPECT_FLOAT_EQ(mid.r, 0.5f);
    EXPECT_FLOAT_EQ(mid.a, 0.5f);
    // Drawn as one quad of the size and colour of its age, at its place.
    DrawList list;
    DrawContext ctx;
    ctx.screenHeight = 750;
    ps->Draw(list, ctx);
    ASSERT_EQ(list.commands.size(), 1u);
    const auto& v = list.commands[0].vertices;
    ASSERT_EQ(v.size(), 4u);
    // Vertices 0 and 2 lie on opposite sides of the quad, so their distance in x is its width.
    EXPECT_NEAR(v[2].position.x - v[0].position.x, 20, 1e-3);
    EXPECT_NEAR(v[0].color.a, 0.5f, 1e-4);
}

TEST_F(ParticleSystemTest, VelocityOverLifetimeCarriesParticlesAlongItsCurve) {
    ParticleSystem* ps = Make();
    ps->speed = 0;
    ps->lifetime = 2;
    ps->velocityOverLifetime = {100, 0};
    ps->velocityCurve = {0, 1};  // still at birth, full speed at death
    EXPECT_FLOAT_EQ(ps->VelocityScaleAt(0.25f), 0.25f);
    ps->Emit(1);
    for (int i = 0; i < 100; ++i) ps->Simulate(0.01f);  // one second: the first half of life
    // The integral of 100 * t/2 over the first second is 25.
    EXPECT_NEAR(ps->Particles()[0].position.x, 25, 0.6f);
    // An empty curve means full speed, so half a second adds 100 * 0.5 = 50 to the 25.
    ps->velocityCurve.clear();
    ps->Simulate(0.5f);
    EXPECT_NEAR(ps->Particles()[0].position.x, 75, 0.6f);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameRun) {
    // Spread in angle and speed lets the random numbers show in the x positions. Automatic start
    // is switched back on before the first frame, so this run also covers the seed being used on
    // awake.
    auto run = [&](int seed) {
        ParticleSystem* ps = Make();
        ps->seed = seed;
        ps->spread = 90;
        ps->speedSpread = 40;
        ps->playOnAwake = true;
        RunFrames(10);
        std::vector<float> xs;
        for (auto& p : ps->Particles()) xs.push_back(p.position.x);
        return xs;
    };
    auto a = run(7), b = run(7), c = run(8);
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

}  // namespace
}  // namespace dova
