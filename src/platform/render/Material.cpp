/*
 * Keeps one value per property of a program, in the program's own order, so a single index serves
 * both lists. Typed getters and setters go through one lookup that finds the index and checks the
 * kind, and it yields null for a wrong name or kind. SetTexture and GetTexture send "_MainTex" to
 * a member of its own instead, without that lookup.
 */
#include "platform/render/Material.h"

#include <cassert>
#include <string>

#include "platform/core/Log.h"

namespace pelloria {
namespace {
const char* KindName(PropertyType type) {
    switch (type) {
        case PropertyType::Float: return "a float";
        case PropertyType::Vector: return "a colour or vector";
        case PropertyType::Texture: return "a texture";
    }
    return "?";
}
}  // namespace

Material::Material(std::shared_ptr<const Program> program) : program_(std::move(program)) {
    assert(program_ && "a material needs a program");
    // ConstSlot uses the program's property indices on this vector without a bounds check, so its
    // length must stay equal to the property count.
    values_.resize(program_->Properties().size());
    for (std::size_t i = 0; i < values_.size(); ++i) {
        const auto& property = program_->Properties()[i];
        values_[i].vector = property.defaultValue;
        values_[i].texture = property.defaultTexture;
    }
}

std::optional<Material> Material::Create(std::string_view programName) {
    auto program = Program::Find(programName);
    if (!program) return std::nullopt;
    return Material(std::move(program));
}

void Material::SetMainTexture(std::shared_ptr<Texture> texture) { mainTexture_ = std::move(texture); }

Material::Value* Material::Slot(std::string_view name, PropertyType type) {
    // The cast is allowed because Slot is itself non-const, so values_ is not const here.
    return const_cast<Value*>(ConstSlot(name, type));
}

const Material::Value* Material::ConstSlot(std::string_view name, PropertyType type) const {
    // PropertyIndex has already warned about an unknown name, so returning null is enough.
    const int index = program_->PropertyIndex(name);
    if (index < 0) return nullptr;
    const auto& property = program_->Properties()[static_cast<std::size_t>(index)];
    if (property.type != type) {
        Log::WarningOnce("Program \"" + program_->Name() + "\": property \"" + std::string(name) + "\" is " +
                         KindName(property.type) + ", not " + KindName(type));
        return nullptr;
    }
    return &values_[static_cast<std::size_t>(index)];
}

void Material::SetFloat(std::string_view name, float value) {
    // Clearing y, z and w keeps them out of the comparison in SameValues.
    if (Value* v = Slot(name, PropertyType::Float)) v->vector = {value, 0.0f, 0.0f, 0.0f};
}

void Material::SetColor(std::string_view name, const glm::vec4& color) {
    if (Value* v = Slot(name, PropertyType::Vector)) v->vector = color;
}

void Material::SetVector(std::string_view name, const glm::vec4& value) { SetColor(name, value); }

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    // A null texture is stored as null here, whereas for other names it brings back the default.
    if (name == "_MainTex") {
        SetMainTexture(std::move(texture));
        return;
    }
    // The distance of v from the start of values_ is the property index.
    if (Value* v = Slot(name, PropertyType::Texture)) {
        // Null puts the program's default back (white, or black for masks).
        if (!texture) texture = program_->Properties()[static_cast<std::size_t>(v - values_.data())].defaultTexture;
        v->texture = std::move(texture);
    }
}

std::optional<float> Material::GetFloat(std::string_view name) const {
    if (const Value* v = ConstSlot(name, PropertyType::Float)) return v->vector.x;
    return std::nullopt;
}

std::optional<glm::vec4> Material::GetColor(std::string_view name) const {
    if (const Value* v = ConstSlot(name, PropertyType::Vector)) return v->vector;
    return std::nullopt;
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    if (name == "_MainTex") return mainTexture_;
    if (const Value* v = ConstSlot(name, PropertyType::Texture)) return v->texture;
    return nullptr;
}

// Uses the lookup that does not log, unlike the getters.
bool Material::HasProperty(std::string_view name) const { return program_->FindPropertyIndex(name) >= 0; }

bool Material::SameValues(const Material& other) const {
    // Programs and textures compare by pointer, so two textures with equal pixels still differ.
    return program_ == other.program_ && mainTexture_ == other.mainTexture_ && values_ == other.values_;
}

}  // namespace pelloria
