/*
 * Parses automation scripts into commands and plays them against the live scene, one command after
 * another, spread over as many frames as they need. ParseScript checks each verb and its argument
 * count, so the handlers can index the arguments that every use of a verb must have. Step keeps
 * the current position in pc_ and hands the command to Execute, which picks a handler; a handler
 * returns true when the command is done or has failed, and false to be called again next frame.
 * Handlers reach elements by scene path and act through the ScriptHost callbacks. Failures all go
 * through Fail, which sets failed_ and makes Step stop for good.
 */
#include "platform/runtime/ScriptRunner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/core/Log.h"
#include "platform/render/Image.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/PointerInput.h"
#include "platform/scene/RenderLayer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace pelloria {
namespace {
// Limits that ParseScript enforces before anything runs. For "until" and "expect" they cover all
// forms together, so handlers that need more than the minimum check the count themselves.
const std::map<std::string, std::pair<int, int>>& Arity() {
    // verb -> (minimum, maximum) argument count
    static const std::map<std::string, std::pair<int, int>> a = {
        {"tap", {1, 1}},    {"press", {1, 1}}, {"release", {1, 1}},  {"drag", {3, 4}},       {"type", {2, 2}},
        {"wait", {1, 1}},   {"idle", {1, 1}},   {"frames", {1, 1}}, {"until", {2, 4}},   {"expect", {2, 4}},     {"focus", {1, 1}},
        {"screenshot", {1, 1}}, {"log", {1, 1}}, {"quit", {0, 0}},
    };
    return a;
}

// %g drops trailing zeros, so 10.0 gives "10 s" and 2.5 gives "2.5 s".
std::string SecondsText(float s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g s", static_cast<double>(s));
    return buf;
}

// Accepts a string only when strtof consumes all of it, so "0.3s" is rejected. The test for empty
// text is needed because strtof then stops at the terminator, which would look like success. `out`
// is written even on failure.
bool ParseFloat(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return end && *end == 0 && !s.empty();
}
}  // namespace

std::optional<std::vector<ScriptCommand>> ParseScript(const std::string& text, const std::string& file,
                                                      std::string& error) {
    std::vector<ScriptCommand> out;
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t nl = text.find('\n', pos);
        // A last line without a newline ends at the end of the text; pos then becomes text.size()
        // + 1, which ends the loop.
        if (nl == std::string::npos) nl = text.size();
        std::string line = text.substr(pos, nl - pos);
        pos = nl + 1;
        ++lineNo;
        ScriptCommand c;
        c.line = lineNo;
        std::vector<std::string> words;
        std::size_t i = 0;
        bool bad = false;
        while (i < line.size()) {
            // Counting the carriage return as a blank lets files with CRLF line ends parse the
            // same way.
            if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
                ++i;
                continue;
            }
            // A comment starts only where a word could start: in a#b the hash is part of the word.
            if (line[i] == '#') break;
            if (line[i] == '"') {
                std::string w;
                ++i;
                while (i < line.size() && line[i] != '"') {
                    if (line[i] == '\\' && i + 1 < line.size()) {
                        ++i;
                        w.push_back(line[i] == 'n' ? '\n' : line[i]);
                    } else {
                        w.push_back(line[i]);
                    }
                    ++i;
                }
                if (i >= line.size()) {
                    error = file + ":" + std::to_string(lineNo) + ": unterminated quoted text";
                    bad = true;
                    break;
                }
                ++i;
                words.push_back(w);
            } else {
                std::size_t j = i;
                while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
                words.push_back(line.substr(i, j - i));
                i = j;
            }
        }
        if (bad) return std::nullopt;
        if (pos > text.size() && nl == text.size() && words.empty()) break;
        // Blank and comment lines make no command but were counted in lineNo, so error positions
        // still match the file.
        if (words.empty()) continue;
        c.verb = words[0];
        c.args.assign(words.begin() + 1, words.end());
        auto it = Arity().find(c.verb);
        if (it == Arity().end()) {
            error = file + ":" + std::to_string(lineNo) + ": unknown command \"" + c.verb + "\"";
            return std::nullopt;
        }
        const int n = static_cast<int>(c.args.size());
        if (n < it->second.first || n > it->second.second) {
            error = file + ":" + std::to_string(lineNo) + ": \"" + c.verb + "\" takes " +
                    std::to_string(it->second.first) +
                    (it->second.first == it->second.second ? "" : " to " + std::to_string(it->second.second)) +
                    " arguments, got " + std::to_string(n);
            return std::nullopt;
        }
        out.push_back(std::move(c));
    }
    return out;
}

