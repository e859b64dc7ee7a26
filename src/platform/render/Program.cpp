/*
 * Builds GL programs from shader text and works out, from that same text, which properties a
 * material can set. Find caches results and failures by name and hands the file contents to
 * Compile, which parses the declarations, links the stages and then asks the driver where things
 * ended up. Properties live either in plain uniforms or in a std140 record, never both, and the
 * record path adds generated code to the fragment shader before it is compiled. The steps in
 * Compile depend on each other's results, so their order matters. The GL work needs the shared
 * resources, which are checked for null first.
 */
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

// A local static is built on first use, so the directory can be set or read at any point, even
// while other statics are being initialised.
std::string& ShaderDirectory() {
    static std::string directory = PELLORIA_ASSET_DIR "/shaders";
    return directory;
}

// The name becomes part of a file path in Find. Dots are refused, so a name cannot contain ".."
// and climb out of the shader directory.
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
    // The explicit length is needed because a string_view need not end in a zero byte.
    gl::ShaderSource(shader, 1, &text, &length);
    gl::CompileShader(shader);
    GLint ok = GL_FALSE;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint logLength = 0;
        gl::GetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
        // At least one byte, so the buffer is valid even when the driver reports an empty log.
        // c_str() below then drops the terminating zeros.
        std::string log(static_cast<std::size_t>(std::max(logLength, 1)), '\0');
        gl::GetShaderInfoLog(shader, logLength, nullptr, log.data());
        Log::Error(label + ": does not compile: " + log.c_str());
        gl::DeleteShader(shader);
        return 0;
    }
    return shader;
}

struct Declaration {
    std::string name;
    PropertyType type;
    std::optional<std::string> defaultText;
};

// Uniform property declarations and their "// = ..." defaults, from the source text.
std::vector<Declaration> ParseUniforms(const std::string& source) {
    // Group 1 is the type, group 2 the name and group 3 the default. After the semicolon just
    // spaces and tabs are skipped, so the default must stand on the same line: "uniform float
    // _Cut; // = 0.5" gives a float with the text "0.5". Names without a leading underscore do not
    // match and are left to the other uniform handling.
    static const std::regex pattern(R"(uniform\s+(?:(?:lowp|mediump|highp)\s+)?(float|vec4|sampler2D)\s+(_\w+)\s*;[ \t]*(?://[ \t]*=[ \t]*([^\n]*))?)");
    std::vector<Declaration> out;
    for (auto it = std::sregex_iterator(source.begin(), source.end(), pattern); it != std::sregex_iterator(); ++it) {
        const auto& m = *it;
        out.push_back({m[2].str(),
                       m[1] == "float" ? PropertyType::Float : m[1] == "vec4" ? PropertyType::Vector : PropertyType::Texture,
                       m[3].matched ? std::optional<std::string>(m[3].str()) : std::nullopt});
    }
    return out;
}

