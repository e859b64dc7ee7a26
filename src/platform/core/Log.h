#pragma once
// One logging facility for the whole game: levels, to standard error and to a log file.
#include <cstdint>
#include <string>
#include <string_view>

namespace pelloria {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

class Log {
public:
    static void Write(LogLevel level, std::string_view message);
    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    // Logs a message only the first time this exact text is seen (missing sprites, keys, ...).
    static void WarningOnce(std::string_view message);

    // Also append every line to this file (empty path: standard error only). The file never grows
    // past the limit: when a line would take it there, it becomes path + ".1" (replacing the older
    // one) and a new file starts, so the log keeps at most twice the limit on the device.
    static void SetFile(const std::string& path);
    static constexpr std::uintmax_t DefaultFileLimit = 4u << 20;
    static void SetFileLimit(std::uintmax_t bytes);
    static void SetMinimumLevel(LogLevel level);

    // Tests can capture what was logged.
    static void StartCapture();
    static std::string StopCapture();
};

}  // namespace pelloria
