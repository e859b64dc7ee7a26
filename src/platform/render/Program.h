#pragma once
// A drawing program found by name ("Pelloria/UI", "Pelloria/GrayScalable", "Pelloria/ColorVariation",
// "Pelloria/MultiplyDeco", "Pelloria/ColorVariationButton"), compiled from
// assets/shaders/<name with '/' replaced by '_'>.vert and .frag.
//
// Its properties are named with a leading '_' (the main texture is "_MainTex"); names starting
// with "pl_" belong to the renderer. GLSL ES has no initialisers, so a property's default is
// written after its declaration (floats and vectors default to 0, textures to white):
//     vec4 _Color1;       // = 1 1 1 1
// A line "// blend: multiply" makes the program darken what lies beneath instead of covering it.
//
// Properties live in one of two places:
// - Material records (the game's character and icon programs). The fragment shader declares them
//   as the members of `struct Properties` (float, vec4, or int for a texture) and reads the quad's
//   own record:
//       struct Properties {
//           int _MainTex;
//           vec4 _Color1;    // = 1 1 1 1
//           int _Color1Tex;  // = black
//       };
//       layout(std140) uniform pl_Materials { Properties pl_material[PL_MATERIALS]; };
//       flat in uint v_material;  // passed on from the vertex attribute 3, `in uint a_material`
//       ... Properties m = pl_material[v_material]; vec4 c = pl_Texture(m._MainTex, v_uv);
//   A texture property holds the unit the batch bound its texture to: sample it with
//   pl_Texture(unit, uv) and measure it with pl_TextureSize(unit) (both added to the fragment
//   shader, with PL_MATERIALS and PL_TEXTURES). Quads whose materials differ in any value then
//   still share a draw call: the renderer keeps one record per distinct material of a batch.
// - Uniforms (the interface program, simple tools): `uniform vec4 _Color;`, `uniform sampler2D
//   _MainTex;`. Every quad of a draw call then has the same values.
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
    int textureUnit = -1;  // uniform textures only; the main texture is unit 0
    int offset = -1;       // programs with material records: bytes from the start of a record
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

    // Textures one draw call of a program with material records can bind.
    static constexpr int kBatchTextures = 8;
    // The uniform buffer binding the renderer puts a draw call's records on.
    static constexpr unsigned int kRecordBinding = 0;
    // Whether the properties live in material records (see the top of this file).
    bool HasRecords() const { return recordSize_ > 0; }
    // Bytes from one record to the next (std140), and how many records one draw call holds.
    int RecordSize() const { return recordSize_; }
    int RecordCapacity() const { return recordCapacity_; }
    // Whether the shader reads the records at all (a program may ignore its properties).
    bool ReadsRecords() const { return recordBlock_ >= 0; }

    // Compiles a program from source text (tests and tools). `name` is used in messages.
    static std::shared_ptr<const Program> Compile(std::string_view name, std::string_view vertexSource,
                                                  std::string_view fragmentSource);

private:
    Program() = default;
    // The steps of Compile after the properties are known. `label` names the program in messages.
    [[nodiscard]] bool LayOutRecords(const std::string& label);  // offsets, record size and capacity
    [[nodiscard]] bool BindRecords(const std::string& label);
    void FindEngineUniforms(const std::string& label);
    void AssignTextureUnits();

    std::string name_;
    unsigned int handle_ = 0;
    std::uint32_t session_ = 0;
    BlendMode blend_ = BlendMode::Alpha;
    std::vector<ProgramProperty> properties_;
    std::unordered_map<std::string, int, StringHash, std::equal_to<>> byName_;
    std::unordered_map<std::string, int, StringHash, std::equal_to<>> engineUniforms_;
    int mainTexture_ = -1;
    int recordSize_ = 0;
    int recordCapacity_ = 0;
    int recordBlock_ = -1;
};

}  // namespace pelloria