// The members of `struct Properties`, in order; none when the source has no such struct. A member
// of another type than float, vec4 or int is an error (`error` says which). One member a line, its
// default in the comment after it.
std::optional<std::vector<Declaration>> ParseRecord(const std::string& source, std::string& error) {
    static const std::regex structPattern(R"(struct\s+Properties\s*\{([^}]*)\})");
    static const std::regex memberPattern(R"(^\s*(?:(?:lowp|mediump|highp)\s+)?(\w+)\s+(\w+)\s*;\s*$)");
    static const std::regex defaultPattern(R"(^[ \t]*=[ \t]*(.*)$)");
    std::smatch body;
    // Callers have to tell three results apart: no value means there is no struct, an empty list
    // with `error` set means it could not be read, and a filled list is a usable record. That is
    // why ReadDeclarations looks at the error text before the list.
    if (!std::regex_search(source, body, structPattern)) return std::nullopt;
    std::istringstream lines(body[1].str());
    std::vector<Declaration> out;
    for (std::string line; std::getline(lines, line);) {
        // The comment is cut off before matching, so memberPattern sees code alone and the note
        // can be searched for a default. Without a comment, npos makes substr take the whole line.
        const std::size_t comment = line.find("//");
        const std::string code = line.substr(0, comment);
        const std::string note = comment == std::string::npos ? "" : line.substr(comment + 2);
        if (code.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::smatch m;
        if (!std::regex_match(code, m, memberPattern)) {
            error = "cannot read the record member \"" + code + "\" (one \"type _Name;\" a line)";
            return std::vector<Declaration>{};
        }
        const std::string type = m[1].str(), name = m[2].str();
        if (!name.starts_with("_")) {
            error = "record member \"" + name + "\" is not a property (names start with '_')";
            return std::vector<Declaration>{};
        }
        PropertyType kind;
        if (type == "float") {
            kind = PropertyType::Float;
        } else if (type == "vec4") {
            // An int member stands for a texture because a sampler cannot be a member of a uniform
            // block; the record carries the number of a texture unit instead.
            kind = PropertyType::Vector;
        } else if (type == "int") {
            kind = PropertyType::Texture;
        } else {
            error = "record member \"" + name + "\" is a " + type + "; records hold float, vec4 and int (a texture)";
            return std::vector<Declaration>{};
        }
        std::smatch d;
        const bool hasDefault = std::regex_match(note, d, defaultPattern);
        out.push_back({name, kind, hasDefault ? std::optional<std::string>(d[1].str()) : std::nullopt});
    }
    if (out.empty()) error = "struct Properties has no members";
    return out;
}

// std140: scalars on 4 bytes, vec4 on 16, a struct's size rounded up to 16. Returns the size.
int LayOutRecord(std::vector<ProgramProperty>& properties) {
    int at = 0;
    for (auto& p : properties) {
        const int size = p.type == PropertyType::Vector ? 16 : 4;
        // For these types the alignment equals the size, so one rounding serves both. For float,
        // vec4, float: the first lies at 0, the vec4 moves from 4 up to 16, the last float lies at
        // 32, and the end at 36 is rounded up to a record size of 48.
        at = (at + size - 1) / size * size;
        p.offset = at;
        at += size;
    }
    return (at + 15) / 16 * 16;
}

// What a fragment shader with material records gets after its #version line: the batch's textures
// by unit. Textures have no mipmaps, so sampling level 0 explicitly gives what texture() gives and
// needs no derivatives inside the switch. GPUs take one case per quad (its unit is flat); Mesa's
// software rasteriser runs every case, so there a coloured part costs several texture reads.
std::string RecordPrelude(int capacity) {
    std::string s = "#define PL_MATERIALS " + std::to_string(capacity) + "\n#define PL_TEXTURES " +
                    std::to_string(Program::kBatchTextures) + "\nuniform sampler2D pl_Textures[PL_TEXTURES];\n";
    // Writes one switch function, with `before` and `after` wrapped around the unit number. GLSL
    // ES 3.00 allows sampler arrays to be indexed by constant expressions only, so each unit needs
    // a case of its own. Unit 0 is the default branch, which also gives the function a result for
    // a number out of range.
    auto function = [&](const char* head, const char* before, const char* after) {
        s += head;
        s += " {\n    switch (unit) {\n";
        for (int unit = 1; unit < Program::kBatchTextures; ++unit) {
            s += "        case " + std::to_string(unit) + ": return " + before + std::to_string(unit) + after + ";\n";
        }
        s += std::string("        default: return ") + before + "0" + after + ";\n    }\n}\n";
    };
    // The author's default precision comes after this, so every float type here has its own.
    function("highp vec4 pl_Texture(int unit, highp vec2 uv)", "textureLod(pl_Textures[", "], uv, 0.0)");
    function("highp vec2 pl_TextureSize(int unit)", "vec2(textureSize(pl_Textures[", "], 0))");
    return s;
}

// `source` with `prelude` after its #version line; error messages keep the file's line numbers.
std::string WithPrelude(std::string_view source, const std::string& prelude) {
    std::size_t at = 0;
    // GLSL wants #version ahead of everything else, so the prelude can go no earlier than the line
    // after it. Without such a line, `at` stays 0 and the prelude comes first.
    if (source.starts_with("#version")) {
        at = source.find('\n');
        at = at == std::string_view::npos ? source.size() : at + 1;
    }
    int line = 1;
    for (std::size_t i = 0; i < at; ++i) line += source[i] == '\n';
    return std::string(source.substr(0, at)) + (at > 0 && source[at - 1] != '\n' ? "\n" : "") + prelude + "#line " +
           std::to_string(line) + "\n" + std::string(source.substr(at));
}

// The size of a block of records: 16 KB, what every GL ES 3.0 device has. Larger blocks save a few
// draw calls of a studio more, but drivers that copy the bound block for each call (Mesa's
// software rasteriser does) then spend more than they save when figures overlap.
int MaxRecordBytes() {
    // Starts at the guaranteed minimum, so a query that writes nothing still leaves a usable size.
    // A driver limit below 16384 is respected, and a negative one becomes 0, which LayOutRecords
    // then refuses.
    GLint size = 16384;
    gl::GetIntegerv(GL_MAX_UNIFORM_BLOCK_SIZE, &size);
    return std::min(std::max(size, 0), 16384);
}

void ApplyDefault(ProgramProperty& property, const std::optional<std::string>& text, const std::string& programName) {
    gl::Shared* shared = gl::SharedResources();
    if (property.type == PropertyType::Texture) {
        // The word is searched for anywhere in the text; a missing or different default gives
        // white, so a texture property is given one of the two in either case.
        const bool black = text && text->find("black") != std::string::npos;
        property.defaultTexture = black ? shared->black : shared->white;
        return;
    }
    if (!text) return;
    std::string numbers = *text;
    // Commas become spaces so that stream extraction can read the list: "1, 0.5, 0, 1" gives four
    // numbers. Reading stops at the first thing that is not a number, so words after the numbers
    // do no harm.
    std::replace(numbers.begin(), numbers.end(), ',', ' ');
    std::istringstream in(numbers);
    float values[4] = {0, 0, 0, 0};
    int count = 0;
    while (count < 4 && in >> values[count]) ++count;
    const int wanted = property.type == PropertyType::Float ? 1 : 4;
    // A float needs one number and a vector four. With fewer, the property keeps the value it was
    // constructed with and the program is still built.
    if (count < wanted) {
        Log::Warning("Program \"" + programName + "\": default of \"" + property.name + "\" needs " +
                     std::to_string(wanted) + " number(s)");
        return;
    }
    property.defaultValue = {values[0], values[1], values[2], values[3]};
}

// What the sources declare: the properties in order, and whether they live in material records.
struct Declarations {
    std::vector<Declaration> properties;
    bool inRecords = false;
};

// None (logged) when the record cannot be read, or when a program with records also declares
// uniform properties.
std::optional<Declarations> ReadDeclarations(const std::string& source, std::string_view fragmentSource,
                                             const std::string& label) {
    std::string recordError;
    auto record = ParseRecord(std::string(fragmentSource), recordError);
    if (!recordError.empty()) {
        Log::Error(label + ": " + recordError);
        return std::nullopt;
    }
    // This text holds both stages, so a property uniform in the vertex shader also conflicts with
    // a record in the fragment shader.
    std::vector<Declaration> uniforms = ParseUniforms(source);
    if (record && !uniforms.empty()) {
        Log::Error(label + ": property \"" + uniforms.front().name +
                   "\" is a uniform; a program with material records keeps every property in its record");
        return std::nullopt;
    }
    if (record) return Declarations{std::move(*record), true};
    return Declarations{std::move(uniforms), false};
}

// The linked program of the two stages, with the renderer's attribute locations; 0 (logged) when
// a stage does not compile or the program does not link.
GLuint LinkStages(std::string_view vertexSource, const std::string& fragmentSource, const std::string& label) {
    GLuint vs = CompileStage(GL_VERTEX_SHADER, vertexSource, label + " (vertex)");
    // The fragment stage is not compiled after a vertex failure, so just the first error is
    // logged.
    GLuint fs = vs ? CompileStage(GL_FRAGMENT_SHADER, fragmentSource, label + " (fragment)") : 0;
    if (!vs || !fs) {
        if (vs) gl::DeleteShader(vs);
        return 0;
    }
    GLuint handle = gl::CreateProgram();
    gl::AttachShader(handle, vs);
    gl::AttachShader(handle, fs);
    // Attribute locations take effect at the next link, so these calls must stay ahead of
    // LinkProgram. Binding a name the shader does not use is no error in GL, which lets one list
    // serve every program.
    gl::BindAttribLocation(handle, 0, "a_position");
    gl::BindAttribLocation(handle, 1, "a_uv");
    gl::BindAttribLocation(handle, 2, "a_color");
    gl::BindAttribLocation(handle, 3, "a_material");
    gl::LinkProgram(handle);
    // GL keeps an attached shader until its program is deleted, so both can be given up here
    // whether or not the link succeeded.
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
        return 0;
    }
    return handle;
}

