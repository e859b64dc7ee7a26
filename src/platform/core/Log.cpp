/*
 * Sends a message to as many as three places: a capture buffer, standard error and a log file. The
 * settings and the running file size live in one LogState, which every public function locks
 * before touching. The size is counted as lines are written, so the disk is asked for it only in
 * SetFile.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <unordered_set>

namespace pelloria {
namespace {
struct LogState {
    std::mutex mutex;
    std::ofstream file;
    std::string path;
    std::uintmax_t fileSize = 0;
    std::uintmax_t fileLimit = Log::DefaultFileLimit;
    LogLevel minimum = LogLevel::Info;
    bool capturing = false;
    std::string captured;
    // Texts already given to WarningOnce; entries are never removed.
    std::unordered_set<std::string> seenOnce;
};
LogState& State() {
    static LogState state;
    return state;
}
const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
// Moves a full log file aside and starts a new one. Called with the state locked.
void Rotate(LogState& s) {
    s.file.close();
    std::error_code ec;
    // A failed rename is ignored; the truncating open below still starts the file empty.
    std::filesystem::rename(s.path, s.path + ".1", ec);
    s.file.open(s.path, std::ios::trunc);
    s.fileSize = 0;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Capture comes before the level check, so it also holds lines below the minimum.
    if (s.capturing) {
        s.captured.append(message);
        s.captured.push_back('\n');
    }
    if (level < s.minimum) return;
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
    if (s.file.is_open()) {
        // The 4 covers two brackets, the space and the newline: "ready" at Info takes 5 + 4 + 4 =
        // 13 bytes.
        const std::uintmax_t length = message.size() + std::char_traits<char>::length(LevelName(level)) + 4;
        // An empty file is not rotated, since that would replace the older log with nothing.
        if (s.fileSize > 0 && s.fileSize + length > s.fileLimit) Rotate(s);
        s.file << '[' << LevelName(level) << "] " << message << '\n';
        s.file.flush();
        s.fileSize += length;
    }
}

void Log::WarningOnce(std::string_view message) {
    {
        auto& s = State();
        // This lock must end before Write, which takes the same non-recursive mutex and would
        // deadlock. The text counts as seen even if the minimum level then hides it.
        std::lock_guard lock(s.mutex);
        if (!s.seenOnce.emplace(message).second) return;
    }
    Write(LogLevel::Warning, message);
}

void Log::SetFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    s.path = path;
    s.fileSize = 0;
    if (path.empty()) return;
    std::error_code ec;
    // The file is opened for appending, so bytes already in it count toward the limit; a size that
    // cannot be read counts as 0.
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    s.fileSize = ec ? 0 : size;
    s.file.open(path, std::ios::app);
    if (s.fileSize >= s.fileLimit) Rotate(s);
}

void Log::SetFileLimit(std::uintmax_t bytes) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.fileLimit = bytes;
}

void Log::SetMinimumLevel(LogLevel level) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.minimum = level;
}

void Log::StartCapture() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.capturing = true;
    s.captured.clear();
}

std::string Log::StopCapture() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.capturing = false;
    return std::move(s.captured);
}

}  // namespace pelloria