namespace {
// The layer an element is drawn in tells how its world space reaches the screen.
Camera* CameraOf(Element& e) {
    // A layer's root may be the top of the tree or an element further down, so both the topmost
    // parent and the ancestry of e are compared. The first matching layer wins; null means that no
    // camera transform applies.
    Element* root = &e;
    while (root->Parent()) root = root->Parent();
    for (auto& layer : CollectLayers(PointerInput::Instance().ScreenSize())) {
        if (layer.root == root || e.IsDescendantOf(layer.root)) return layer.camera;
    }
    return nullptr;
}
}  // namespace

std::optional<glm::vec2> ElementScreenCenter(const std::string& path, bool requireVisible) {
    Element* e = SceneManager::Instance().FindPath(path);
    if (!e || (requireVisible && !e->ActiveInHierarchy())) return std::nullopt;
    const Rect r = e->LocalRect();
    // The centre of the local rectangle goes through the world matrix, which includes the parents'
    // position and scale. Without a camera the result is taken as screen pixels directly, which
    // fits the way Canvas::FitScreen scales and places its element in pixels.
    const glm::vec3 w = e->WorldMatrix() * glm::vec3(r.Center(), 1.0f);
    glm::vec2 p(w.x, w.y);
    if (Camera* cam = CameraOf(*e)) p = cam->WorldToScreen(p, PointerInput::Instance().ScreenSize());
    return p;
}

bool ElementVisible(const std::string& path) {
    Element* e = SceneManager::Instance().FindPath(path);
    return e && e->ActiveInHierarchy();
}

std::optional<std::string> ElementText(const std::string& path) {
    Element* e = SceneManager::Instance().FindPath(path);
    if (!e) return std::nullopt;
    // An input field on the element itself takes precedence over any Text found below it, so the
    // entered value is what gets compared.
    if (auto* f = e->Find<InputField>()) return f->GetText();
    if (auto* t = e->FindInChildren<Text>(true)) return t->GetText();
    return std::nullopt;
}

ScriptRunner::ScriptRunner(std::string file, std::vector<ScriptCommand> commands, ScriptHost host)
    : file_(std::move(file)), commands_(std::move(commands)), host_(std::move(host)) {
    // With an error code file_size does not throw, for example when the log does not exist yet. It
    // then returns the largest integer value, hence the reset to 0, which makes ExpectLog read
    // from the beginning.
    std::error_code ec;
    if (!host_.logFile.empty()) logStart_ = std::filesystem::file_size(host_.logFile, ec);
    if (ec) logStart_ = 0;
}

// Only records the failure. The handler still has to return so that Step can see failed_; pc_ then
// stays on the failing command.
void ScriptRunner::Fail(const ScriptCommand& c, const std::string& reason) {
    failed_ = true;
    error_ = file_ + ":" + std::to_string(c.line) + ": " + reason;
}