// The "// blend: ..." line of the sources; alpha when there is none.
BlendMode ReadBlend(const std::string& source, const std::string& label) {
    static const std::regex blendPattern(R"(//[ \t]*blend:[ \t]*(\w+))");
    std::smatch m;
    // The first match wins, and the vertex source comes before the fragment source in the joined
    // text.
    if (!std::regex_search(source, m, blendPattern)) return BlendMode::Alpha;
    if (m[1] == "multiply") return BlendMode::Multiply;
    if (m[1] != "alpha") Log::Warning(label + ": unknown blend \"" + m[1].str() + "\", alpha used");
    return BlendMode::Alpha;
}

}  // namespace

// Affects files read from now on; a name Find has already cached, as found or failed, is not read
// again.
void Program::SetShaderDirectory(std::string directory) { ShaderDirectory() = std::move(directory); }

std::shared_ptr<const Program> Program::Find(std::string_view name) {
    gl::Shared* shared = gl::SharedResources();
    if (shared == nullptr) {
        Log::WarningOnce("Program \"" + std::string(name) + "\" asked for without a GL context");
        return nullptr;
    }
    // A cached program is returned as the same object, so materials made from one name share a
    // program pointer, which Material::SameValues compares.
    if (auto it = shared->programs.find(name); it != shared->programs.end()) return it->second;
    const std::string key(name);
    // Remembering failures keeps a bad name from reading the files and logging the error again on
    // each request.
    if (shared->failedPrograms.contains(key)) return nullptr;
    auto failed = [&](const std::string& cause) -> std::shared_ptr<const Program> {
        shared->failedPrograms.insert(key);
        Log::Error("Program \"" + key + "\" " + cause);
        return nullptr;
    };
    if (!ValidName(name)) return failed("is not a valid program name");
    std::string file = key;
    // "ui/glow" is looked up as "ui_glow.vert" and "ui_glow.frag", while the cache keeps the name
    // with its slash.
    std::replace(file.begin(), file.end(), '/', '_');
    const std::string base = ShaderDirectory() + "/" + file;
    auto vertex = ReadText(base + ".vert");
    auto fragment = ReadText(base + ".frag");
    if (!vertex || !fragment) return failed("not found (no shaders/" + file + (vertex ? ".frag" : ".vert") + ")");
    auto program = Compile(key, *vertex, *fragment);
    // Compile has logged the reason itself, so the name is just recorded here without the message
    // that `failed` would add.
    if (!program) {
        shared->failedPrograms.insert(key);
        return nullptr;
    }
    shared->programs.emplace(key, program);
    return program;
}

