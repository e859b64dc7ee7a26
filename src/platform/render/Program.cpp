#include "platform/render/Program.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/render/Gl.h"
#include "platform/render/GlShared.h"

namespace pelloria {
namespace {

std::string& ShaderDirectory() {
    static std::string directory = PELLORIA_ASSET_DIR "/shaders";
    return directory;
}

bool ValidName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '/';
    });
}

std::optional<std::string> ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

GLuint CompileStage(GLenum stage, std::string_view source, const std::string& label) {
    GLuint shader = gl::CreateShader(stage);
    const GLchar* text = source.data();
    const GLint length = static_cast<GLint>(source.size());
    gl::ShaderSource(shader, 1, &text, &length);
    gl::CompileShader(shader);
    GLint ok = GL_FALSE;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint logLength = 0;
        gl::GetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
        std::string log(static_cast<std::size_t>(std::max(logLength, 1)), '\0');
        gl::GetShaderInfoLog(shader, logLength, nullptr, log.data());
        Log::Error(label + ": does not compile: " + log.c_str());
        gl::DeleteShader(shader);
        return 0;
    }
    return shader;
}

struct Declaration {
    PropertyType type;
    std::optional<std::string> defaultText;
};

// Property declarations and their "// = ..." defaults, from the source text.
std::vector<std::pair<std::string, Declaration>> ParseDeclarations(const std::string& source) {
    static const std::regex pattern(R"(uniform\s+(?:(?:lowp|mediump|highp)\s+)?(float|vec4|sampler2D)\s+(_\w+)\s*;[ \t]*(?://[ \t]*=[ \t]*([^\n]*))?)");
    std::vector<std::pair<std::string, Declaration>> out;
    for (auto it = std::sregex_iterator(source.begin(), source.end(), pattern); it != std::sregex_iterator(); ++it) {
        const auto& m = *it;
        Declaration d{m[1] == "float" ? PropertyType::Float : m[1] == "vec4" ? PropertyType::Vector : PropertyType::Texture,
                      m[3].matched ? std::optional<std::string>(m[3].str()) : std::nullopt};
        out.emplace_back(m[2].str(), d);
    }
    return out;
}

void ApplyDefault(ProgramProperty& property, const std::optional<std::string>& text, const std::string& programName) {
    gl::Shared* shared = gl::SharedResources();
    if (property.type == PropertyType::Texture) {
        const bool black = text && text->find("black") != std::string::npos;
        property.defaultTexture = black ? shared->black : shared->white;
        return;
    }
    if (!text) return;
    std::string numbers = *text;
    std::replace(numbers.begin(), numbers.end(), ',', ' ');
    std::istringstream in(numbers);
    float values[4] = {0, 0, 0, 0};
    int count = 0;
    while (count < 4 && in >> values[count]) ++count;
    const int wanted = property.type == PropertyType::Float ? 1 : 4;
    if (count < wanted) {
        Log::Warning("Program \"" + programName + "\": default of \"" + property.name + "\" needs " +
                     std::to_string(wanted) + " number(s)");
        return;
    }
    property.defaultValue = {values[0], values[1], values[2], values[3]};
}

}  // namespace

void Program::SetShaderDirectory(std::string directory) { ShaderDirectory() = std::move(directory); }

std::shared_ptr<const Program> Program::Find(std::string_view name) {
    gl::Shared* shared = gl::SharedResources();
    if (shared == nullptr) {
        Log::WarningOnce("Program \"" + std::string(name) + "\" asked for without a GL context");
        return nullptr;
    }
    if (auto it = shared->programs.find(name); it != shared->programs.end()) return it->second;
    const std::string key(name);
    if (shared->failedPrograms.contains(key)) return nullptr;
    auto failed = [&](const std::string& cause) -> std::shared_ptr<const Program> {
        shared->failedPrograms.insert(key);
        Log::Error("Program \"" + key + "\" " + cause);
        return nullptr;
    };
    if (!ValidName(name)) return failed("is not a valid program name");
    std::string file = key;
    std::replace(file.begin(), file.end(), '/', '_');
    const std::string base = ShaderDirectory() + "/" + file;
    auto vertex = ReadText(base + ".vert");
    auto fragment = ReadText(base + ".frag");
    if (!vertex || !fragment) return failed("not found (no shaders/" + file + (vertex ? ".frag" : ".vert") + ")");
    auto program = Compile(key, *vertex, *fragment);
    if (!program) {
        shared->failedPrograms.insert(key);
        return nullptr;
    }
    shared->programs.emplace(key, program);
    return program;
}

