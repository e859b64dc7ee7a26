#pragma once
// A drawing program plus the values of its named properties. Materials are plain values: copy
// them freely, and change them right after drawing: the renderer takes the values when it is
// given the draw. Every attachment of a character has its own; with a program that keeps its
// properties in material records they still share draw calls (see Renderer.h).
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/render/Program.h"
#include "platform/render/Texture.h"

namespace pelloria {

class Material {
public:
    // Starts from the program's default values. `program` must not be null.
    explicit Material(std::shared_ptr<const Program> program);
    // A material of the named program, or none when the program is unknown (logged once).
    static std::optional<Material> Create(std::string_view programName);

    const Program& GetProgram() const { return *program_; }
    const std::shared_ptr<const Program>& ProgramPtr() const { return program_; }
    BlendMode Blend() const { return program_->Blend(); }

    // "_MainTex". Null means: whatever texture the draw call names.
    void SetMainTexture(std::shared_ptr<Texture> texture);
    const std::shared_ptr<Texture>& MainTexture() const { return mainTexture_; }

    // Setting a name the program does not have is warned about once and ignored, as is a value of
    // the wrong kind.
    void SetFloat(std::string_view name, float value);
    void SetColor(std::string_view name, const glm::vec4& color);
    void SetVector(std::string_view name, const glm::vec4& value);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);

    std::optional<float> GetFloat(std::string_view name) const;
    std::optional<glm::vec4> GetColor(std::string_view name) const;
    std::optional<glm::vec4> GetVector(std::string_view name) const { return GetColor(name); }
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    bool HasProperty(std::string_view name) const;

    // Same program, main texture and property values.
    bool SameValues(const Material& other) const;
    friend bool operator==(const Material& a, const Material& b) { return a.SameValues(b); }

    struct Value {
        glm::vec4 vector{0.0f};  // floats use x
        std::shared_ptr<Texture> texture;
        friend bool operator==(const Value& a, const Value& b) {
            return a.vector == b.vector && a.texture == b.texture;
        }
    };
    // In the order of GetProgram().Properties().
    const std::vector<Value>& Values() const { return values_; }

private:
    Value* Slot(std::string_view name, PropertyType type);
    const Value* ConstSlot(std::string_view name, PropertyType type) const;

    std::shared_ptr<const Program> program_;
    std::shared_ptr<Texture> mainTexture_;
    std::vector<Value> values_;
};

}  // namespace pelloria