// Does not touch the cache: each call builds a new program. When a step after linking fails,
// returning null drops the half-built object, and its destructor deletes the GL program.
std::shared_ptr<const Program> Program::Compile(std::string_view name, std::string_view vertexSource,
                                                std::string_view fragmentSource) {
    if (gl::SharedResources() == nullptr) {
        Log::Error("Program \"" + std::string(name) + "\": no GL context");
        return nullptr;
    }
    const std::string label = "Program \"" + std::string(name) + "\"";
    const std::string source = std::string(vertexSource) + "\n" + std::string(fragmentSource);

    std::shared_ptr<Program> program(new Program());
    program->name_ = name;
    // The destructor compares against this session before it deletes the handle.
    program->session_ = gl::Session();

    // Declared properties first (so that one the compiler dropped can still be set quietly),
    // then where they live.
    const std::optional<Declarations> declarations = ReadDeclarations(source, fragmentSource, label);
    if (!declarations) return nullptr;
    for (const Declaration& declaration : declarations->properties) {
        // A uniform declared in both stages is found twice. The first one stays, so the default in
        // the vertex source wins, and indices in byName_ keep matching properties_.
        if (program->byName_.contains(declaration.name)) continue;
        ProgramProperty property;
        property.name = declaration.name;
        property.type = declaration.type;
        ApplyDefault(property, declaration.defaultText, program->name_);
        program->byName_.emplace(declaration.name, static_cast<int>(program->properties_.size()));
        program->properties_.push_back(std::move(property));
    }
    std::string fragment(fragmentSource);
    if (declarations->inRecords) {
        // Must run before linking, because the capacity computed here is written into the prelude
        // as PL_MATERIALS.
        if (!program->LayOutRecords(label)) return nullptr;
        fragment = WithPrelude(fragmentSource, RecordPrelude(program->recordCapacity_));
    }

    program->handle_ = LinkStages(vertexSource, fragment, label);
    if (program->handle_ == 0) return nullptr;
    program->blend_ = ReadBlend(source, label);
    if (declarations->inRecords && !program->BindRecords(label)) return nullptr;
    program->FindEngineUniforms(label);
    // Has to be known before AssignTextureUnits, which gives this property unit 0. It is -1 when
    // the program declares no such property.
    program->mainTexture_ = program->FindPropertyIndex("_MainTex");
    program->AssignTextureUnits();
    return program;
}

