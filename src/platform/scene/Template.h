#pragma once
// Templates (prefabs): JSON trees of elements with rectangles and components, instantiated by name.
// A field of a component that names an element is bound to the descendant of that name.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/scene/Element.h"

namespace pelloria {

struct TemplateData {
    std::string name;
    std::string file;
    nlohmann::json root;
};

// Parses a template file; on failure returns none and sets `error` to "file: cause".
std::optional<TemplateData> ParseTemplate(const std::string& name, const std::string& file, std::string& error);

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    static ComponentRegistry& Instance();
    void Register(const std::string& type, Factory factory) { factories_[type] = std::move(factory); }
    std::unique_ptr<Component> Create(const std::string& type) const;
    bool Has(const std::string& type) const { return factories_.count(type) > 0; }
    template <class T>
    void Add(const std::string& type) {
        Register(type, [] { return std::make_unique<T>(); });
    }

private:
    std::map<std::string, Factory> factories_;
};

class TemplateBinder {
public:
    TemplateBinder(Element& self, Element& root) : self_(self), root_(root) {}
    Element* FindElement(std::string_view name) const;
    // Binds an element or a component of the element with this name; logs once when absent.
    void Field(std::string_view name, Element*& out) const { out = FindElement(name); Report(name, out); }
    template <class T>
    void Field(std::string_view name, T*& out) const {
        Element* e = FindElement(name);
        out = e ? e->Find<T>() : nullptr;
        Report(name, out);
    }
    // Same, without complaining when absent (optional parts of a layout).
    template <class T>
    void Optional(std::string_view name, T*& out) const {
        if constexpr (std::is_same_v<T, Element>) {
            out = FindElement(name);
        } else {
            Element* e = FindElement(name);
            out = e ? e->Find<T>() : nullptr;
        }
    }
    Element& Self() const { return self_; }
    Element& Root() const { return root_; }

private:
    void Report(std::string_view name, const void* found) const;
    Element& self_;
    Element& root_;
};

class Templates {
public:
    static Templates& Instance();
    void Add(TemplateData data);
    const TemplateData* Find(std::string_view name) const;
    void Clear() { templates_.clear(); }

    // Builds the template's tree under `parent` (a root of the active scene when null) and raises
    // the components' created events; none (logged once) when the template is unknown.
    Element* Instantiate(std::string_view name, Element* parent);
    static Element* Instantiate(const TemplateData& data, Element* parent);
    // Builds a tree from a JSON node without raising events (used for scenes).
    static std::unique_ptr<Element> Build(const nlohmann::json& node, const std::string& file);
    // Binds fields and raises created/enabled events over a freshly built tree.
    static void Finish(Element& root);

private:
    std::map<std::string, TemplateData, std::less<>> templates_;
};

// Colour from "#rrggbb" / "#rrggbbaa" / [r,g,b,a] floats; none when malformed.
std::optional<glm::vec4> ParseColor(const nlohmann::json& value);
glm::vec2 JsonVec2(const nlohmann::json& v, glm::vec2 fallback);

}  // namespace pelloria
