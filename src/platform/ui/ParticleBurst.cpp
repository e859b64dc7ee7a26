/*
 * Simulates a one-shot ring of sprites around the element's local origin. Play replaces the
 * particle list, Update moves and ages the entries and drops the expired ones, and Draw derives
 * size and opacity from the same age. The burst is over once the list is empty.
 */
#include "platform/ui/ParticleBurst.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/Random.h"
#include "platform/scene/DrawContext.h"
#include "platform/scene/Template.h"
#include "platform/ui/Graphics.h"

namespace pelloria {

void ParticleBurst::Play() {
    particles_.clear();
    for (int i = 0; i < count; ++i) {
        // Gives each particle its own slice of the circle plus jitter, so they spread evenly
        // without looking regular. With count 10 a slice is 36 degrees, and particle 3 lands
        // between 108 and 129.6.
        const float a = (static_cast<float>(i) + Random::Range(0.0f, 0.6f)) * 6.2831853f / static_cast<float>(count);
        const float s = speed * Random::Range(0.6f, 1.0f);
        particles_.push_back({{0, 0}, {std::cos(a) * s, std::sin(a) * s}, 0.0f, Random::Range(-1.0f, 1.0f)});
    }
}

void ParticleBurst::Update(float dt) {
    for (auto& p : particles_) {
        p.age += dt;
        p.pos += p.vel * dt;
        // Drag that doesn't depend on frame rate: 5% of the speed is left after one second,
        // however many steps it took.
        p.vel *= std::pow(0.05f, dt);
    }
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
}

void ParticleBurst::Draw(DrawContext& ctx) {
    if (!sprite.texture) return;
    for (auto& p : particles_) {
        const float t = p.age / lifetime;
        const float s = size * (1.0f - t * 0.6f);
        glm::vec4 c = color;
        c.a *= 1.0f - t;
        ctx.DrawSprite(sprite, Rect{p.pos.x - s * 0.5f, p.pos.y - s * 0.5f, s, s}, c);
    }
}

void ParticleBurst::Configure(const nlohmann::json& props) {
    count = props.value("count", count);
    lifetime = props.value("lifetime", lifetime);
    speed = props.value("speed", speed);
    size = props.value("size", size);
    if (auto c = props.find("color"); c != props.end())
        if (auto col = ParseColor(*c)) color = *col;
    if (auto s = props.find("sprite"); s != props.end() && s->is_string())
        if (const Sprite* sp = SpriteLibrary::Find(s->get<std::string>())) sprite = *sp;
}

}  // namespace pelloria