std::shared_ptr<const Program> Program::Compile(std::string_view name, std::string_view vertexSource,
                                                std::string_view fragmentSource) {
    if (gl::SharedResources() == nullptr) {
        Log::Error("Program \"" + std::string(name) + "\": no GL context");
        return nullptr;
    }
    const std::string label = "Program \"" + std::string(name) + "\"";
    GLuint vs = CompileStage(GL_VERTEX_SHADER, vertexSource, label + " (vertex)");
    GLuint fs = vs ? CompileStage(GL_FRAGMENT_SHADER, fragmentSource, label + " (fragment)") : 0;
    if (!vs || !fs) {
        if (vs) gl::DeleteShader(vs);
        return nullptr;
    }
    GLuint handle = gl::CreateProgram();
    gl::AttachShader(handle, vs);
    gl::AttachShader(handle, fs);
    gl::BindAttribLocation(handle, 0, "a_position");
    gl::BindAttribLocation(handle, 1, "a_uv");
    gl::BindAttribLocation(handle, 2, "a_color");
    gl::LinkProgram(handle);
    gl::DeleteShader(vs);
    gl::DeleteShader(fs);
    GLint linked = GL_FALSE;
    gl::GetProgramiv(handle, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        GLint logLength = 0;
        gl::GetProgramiv(handle, GL_INFO_LOG_LENGTH, &logLength);
        std::string log(static_cast<std::size_t>(std::max(logLength, 1)), '\0');
        gl::GetProgramInfoLog(handle, logLength, nullptr, log.data());
        Log::Error(label + ": does not link: " + log.c_str());
        gl::DeleteProgram(handle);
        return nullptr;
    }

    std::shared_ptr<Program> program(new Program());
    program->name_ = name;
    program->handle_ = handle;
    program->session_ = gl::Session();
    const std::string source = std::string(vertexSource) + "\n" + std::string(fragmentSource);
    static const std::regex blendPattern(R"(//[ \t]*blend:[ \t]*(\w+))");
    if (std::smatch m; std::regex_search(source, m, blendPattern)) {
        if (m[1] == "multiply") {
            program->blend_ = BlendMode::Multiply;
        } else if (m[1] != "alpha") {
            Log::Warning(label + ": unknown blend \"" + m[1].str() + "\", alpha used");
        }
    }

    // Declared properties first (so that one the compiler dropped can still be set quietly),
    // then their locations.
    for (const auto& [propertyName, declaration] : ParseDeclarations(source)) {
        if (program->byName_.contains(propertyName)) continue;
        ProgramProperty property;
        property.name = propertyName;
        property.type = declaration.type;
        property.location = gl::GetUniformLocation(handle, propertyName.c_str());
        ApplyDefault(property, declaration.defaultText, program->name_);
        program->byName_.emplace(propertyName, static_cast<int>(program->properties_.size()));
        program->properties_.push_back(std::move(property));
    }
    GLint count = 0;
    gl::GetProgramiv(handle, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char buffer[256];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        gl::GetActiveUniform(handle, static_cast<GLuint>(i), sizeof buffer, &length, &size, &type, buffer);
        std::string uniform(buffer, static_cast<std::size_t>(length));
        if (uniform.starts_with("pl_")) {
            program->engineUniforms_.emplace(uniform, gl::GetUniformLocation(handle, uniform.c_str()));
        } else if (uniform.starts_with("_") && !program->byName_.contains(uniform)) {
            Log::Warning(label + ": uniform \"" + uniform + "\" is not a float, vec4 or sampler2D property");
        }
    }
    program->mainTexture_ = program->FindPropertyIndex("_MainTex");
    int unit = 1;
    GLint previous = 0;
    gl::GetIntegerv(GL_CURRENT_PROGRAM, &previous);
    gl::UseProgram(handle);
    for (std::size_t i = 0; i < program->properties_.size(); ++i) {
        auto& property = program->properties_[i];
        if (property.type != PropertyType::Texture) continue;
        property.textureUnit = static_cast<int>(i) == program->mainTexture_ ? 0 : unit++;
        if (property.location >= 0) gl::Uniform1i(property.location, property.textureUnit);
    }
    gl::UseProgram(static_cast<GLuint>(previous));
    return program;
}

Program::~Program() {
    if (handle_ != 0 && gl::Alive(session_)) gl::DeleteProgram(handle_);
}

int Program::FindPropertyIndex(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? -1 : it->second;
}

int Program::PropertyIndex(std::string_view name) const {
    const int index = FindPropertyIndex(name);
    if (index < 0) Log::WarningOnce("Program \"" + name_ + "\" has no property \"" + std::string(name) + "\"");
    return index;
}

int Program::EngineUniform(std::string_view name) const {
    auto it = engineUniforms_.find(name);
    return it == engineUniforms_.end() ? -1 : it->second;
}

}  // namespace pelloria