// Short commands run back to back within one call, all with the same dt. The call ends when a
// command needs another frame, when a pointer, typing or focus command has just run, or when the
// script ends or fails.
bool ScriptRunner::Step(float dt) {
    if (failed_ || finished_) return false;
    while (pc_ < commands_.size()) {
        const ScriptCommand& c = commands_[pc_];
        if (!Execute(c, dt)) return !failed_;
        if (failed_) return false;
        ++pc_;
        // The progress fields are shared by all multi-frame commands, so they are cleared between
        // commands. Otherwise a second "wait 1" would start with the first one's elapsed second
        // and end at once.
        started_ = false;
        elapsed_ = 0;
        dragPhase_ = 0;
        if (finished_) return false;
        // Pointer commands take effect over frames; let this one be seen before the next.
        if (c.verb == "tap" || c.verb == "press" || c.verb == "release" || c.verb == "type" || c.verb == "focus")
            return true;
    }
    // Reached when the commands run out, on the very first call for an empty script. After a final
    // tap it takes one more call, since the tap returned early.
    finished_ = true;
    return false;
}

namespace {
// Longest stretch of game time a single frame may cover during an idle.
constexpr float kIdleFrameSeconds = 0.25f;
}

// Looks at the command the coming Step will run, so ask before calling Step and pass the result to
// it as dt. "idle 0.6" is split into frames of 0.25, 0.25 and 0.1 seconds. Other commands, and an
// idle with a bad number, keep the given dt.
float ScriptRunner::FrameTime(float dt) const {
    if (pc_ >= commands_.size() || commands_[pc_].verb != "idle") return dt;
    float s = 0;
    if (!ParseFloat(commands_[pc_].args[0], s)) return dt;
    // The last frame of the idle ends it exactly.
    const float left = s - elapsed_;
    return left > 0 ? std::min(kIdleFrameSeconds, left) : dt;
}

bool ScriptRunner::DrawsFrames() const { return pc_ >= commands_.size() || commands_[pc_].verb != "idle"; }

bool ScriptRunner::Execute(const ScriptCommand& c, float dt) {
    // Each verb here also needs an entry in Arity, or ParseScript rejects it before it gets this
    // far. The checks on args[0] and args[1] rely on the minimum counts given there.
    const std::string& verb = c.verb;
    if (verb == "tap" || verb == "press" || verb == "release") return PressAndRelease(c);
    if (verb == "drag") return Drag(c, dt);
    if (verb == "type") return TypeText(c);
    if (verb == "wait" || verb == "idle") return WaitSeconds(c, dt);
    if (verb == "frames") return WaitFrames(c);
    if (verb == "until") return c.args[1] == "text" ? WaitForText(c, dt) : WaitForVisibility(c, dt);
    if (verb == "expect") return Expect(c);
    if (verb == "focus") return ChangeFocus(c);
    if (verb == "screenshot") return TakeScreenshot(c);
    if (verb == "log") {
        Log::Info("script: " + c.args[0]);
        return true;
    }
    if (verb == "quit") {
        // Step returns false right after this command, so anything following "quit" in the script
        // does not run. The quit and pref callbacks may be left empty; the pointer, focus and
        // screenshot ones are called without a check and must be set.
        finished_ = true;
        if (host_.quit) host_.quit();
        return true;
    }
    Fail(c, "unknown command");
    return true;
}

bool ScriptRunner::PressAndRelease(const ScriptCommand& c) {
    const auto& a = c.args;
    // The position is looked up once, so a tap presses and releases at the same point even if the
    // press moves or hides the element.
    auto p = ElementScreenCenter(a[0], true);
    if (!p) {
        Fail(c, "no visible element at \"" + a[0] + "\"");
        return true;
    }
    if (c.verb != "release") host_.pointerDown(0, *p);
    if (c.verb != "press") host_.pointerUp(0, *p);
    return true;
}

