#pragma once
// A drawing program found by name ("Pelloria/UI", "Pelloria/GrayScalable", "Pelloria/ColorVariation",
// "Pelloria/MultiplyDeco", "Pelloria/ColorVariationButton"), compiled from
// assets/shaders/<name with '/' replaced by '_'>.vert and .frag.
//
// Its properties are the uniforms of the two files whose names start with '_' (the main texture is
// "_MainTex"); uniforms starting with "pl_" belong to the renderer. GLSL ES has no uniform
// initialisers, so a property's default is written after its declaration:
//     uniform vec4 _Color1;        // = 1 1 1 1
//     uniform sampler2D _Color1Tex; // = black
// (floats and vectors default to 0, textures to white). A line "// blend: multiply" makes the
// program darken what lies beneath instead of covering it.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/render/StringHash.h"
#include "platform/render/Texture.h"

namespace pelloria {

enum class BlendMode {
    Alpha,     // straight-alpha "over"
    Multiply,  // the colour beneath is multiplied by the source colour, weighted by its alpha
};

enum class PropertyType { Float, Vector, Texture };

struct ProgramProperty {
    std::string name;
    PropertyType type = PropertyType::Vector;
    int location = -1;
    int textureUnit = -1;  // textures only; the main texture is unit 0
    glm::vec4 defaultValue{0.0f};
    std::shared_ptr<Texture> defaultTexture;
};

class Program {
public:
    // The program of that name, compiled on first use and shared afterwards. Null for an unknown
    // name or a program that does not compile; that is logged once per name.
    static std::shared_ptr<const Program> Find(std::string_view name);
    // Where the .vert/.frag files are looked up (default: the game's assets/shaders).
    static void SetShaderDirectory(std::string directory);

    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    const std::string& Name() const { return name_; }
    BlendMode Blend() const { return blend_; }
    unsigned int Handle() const { return handle_; }

    const std::vector<ProgramProperty>& Properties() const { return properties_; }
    // Index into Properties(), or -1; an unknown name is warned about once per program and name.
    int PropertyIndex(std::string_view name) const;
    // Like PropertyIndex, silently.
    int FindPropertyIndex(std::string_view name) const;
    // Index of "_MainTex", or -1.
    int MainTextureIndex() const { return mainTexture_; }

    // Location of a renderer uniform ("pl_Projection", ...) or -1.
    int EngineUniform(std::string_view name) const;

    // Compiles a program from source text (tests and tools). `name` is used in messages.
    static std::shared_ptr<const Program> Compile(std::string_view name, std::string_view vertexSource,
                                                  std::string_view fragmentSource);

private:
    Program() = default;

    std::string name_;
    unsigned int handle_ = 0;
    std::uint32_t session_ = 0;
    BlendMode blend_ = BlendMode::Alpha;
    std::vector<ProgramProperty> properties_;
    std::unordered_map<std::string, int, StringHash, std::equal_to<>> byName_;
    std::unordered_map<std::string, int, StringHash, std::equal_to<>> engineUniforms_;
    int mainTexture_ = -1;
};

}  // namespace pelloria
