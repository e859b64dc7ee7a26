/*
 * Records a material as a program name, a main texture and a list of named values, and turns it
 * into a render Material only in Build. The property setters go through Slot, which finds or adds
 * the entry, and the getters through Find, which also demands the matching kind. Setters take a
 * new version number, so comparing versions tells whether a built material is out of date.
 */
#include "character/CharacterMaterial.h"

#include "platform/render/Material.h"
#include "platform/render/Program.h"

namespace pelloria {

namespace {
// Every material gets a version no other has had, so a renderer never mistakes a fresh material
// for the one it built before.
std::uint32_t NextVersion() {
    static std::uint32_t counter = 0;
    return ++counter;
}
}  // namespace

CharacterMaterial::CharacterMaterial(std::string_view program) : programName(program), version(NextVersion()) {}

void CharacterMaterial::SetMainTexture(std::shared_ptr<Texture> texture) {
    mainTexture = std::move(texture);
    version = NextVersion();
}

// The version moves even when the same value is set again. The returned reference points into the
// vector, so it must be used before another property is added.
CharacterMaterial::Property& CharacterMaterial::Slot(std::string_view name, Kind kind) {
    version = NextVersion();
    for (Property& p : properties) {
        if (p.name == name) {
            // A name holds one kind at a time: after SetFloat and then SetColor on the same name,
            // GetFloat finds nothing and GetColor answers.
            p.kind = kind;
            return p;
        }
    }
    return properties.emplace_back(Property{std::string(name), kind, glm::vec4(0.0f), nullptr});
}

const CharacterMaterial::Property* CharacterMaterial::Find(std::string_view name, Kind kind) const {
    for (const Property& p : properties) {
        if (p.name == name && p.kind == kind) return &p;
    }
    return nullptr;
}

void CharacterMaterial::SetFloat(std::string_view name, float value) { Slot(name, Kind::Float).value = {value, 0, 0, 0}; }

// Colours are stored as plain vectors, so GetVector reads them too and SetVector on the same name
// overwrites them.
void CharacterMaterial::SetColor(std::string_view name, const Color& c) {
    Slot(name, Kind::Vector).value = {c.r, c.g, c.b, c.a};
}

void CharacterMaterial::SetVector(std::string_view name, const glm::vec4& value) { Slot(name, Kind::Vector).value = value; }

void CharacterMaterial::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    Slot(name, Kind::Texture).texture = std::move(texture);
}

std::optional<float> CharacterMaterial::GetFloat(std::string_view name) const {
    const Property* p = Find(name, Kind::Float);
    return p ? std::optional<float>(p->value.x) : std::nullopt;
}

std::optional<glm::vec4> CharacterMaterial::GetVector(std::string_view name) const {
    const Property* p = Find(name, Kind::Vector);
    return p ? std::optional<glm::vec4>(p->value) : std::nullopt;
}

std::optional<Color> CharacterMaterial::GetColor(std::string_view name) const {
    const Property* p = Find(name, Kind::Vector);
    if (!p) return std::nullopt;
    return Color{p->value.r, p->value.g, p->value.b, p->value.a};
}

bool CharacterMaterial::HasTexture(std::string_view name) const { return Find(name, Kind::Texture) != nullptr; }

std::shared_ptr<Texture> CharacterMaterial::GetTexture(std::string_view name) const {
    const Property* p = Find(name, Kind::Texture);
    return p ? p->texture : nullptr;
}

std::optional<Material> CharacterMaterial::Build() const {
    std::optional<Material> material = Material::Create(programName);
    if (!material) return std::nullopt;
    material->SetMainTexture(mainTexture);
    const Program& program = material->GetProgram();
    for (const Property& p : properties) {
        if (program.FindPropertyIndex(p.name) < 0) continue;
        switch (p.kind) {
        case Kind::Float: material->SetFloat(p.name, p.value.x); break;
        case Kind::Vector: material->SetVector(p.name, p.value); break;
        case Kind::Texture:
            // A null texture is passed over, leaving the property unset in the built material,
            // although HasTexture still reports it.
            if (p.texture) material->SetTexture(p.name, p.texture);
            break;
        }
    }
    return material;
}

}  // namespace pelloria
