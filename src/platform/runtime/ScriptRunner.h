#pragma once
// Automation scripts (--script): one command a line, run against the live game inside the frame
// loop. A failed expectation stops the run with "file:line: reason" and exit status 1.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace pelloria {

struct ScriptCommand {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
};

// Splits a script into commands; quoted arguments keep their spaces. On a syntax error returns
// none and sets `error` to "file:line: cause".
std::optional<std::vector<ScriptCommand>> ParseScript(const std::string& text, const std::string& file,
                                                      std::string& error);

// What the runner needs from the game around it.
struct ScriptHost {
    std::function<void(int id, glm::vec2 screen)> pointerDown, pointerMove, pointerUp;
    std::function<void(bool gained)> focus;
    std::function<bool(const std::string& file)> screenshot;
    std::function<std::optional<std::string>(const std::string& key)> pref;  // current value as text
    std::function<void()> quit;
    std::string logFile;  // the game's log, for "expect log"
};

class ScriptRunner {
public:
    ScriptRunner(std::string file, std::vector<ScriptCommand> commands, ScriptHost host);
    // Runs commands until one needs more frames. Call once per frame after the update.
    // Returns false when the script has finished or failed.
    bool Step(float dt);
    bool Failed() const { return failed_; }
    bool Finished() const { return finished_; }
    const std::string& Error() const { return error_; }
    // While an "idle SECONDS" runs, game time passes in long undrawn frames (the clock of a day, a
    // spin-wheel offer): the frame time to use, and whether to draw the frame.
    float FrameTime(float dt) const;
    bool DrawsFrames() const;

private:
    // Runs one frame's worth of a command: true when it is done (or failed).
    bool Execute(const ScriptCommand& c, float dt);
    // The commands, one each; the waits and the drag take several frames.
    bool PressAndRelease(const ScriptCommand& c);  // tap, press, release
    bool Drag(const ScriptCommand& c, float dt);
    bool TypeText(const ScriptCommand& c);
    bool WaitSeconds(const ScriptCommand& c, float dt);
    bool WaitFrames(const ScriptCommand& c);
    bool WaitForText(const ScriptCommand& c, float dt);
    bool WaitForVisibility(const ScriptCommand& c, float dt);
    bool Expect(const ScriptCommand& c);
    void ExpectVisibility(const ScriptCommand& c);
    void ExpectText(const ScriptCommand& c);
    void ExpectPref(const ScriptCommand& c);
    void ExpectChanged(const ScriptCommand& c);
    void ExpectPng(const ScriptCommand& c);
    void ExpectLog(const ScriptCommand& c);
    bool ChangeFocus(const ScriptCommand& c);
    bool TakeScreenshot(const ScriptCommand& c);
    void Fail(const ScriptCommand& c, const std::string& reason);
    std::string file_;
    std::vector<ScriptCommand> commands_;
    ScriptHost host_;
    std::uintmax_t logStart_ = 0;  // the log's size when the script started: its own lines follow
    std::size_t pc_ = 0;
    bool failed_ = false, finished_ = false;
    std::string error_;
    // State of the command in progress.
    bool started_ = false;
    float elapsed_ = 0;
    int framesLeft_ = 0;
    glm::vec2 dragFrom_{0}, dragTo_{0};
    int dragPhase_ = 0;
};

// Screen centre of an element path, or none when it is absent or hidden.
std::optional<glm::vec2> ElementScreenCenter(const std::string& path, bool requireVisible);
bool ElementVisible(const std::string& path);
std::optional<std::string> ElementText(const std::string& path);

}  // namespace pelloria