bool Program::LayOutRecords(const std::string& label) {
    // Each texture of a record needs a unit of its own in the batch, so one record may not hold
    // more textures than a draw call binds.
    const auto textures = std::count_if(properties_.begin(), properties_.end(),
                                        [](const ProgramProperty& p) { return p.type == PropertyType::Texture; });
    if (textures > kBatchTextures) {
        Log::Error(label + ": " + std::to_string(textures) + " textures in a record; a draw call binds " +
                   std::to_string(kBatchTextures));
        return false;
    }
    recordSize_ = LayOutRecord(properties_);
    // ParseRecord refuses an empty struct, so the size is at least 16 and the division is defined.
    // A 48-byte record gives 16384 / 48 = 341 records per block.
    recordCapacity_ = MaxRecordBytes() / recordSize_;
    if (recordCapacity_ < 1) {
        Log::Error(label + ": its record of " + std::to_string(recordSize_) + " bytes is too large");
        return false;
    }
    return true;
}

void Program::FindEngineUniforms(const std::string& label) {
    GLint count = 0;
    gl::GetProgramiv(handle_, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char buffer[256];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        gl::GetActiveUniform(handle_, static_cast<GLuint>(i), sizeof buffer, &length, &size, &type, buffer);
        const GLuint index = static_cast<GLuint>(i);
        GLint block = -1;
        gl::GetActiveUniformsiv(handle_, 1, &index, GL_UNIFORM_BLOCK_INDEX, &block);
        // The index is -1 for a uniform outside any block, so those are the ones that go on to the
        // checks below.
        if (block >= 0) continue;  // record members are no uniforms of their own
        std::string uniform(buffer, static_cast<std::size_t>(length));
        // GL reports an array under its first element. Cutting "[0]" lets
        // EngineUniform("pl_Textures") find "pl_Textures[0]".
        if (uniform.ends_with("[0]")) uniform.resize(uniform.size() - 3);
        if (uniform.starts_with("pl_")) {
            engineUniforms_.emplace(uniform, gl::GetUniformLocation(handle_, uniform.c_str()));
        } else if (uniform.starts_with("_") && !byName_.contains(uniform)) {
            Log::Warning(label + ": uniform \"" + uniform + "\" is not a float, vec4 or sampler2D property");
        }
    }
}

void Program::AssignTextureUnits() {
    GLint previous = 0;
    // Uniform1i and Uniform1iv write to the program in use, so this one is made current for the
    // assignments and the caller's program is put back at the end.
    gl::GetIntegerv(GL_CURRENT_PROGRAM, &previous);
    gl::UseProgram(handle_);
    if (HasRecords()) {
        // A record holds the unit of each of its textures; the batch binds them to these units.
        if (int location = EngineUniform("pl_Textures"); location >= 0) {
            GLint units[kBatchTextures];
            for (int unit = 0; unit < kBatchTextures; ++unit) units[unit] = unit;
            gl::Uniform1iv(location, kBatchTextures, units);
        }
    } else {
        // Uniform textures keep a unit each: the main texture 0, the others from 1 in order.
        int unit = 1;
        for (std::size_t i = 0; i < properties_.size(); ++i) {
            auto& property = properties_[i];
            property.location = gl::GetUniformLocation(handle_, property.name.c_str());
            if (property.type != PropertyType::Texture) continue;
            // The unit is assigned even when the compiler dropped the uniform, so the numbering
            // depends on the declarations alone. With the main texture second of three, the units
            // are 1, 0 and 2.
            property.textureUnit = static_cast<int>(i) == mainTexture_ ? 0 : unit++;
            if (property.location >= 0) gl::Uniform1i(property.location, property.textureUnit);
        }
    }
    gl::UseProgram(static_cast<GLuint>(previous));
}