bool ScriptRunner::Drag(const ScriptCommand& c, float dt) {
    const auto& a = c.args;
    // DX and DY are added to a screen position, so they are in screen pixels. The arguments are
    // parsed again on each frame, but the element is looked up only on the first, so a target that
    // moves with the pointer does not disturb the path.
    float dx = 0, dy = 0, seconds = 0.3f;
    if (!ParseFloat(a[1], dx) || !ParseFloat(a[2], dy) || (a.size() > 3 && !ParseFloat(a[3], seconds))) {
        Fail(c, "drag needs numbers: drag PATH DX DY [SECONDS]");
        return true;
    }
    // The first frame presses on the element; the following frames move the pointer along a
    // straight line and release it at the end.
    if (dragPhase_ == 0) {
        auto p = ElementScreenCenter(a[0], true);
        if (!p) {
            Fail(c, "no visible element at \"" + a[0] + "\"");
            return true;
        }
        dragFrom_ = *p;
        dragTo_ = *p + glm::vec2(dx, dy);
        host_.pointerDown(0, dragFrom_);
        dragPhase_ = 1;
        return false;
    }
    elapsed_ += dt;
    // With "drag PATH 100 0 0.5" and frames of 0.25 s, the first call presses, the second moves to
    // +50, and the third moves to +100 and releases. The time of the pressing frame is not
    // counted. A duration of zero or less jumps to the end on the second call and avoids the
    // division.
    const float t = seconds <= 0 ? 1.0f : std::min(1.0f, elapsed_ / seconds);
    host_.pointerMove(0, dragFrom_ + (dragTo_ - dragFrom_) * t);
    if (t < 1.0f) return false;
    host_.pointerUp(0, dragTo_);
    return true;
}

bool ScriptRunner::TypeText(const ScriptCommand& c) {
    const auto& a = c.args;
    Element* e = SceneManager::Instance().FindPath(a[0]);
    // The field is searched for below the element, so the path may name a container that holds it.
    InputField* f = e ? e->FindInChildren<InputField>() : nullptr;
    if (!f) {
        Fail(c, "no input field at \"" + a[0] + "\"");
        return true;
    }
    f->Focus();
    f->InsertText(a[1]);
    return true;
}

bool ScriptRunner::WaitSeconds(const ScriptCommand& c, float dt) {
    float s = 0;
    if (!ParseFloat(c.args[0], s)) {
        Fail(c, "wait needs seconds");
        return true;
    }
    elapsed_ += dt;
    // The small margin keeps rounding in the summed frame times from costing one extra frame. Time
    // counts from the first call, including that frame's dt.
    return elapsed_ + 1e-6f >= s;
}

bool ScriptRunner::WaitFrames(const ScriptCommand& c) {
    if (!started_) {
        started_ = true;
        framesLeft_ = std::atoi(c.args[0].c_str());
    }
    // "frames 2" returns false on two calls and true on the third, so two frames pass before the
    // next command; "frames 0" goes straight on.
    return --framesLeft_ < 0;
}

// until PATH text "TEXT" [TIMEOUT]: waits for a text to read so (a prompt that changes).
bool ScriptRunner::WaitForText(const ScriptCommand& c, float dt) {
    const auto& a = c.args;
    float timeout = 10.0f;
    if (a.size() < 3 || (a.size() > 3 && !ParseFloat(a[3], timeout))) {
        Fail(c, "until PATH text \"TEXT\" [TIMEOUT]");
        return true;
    }
    // Tested before the timeout, so a text that turns right on the last frame still passes. A
    // missing element has no text and simply keeps the wait going, which lets a script wait for
    // something not yet built.
    if (ElementText(a[0]) == a[2]) return true;
    elapsed_ += dt;
    if (elapsed_ > timeout) {
        auto t = ElementText(a[0]);
        Fail(c, "text of \"" + a[0] + "\" is \"" + t.value_or("") + "\", not \"" + a[2] + "\" after " +
                    SecondsText(timeout));
    }
    // False while still waiting, true once the timeout has called Fail, which is how a handler
    // reports that it is done.
    return failed_;
}

