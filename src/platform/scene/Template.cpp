/*
 * Turns JSON into live element trees. Parsed text is kept by name as TemplateData; Instantiate
 * builds elements and components from it, attaches the tree to a parent or the active scene, and
 * then finishes it. The order matters: building only creates and configures, binding needs the
 * complete tree, and created events follow binding so that handlers can use their bound fields.
 * The template store and the component registry are process-wide singletons, and whatever a tree
 * names must be in them before it is built.
 */
#include "platform/scene/Template.h"

#include <fstream>
#include <sstream>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

namespace pelloria {

// Checks only that the file can be read and holds a JSON object. Unknown component types and
// nested templates surface later, when Build walks the tree. `error` is left untouched on success.
std::optional<TemplateData> ParseTemplate(const std::string& name, const std::string& file, std::string& error) {
    const auto text = ReadTextFile(file);
    if (!text) {
        error = file + ": cannot be read";
        return std::nullopt;
    }
    try {
        auto j = nlohmann::json::parse(*text);
        if (!j.is_object()) {
            error = file + ": a template must be a JSON object";
            return std::nullopt;
        }
        return TemplateData{name, file, std::move(j)};
    } catch (const nlohmann::json::parse_error& e) {
        error = file + ": malformed JSON at byte " + std::to_string(e.byte) + ": " + e.what();
        return std::nullopt;
    }
}

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

// Gives null for an unregistered type; Build then warns and leaves that component out.
std::unique_ptr<Component> ComponentRegistry::Create(const std::string& type) const {
    auto it = factories_.find(type);
    if (it == factories_.end()) return nullptr;
    return it->second();
}

// Looks at the component's own element and its subtree first, then at the whole tree. If the same
// name occurs both below `self_` and elsewhere, the one below `self_` wins; the wider search lets
// a component name a sibling or an ancestor.
Element* TemplateBinder::FindElement(std::string_view name) const {
    if (self_.Name() == name) return &self_;
    if (Element* e = self_.FindDescendant(name)) return e;
    if (root_.Name() == name) return &root_;
    return root_.FindDescendant(name);
}

void TemplateBinder::Report(std::string_view name, const void* found) const {
    if (!found) Log::WarningOnce("Template: " + root_.Name() + ": no element \"" + std::string(name) +
                                 "\" of the needed kind for " + self_.Name());
}

Templates& Templates::Instance() {
    static Templates t;
    return t;
}

// A template with a name already stored replaces the earlier one in place.
void Templates::Add(TemplateData data) {
    std::string name = data.name;
    templates_[name] = std::move(data);
}

// The pointer leads into the map itself. It survives further Add calls, because map nodes do not
// move, but not Clear.
const TemplateData* Templates::Find(std::string_view name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : &it->second;
}

// Array components are taken as they are, neither clamped nor scaled, while hex pairs are divided
// by 255. Alpha stays 1 when only three channels are given.
std::optional<glm::vec4> ParseColor(const nlohmann::json& value) {
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        glm::vec4 c{1, 1, 1, 1};
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number()) return std::nullopt;
            c[static_cast<int>(i)] = value[i].get<float>();
        }
        return c;
    }
    if (!value.is_string()) return std::nullopt;
    std::string s = value.get<std::string>();
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    if (s.size() != 6 && s.size() != 8) return std::nullopt;
    glm::vec4 c{1, 1, 1, 1};
    // Two hex digits make one channel: in "ff8000" the pair "80" gives 8, then 8 * 16 + 0 = 128,
    // and 128 / 255 is about 0.5.
    for (std::size_t i = 0; i < s.size() / 2; ++i) {
        unsigned v = 0;
        for (int k = 0; k < 2; ++k) {
            const char ch = s[i * 2 + static_cast<std::size_t>(k)];
            v <<= 4;
            if (ch >= '0' && ch <= '9') v |= static_cast<unsigned>(ch - '0');
            else if (ch >= 'a' && ch <= 'f') v |= static_cast<unsigned>(ch - 'a' + 10);
            else if (ch >= 'A' && ch <= 'F') v |= static_cast<unsigned>(ch - 'A' + 10);
            else return std::nullopt;
        }
        c[static_cast<int>(i)] = static_cast<float>(v) / 255.0f;
    }
    return c;
}

// A single number fills both axes, so 2 becomes (2, 2). Any other shape, including null, yields
// the fallback.
glm::vec2 JsonVec2(const nlohmann::json& v, glm::vec2 fallback) {
    if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) return {v[0].get<float>(), v[1].get<float>()};
    if (v.is_number()) return {v.get<float>(), v.get<float>()};
    return fallback;
}