bool Program::BindRecords(const std::string& label) {
    const GLuint block = gl::GetUniformBlockIndex(handle_, "pl_Materials");
    if (block == GL_INVALID_INDEX) return true;  // the shader reads no property
    GLint dataSize = 0;
    gl::GetActiveUniformBlockiv(handle_, block, GL_UNIFORM_BLOCK_DATA_SIZE, &dataSize);
    // A different size means that the array length or the layout in the shader is not the one
    // LayOutRecords computed. For 48-byte records with a capacity of 341 the block must be 16368
    // bytes.
    if (dataSize != recordSize_ * recordCapacity_) {
        Log::Error(label + ": pl_Materials is " + std::to_string(dataSize) + " bytes, not PL_MATERIALS records of " +
                   std::to_string(recordSize_) + " (declare it std140 as Properties pl_material[PL_MATERIALS])");
        return false;
    }
    // The driver's own offsets of the first record must be the ones we write.
    GLint members = 0;
    gl::GetActiveUniformBlockiv(handle_, block, GL_UNIFORM_BLOCK_ACTIVE_UNIFORMS, &members);
    std::vector<GLint> indices(static_cast<std::size_t>(std::max(members, 0)));
    if (members > 0) gl::GetActiveUniformBlockiv(handle_, block, GL_UNIFORM_BLOCK_ACTIVE_UNIFORM_INDICES, indices.data());
    for (GLint i : indices) {
        const GLuint index = static_cast<GLuint>(i);
        char buffer[256];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        gl::GetActiveUniform(handle_, index, sizeof buffer, &length, &size, &type, buffer);
        const std::string_view member(buffer, static_cast<std::size_t>(length));
        // Elements of the array are listed with their index, as in "pl_material[0]._Tint". Members
        // of later records lack "[0]." and are skipped; dot + 4 steps over those four characters
        // and leaves the property name.
        const auto dot = member.find("[0].");
        if (dot == std::string_view::npos) continue;
        const int property = FindPropertyIndex(member.substr(dot + 4));
        if (property < 0) continue;
        GLint offset = -1;
        gl::GetActiveUniformsiv(handle_, 1, &index, GL_UNIFORM_OFFSET, &offset);
        // The first record starts at byte 0 of the block, so the driver's offset can be compared
        // directly with the one from LayOutRecord. The starting value of -1 matches no property.
        if (offset != properties_[static_cast<std::size_t>(property)].offset) {
            Log::Error(label + ": the driver puts \"" + std::string(member.substr(dot + 4)) + "\" at byte " +
                       std::to_string(offset) + " of a record, not " +
                       std::to_string(properties_[static_cast<std::size_t>(property)].offset));
            return false;
        }
    }
    // Reached after all checks have passed, so a set recordBlock_ stands for a layout that was
    // compared with the driver's.
    gl::UniformBlockBinding(handle_, block, kRecordBinding);
    recordBlock_ = static_cast<int>(block);
    return true;
}

Program::~Program() {
    // GL names are only meaningful in the context that made them. Once that session is gone, the
    // same number could belong to something else, so it is left alone.
    if (handle_ != 0 && gl::Alive(session_)) gl::DeleteProgram(handle_);
}

int Program::FindPropertyIndex(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? -1 : it->second;
}

int Program::PropertyIndex(std::string_view name) const {
    // The logging counterpart of FindPropertyIndex, for callers that expect the name to exist,
    // such as the lookup in Material.
    const int index = FindPropertyIndex(name);
    if (index < 0) Log::WarningOnce("Program \"" + name_ + "\" has no property \"" + std::string(name) + "\"");
    return index;
}

int Program::EngineUniform(std::string_view name) const {
    auto it = engineUniforms_.find(name);
    // GL ignores uniform writes to location -1, so a uniform the compiler dropped does not become
    // an error when it is set.
    return it == engineUniforms_.end() ? -1 : it->second;
}

}  // namespace pelloria
