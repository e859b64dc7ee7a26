#pragma once
// The material of one attachment as the character decides it: a drawing program by name, the
// attachment's page texture and named property values. It holds no GL state, so the character's
// colouring rules run (and are tested) without a context; the figure's renderer turns it into a
// render Material when it draws.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "data/Color.h"

namespace pelloria {

class Material;
class Texture;

class CharacterMaterial {
public:
    static constexpr std::string_view GrayScalable = "Pelloria/GrayScalable";
    static constexpr std::string_view ColorVariation = "Pelloria/ColorVariation";
    static constexpr std::string_view MultiplyDeco = "Pelloria/MultiplyDeco";

    explicit CharacterMaterial(std::string_view programName);

    const std::string& ProgramName() const { return programName; }
    void SetMainTexture(std::shared_ptr<Texture> texture);
    const std::shared_ptr<Texture>& MainTexture() const { return mainTexture; }

    void SetFloat(std::string_view name, float value);
    void SetColor(std::string_view name, const Color& color);
    void SetVector(std::string_view name, const glm::vec4& value);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);

    // Values set so far; none for a name never set (the program's default applies).
    std::optional<float> GetFloat(std::string_view name) const;
    std::optional<glm::vec4> GetVector(std::string_view name) const;
    std::optional<Color> GetColor(std::string_view name) const;
    // Whether a texture property was set (the texture itself may be null without a GL context).
    bool HasTexture(std::string_view name) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;

    // Counts every change, so a renderer knows when its built material is stale.
    std::uint32_t Version() const { return version; }

    // The render material (needs GL); none when the program is unknown. Properties the program
    // does not have are left out quietly (a brow colour on a multiply brow means nothing).
    std::optional<Material> Build() const;

private:
    enum class Kind { Float, Vector, Texture };
    struct Property {
        std::string name;
        Kind kind;
        glm::vec4 value{0.0f};
        std::shared_ptr<Texture> texture;
    };
    Property& Slot(std::string_view name, Kind kind);
    const Property* Find(std::string_view name, Kind kind) const;

    std::string programName;
    std::shared_ptr<Texture> mainTexture;
    std::vector<Property> properties;
    std::uint32_t version = 0;
};

}  // namespace pelloria