namespace {
// Changes only what the node mentions, so that a node naming a nested template can override single
// properties of it and keep the rest.
void ApplyNode(Element& e, const nlohmann::json& node) {
    if (auto it = node.find("name"); it != node.end() && it->is_string()) e.SetName(it->get<std::string>());
    if (auto it = node.find("active"); it != node.end() && it->is_boolean()) e.SetActive(it->get<bool>());
    if (auto it = node.find("rect"); it != node.end() && it->is_object()) {
        const auto& r = *it;
        e.usesRect = true;
        // Comes before the separate rectangle keys, so that those given beside "stretch" have the
        // last word.
        if (r.value("stretch", false)) e.StretchToParent();
        // A missing key is passed on as null, for which JsonVec2 returns the current value; the
        // property then stays as it was.
        e.anchorMin = JsonVec2(r.value("anchorMin", nlohmann::json()), e.anchorMin);
        e.anchorMax = JsonVec2(r.value("anchorMax", nlohmann::json()), e.anchorMax);
        // Shorthand for both anchors at one point; it wins over "anchorMin" and "anchorMax" when
        // they are given too.
        if (auto a = r.find("anchor"); a != r.end()) e.anchorMin = e.anchorMax = JsonVec2(*a, e.anchorMin);
        e.pivot = JsonVec2(r.value("pivot", nlohmann::json()), e.pivot);
        e.anchoredPosition = JsonVec2(r.value("pos", nlohmann::json()), e.anchoredPosition);
        e.sizeDelta = JsonVec2(r.value("size", nlohmann::json()), e.sizeDelta);
        if (auto m = r.find("offsetMin"); m != r.end()) e.SetOffsetMin(JsonVec2(*m, {0, 0}));
        if (auto m = r.find("offsetMax"); m != r.end()) e.SetOffsetMax(JsonVec2(*m, {0, 0}));
    }
    // Handled after "rect": a node with both keys ends up placed by its local position, with
    // usesRect off.
    if (auto it = node.find("position"); it != node.end()) {
        e.usesRect = false;
        e.localPosition = JsonVec2(*it, {0, 0});
    }
    if (auto it = node.find("rotation"); it != node.end() && it->is_number()) e.localRotation = it->get<float>();
    if (auto it = node.find("scale"); it != node.end()) {
        const glm::vec2 s = JsonVec2(*it, {1, 1});
        e.localScale = {s.x, s.y, 1};
    }
    if (auto it = node.find("mirror"); it != node.end() && it->is_boolean()) e.mirrorY = it->get<bool>();
    if (auto it = node.find("alpha"); it != node.end() && it->is_number()) e.groupAlpha = it->get<float>();
    if (auto it = node.find("raycastBlocked"); it != node.end() && it->is_boolean()) e.raycastBlocked = it->get<bool>();
}
}  // namespace

// Works recursively. A nested template is built first, and the node's own properties, components
// and children are then laid over it, the latter two being added to what the template brought. An
// unknown template becomes a plain element of that name, so the rest of the tree still loads.
std::unique_ptr<Element> Templates::Build(const nlohmann::json& node, const std::string& file) {
    std::unique_ptr<Element> e;
    if (auto t = node.find("template"); t != node.end() && t->is_string()) {
        const TemplateData* data = Instance().Find(t->get<std::string>());
        if (!data) {
            Log::WarningOnce("Template: " + file + ": unknown nested template \"" + t->get<std::string>() + "\"");
            e = std::make_unique<Element>(t->get<std::string>());
        } else {
            // Passes the nested template's own file, so that warnings from inside it point to the
            // right place.
            e = Build(data->root, data->file);
        }
    } else {
        e = std::make_unique<Element>("Element");
    }
    ApplyNode(*e, node);
    if (auto cs = node.find("components"); cs != node.end() && cs->is_array()) {
        for (const auto& c : *cs) {
            const std::string type = c.value("type", "");
            auto comp = ComponentRegistry::Instance().Create(type);
            if (!comp) {
                Log::WarningOnce("Template: " + file + ": unknown component type \"" + type + "\" on " + e->Name());
                continue;
            }
            Component& ref = e->AttachComponent(std::move(comp), false);
            ref.Configure(c);
        }
    }
    if (auto ch = node.find("children"); ch != node.end() && ch->is_array()) {
        for (const auto& c : *ch) e->AddChild(Build(c, file));
    }
    return e;
}

namespace {
// Parents are bound before their children. `root` stays the same all the way down, since it is the
// fallback scope for name searches.
void BindAll(Element& e, Element& root) {
    for (auto& c : e.Components()) {
        TemplateBinder b(e, root);
        c->BindFields(b);
    }
    for (auto& ch : e.Children()) BindAll(*ch, root);
}
}  // namespace

// All fields in the tree are bound before the first created event, so a handler may reach
// components elsewhere in the tree. The enable event is raised only if the root is active in its
// hierarchy, which is why the tree must be attached before this call.
void Templates::Finish(Element& root) {
    BindAll(root, root);
    root.RaiseCreated();
    if (root.ActiveInHierarchy()) root.RaiseEnableChange(true);
}

Element* Templates::Instantiate(const TemplateData& data, Element* parent) {
    auto tree = Build(data.root, data.file);
    // Taken before ownership moves to the parent or the scene; the caller gets a pointer it does
    // not own.
    Element* e = tree.get();
    if (parent) {
        parent->AddChild(std::move(tree));
    } else {
        SceneManager::Instance().ActiveScene().AddRoot(std::move(tree));
    }
    Finish(*e);
    return e;
}

Element* Templates::Instantiate(std::string_view name, Element* parent) {
    const TemplateData* data = Find(name);
    if (!data) {
        Log::WarningOnce("Template: no template named \"" + std::string(name) + "\"");
        return nullptr;
    }
    return Instantiate(*data, parent);
}

}  // namespace pelloria