// until PATH visible|hidden [TIMEOUT]
bool ScriptRunner::WaitForVisibility(const ScriptCommand& c, float dt) {
    const auto& a = c.args;
    float timeout = 10.0f;
    if (a.size() > 3) {
        Fail(c, "until PATH visible|hidden [TIMEOUT]");
        return true;
    }
    if (a.size() > 2 && !ParseFloat(a[2], timeout)) {
        Fail(c, "until: timeout must be seconds");
        return true;
    }
    const bool wantVisible = a[1] == "visible";
    if (!wantVisible && a[1] != "hidden") {
        Fail(c, "until PATH visible|hidden [TIMEOUT]");
        return true;
    }
    // A missing element counts as hidden, so "hidden" is also met once the element has been
    // removed from the scene.
    if (ElementVisible(a[0]) == wantVisible) return true;
    elapsed_ += dt;
    if (elapsed_ > timeout) Fail(c, "\"" + a[0] + "\" not " + a[1] + " after " + SecondsText(timeout));
    return failed_;
}

bool ScriptRunner::Expect(const ScriptCommand& c) {
    const std::string& what = c.args[0];
    if (what == "visible" || what == "hidden") ExpectVisibility(c);
    else if (what == "text") ExpectText(c);
    else if (what == "pref") ExpectPref(c);
    else if (what == "changed") ExpectChanged(c);
    else if (what == "png") ExpectPng(c);
    else if (what == "prefcontains") ExpectPref(c);
    else if (what == "log") ExpectLog(c);
    else Fail(c, "expect visible|hidden|text|pref|prefcontains|changed|png|log ...");
    // An expectation is checked once and never waits; use "until" first when the state takes
    // frames to arrive.
    return true;
}

// expect visible|hidden PATH
void ScriptRunner::ExpectVisibility(const ScriptCommand& c) {
    const auto& a = c.args;
    if (ElementVisible(a[1]) != (a[0] == "visible")) Fail(c, "expected \"" + a[1] + "\" to be " + a[0]);
}

// expect text PATH "text"
void ScriptRunner::ExpectText(const ScriptCommand& c) {
    const auto& a = c.args;
    if (a.size() < 3) {
        Fail(c, "expect text PATH \"text\"");
        return;
    }
    auto t = ElementText(a[1]);
    if (!t) Fail(c, "no text at \"" + a[1] + "\"");
    else if (*t != a[2]) Fail(c, "text of \"" + a[1] + "\" is \"" + *t + "\", expected \"" + a[2] + "\"");
}

// expect pref KEY VALUE
void ScriptRunner::ExpectPref(const ScriptCommand& c) {
    const auto& a = c.args;
    if (a.size() < 3) {
        Fail(c, "expect pref KEY VALUE");
        return;
    }
    // Without a pref callback every key reads as not set.
    auto v = host_.pref ? host_.pref(a[1]) : std::nullopt;
    if (!v) Fail(c, "preference \"" + a[1] + "\" is not set");
    else if (a[0] == "prefcontains" ? v->find(a[2]) == std::string::npos : *v != a[2])
        Fail(c, "preference \"" + a[1] + "\" is \"" + *v + "\", expected " + (a[0] == "prefcontains" ? "it to hold " : "") + "\"" + a[2] + "\"");
}

// expect png PATH WxH: the picture at PATH (a file, or the newest PNG in a folder, relative to the
// working folder) is a PNG of that size.
void ScriptRunner::ExpectPng(const ScriptCommand& c) {
    namespace fs = std::filesystem;
    const auto& a = c.args;
    int w = 0, h = 0;
    if (a.size() < 3 || std::sscanf(a[2].c_str(), "%dx%d", &w, &h) != 2) {
        Fail(c, "expect png PATH WxH");
        return;
    }
    std::error_code ec;
    fs::path path(a[1]);
    if (fs::is_directory(path, ec)) {
        fs::path newest;
        fs::file_time_type when{};
        // The first PNG found is taken whatever its time; later ones replace it only when strictly
        // newer. The extension must be exactly .png in lower case.
        for (const auto& f : fs::directory_iterator(path, ec))
            if (f.path().extension() == ".png" && (newest.empty() || f.last_write_time(ec) > when)) {
                newest = f.path();
                when = f.last_write_time(ec);
            }
        if (newest.empty()) {
            Fail(c, "no PNG in \"" + a[1] + "\"");
            return;
        }
        path = newest;
    }
    auto image = Image::LoadPng(path.string());
    if (!image) Fail(c, "\"" + path.string() + "\" is not a PNG picture");
    else if (image->Width() != w || image->Height() != h)
        Fail(c, "\"" + path.string() + "\" is " + std::to_string(image->Width()) + "x" + std::to_string(image->Height()) +
                    ", expected " + a[2]);
}

