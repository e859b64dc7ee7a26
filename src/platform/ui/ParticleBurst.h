#pragma once
// A small burst of sparkles: on Play, a handful of sprites fly out from the centre, shrink and fade.
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace pelloria {

class ParticleBurst : public Component {
public:
    int count = 10;
    float lifetime = 0.55f;
    float speed = 260.0f;  // local units per second
    float size = 18.0f;
    glm::vec4 color{1.0f, 0.85f, 0.95f, 1.0f};
    Sprite sprite{};

    void Play();
    bool IsPlaying() const { return !particles_.empty(); }
    void Update(float dt) override;
    void Draw(DrawContext& ctx) override;
    void Configure(const nlohmann::json& props) override;
    std::string TypeName() const override { return "ParticleBurst"; }

private:
    struct Particle {
        glm::vec2 pos, vel;
        float age = 0, spin = 0;
    };
    std::vector<Particle> particles_;
};

}  // namespace pelloria