// expect log "TEXT": the game logged a line holding TEXT since the script started.
void ScriptRunner::ExpectLog(const ScriptCommand& c) {
    const auto& a = c.args;
    std::ifstream in(host_.logFile, std::ios::binary);
    if (host_.logFile.empty() || !in) {
        Fail(c, "there is no log to read");
        return;
    }
    // Skips what was in the log before the runner was constructed, so a match from an earlier run
    // does not count.
    in.seekg(static_cast<std::streamoff>(logStart_));
    std::string line;
    while (std::getline(in, line))
        if (line.find(a[1]) != std::string::npos) return;
    Fail(c, "nothing logged holds \"" + a[1] + "\"");
}

// expect changed A.png B.png PERCENT: at least PERCENT % of the pixels differ between two
// screenshots of the same size taken earlier in the run (a still screen differs in none).
void ScriptRunner::ExpectChanged(const ScriptCommand& c) {
    const auto& a = c.args;
    float minPercent = 0;
    if (a.size() < 4 || !ParseFloat(a[3], minPercent)) {
        Fail(c, "expect changed A.png B.png PERCENT");
        return;
    }
    const std::optional<Image> first = Image::LoadPng(a[1]);
    const std::optional<Image> second = Image::LoadPng(a[2]);
    if (!first || !second) {
        Fail(c, "cannot read the screenshot " + (first ? a[2] : a[1]));
        return;
    }
    if (first->Width() != second->Width() || first->Height() != second->Height()) {
        Fail(c, a[1] + " and " + a[2] + " differ in size");
        return;
    }
    // A channel must move by more than a rounding step for the pixel to count.
    constexpr int kTolerance = 2;
    long changed = 0;
    // The box around the changed pixels starts inverted, so the first changed pixel sets all four
    // sides. If nothing changed, the message shows it still inverted, for example x 1280..-1.
    int x0 = first->Width(), y0 = first->Height(), x1 = -1, y1 = -1;
    for (int y = 0; y < first->Height(); ++y) {
        for (int x = 0; x < first->Width(); ++x) {
            const Rgba8 p = first->At(x, y), q = second->At(x, y);
            // A channel difference of 2 is ignored and 3 counts. Alpha is not compared.
            if (std::abs(p.r - q.r) > kTolerance || std::abs(p.g - q.g) > kTolerance || std::abs(p.b - q.b) > kTolerance) {
                ++changed;
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        }
    }
    // On 1280x720 pictures, 9216 changed pixels out of 921600 give 1.00 %. The figure is logged
    // even when the check passes, which helps in choosing a threshold.
    const double percent = 100.0 * static_cast<double>(changed) / (static_cast<double>(first->Width()) * first->Height());
    char buf[240];
    std::snprintf(buf, sizeof buf, "%.2f %% of the pixels changed between %s and %s (within x %d..%d, y %d..%d)", percent,
                  a[1].c_str(), a[2].c_str(), x0, x1, y0, y1);
    Log::Info(std::string("Script: ") + buf);
    if (percent < minPercent) Fail(c, std::string(buf) + ", expected at least " + a[3] + " %");
}

bool ScriptRunner::ChangeFocus(const ScriptCommand& c) {
    const std::string& a = c.args[0];
    if (a != "lost" && a != "gained") {
        Fail(c, "focus lost|gained");
        return true;
    }
    host_.focus(a == "gained");
    return true;
}

bool ScriptRunner::TakeScreenshot(const ScriptCommand& c) {
    if (!host_.screenshot(c.args[0])) Fail(c, "could not write the screenshot " + c.args[0]);
    return true;
}

}  // namespace pelloria
