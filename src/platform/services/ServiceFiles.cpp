/*
 * Wraps POSIX file calls and path rules for the local services. Writing goes through a temporary
 * file that is renamed at the end, and reading is bounded by a size taken from the open
 * descriptor. Failures come back as false or an empty optional, with the reason put in the
 * caller's string if one was given. The pictures folder is looked up from the environment
 * variables first, then from the desktop's own settings file, then from a fixed name under the
 * home folder.
 */
#include "platform/services/ServiceFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace pelloria {
namespace fs = std::filesystem;

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
    return name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

bool WriteFileAtomic(const std::string& path, std::span<const std::uint8_t> bytes, std::string* error) {
    const fs::path target(path);
    // The temporary file has to share the target's folder, because a rename replaces a file
    // atomically only within one file system. A bare name such as "a.png" has no parent and uses
    // the current folder.
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string temp = (dir / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
    const auto fail = [&](const std::string& what, int code) {
        if (error) *error = path + ": " + what + ": " + std::strerror(code);
        return false;
    };
    // mkstemp fills in the X's inside `temp` itself, so the later unlink and rename use the real
    // name. It creates the file readable by its owner alone, which is why the mode is widened to
    // 0644 before closing.
    const int fd = mkstemp(temp.data());
    if (fd < 0) return fail("cannot create a temporary file", errno);
    std::size_t done = 0;
    // One write may take fewer bytes than asked. If 4096 of 10000 are taken, the next round starts
    // at offset 4096 with 5904 left.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, so EIO stands in. The code is saved first
            // because close and unlink may overwrite errno.
            const int code = n < 0 ? errno : EIO;
            ::close(fd);
            ::unlink(temp.c_str());
            return fail("cannot write", code);
        }
        done += static_cast<std::size_t>(n);
    }
    // The picture is on disk before its name appears, so a crash shows the old file or the new one.
    if (::fsync(fd) != 0) {
        const int code = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return fail("cannot flush", code);
    }
    ::fchmod(fd, 0644);
    // close can still report a failed write, so the rename waits for its result.
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(temp.c_str());
        return fail("cannot close", code);
    }
    // Until this succeeds, an earlier file at `path` is untouched.
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        const int code = errno;
        ::unlink(temp.c_str());
        return fail("cannot rename the temporary file into place", code);
    }
    return true;
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path, std::size_t maxBytes,
                                                       std::string* error) {
    const auto fail = [&](const std::string& what) -> std::optional<std::vector<std::uint8_t>> {
        if (error) *error = path + ": " + what;
        return std::nullopt;
    };
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail(std::string("cannot be opened: ") + std::strerror(errno));
    struct stat st {};
    // The checks use the open descriptor, not the path, so they describe the very file that is
    // read below even if the name is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail("is not a regular file");
    }
    // Checked before the buffer is allocated, so an oversized file costs no memory. A file of
    // exactly `maxBytes` passes.
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return fail("is larger than " + std::to_string(maxBytes) + " bytes");
    }
    // The buffer keeps the size seen at the check, so a file that grows meanwhile is read only up
    // to that size and the limit still holds.
    std::vector<std::uint8_t> out(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int code = errno;
            ::close(fd);
            return fail(std::string("cannot be read: ") + std::strerror(code));
        }
        if (n == 0) break;  // shrank while reading: keep what is there
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    out.resize(done);
    return out;
}

std::string FileUrl(const std::string& absolutePath) {
    static const char* hex = "0123456789ABCDEF";
    std::string out = "file://";
    for (const unsigned char c : absolutePath) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.' || c == '~' || c == '/';
        if (plain) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

namespace {
// The XDG_PICTURES_DIR line of user-dirs.dirs, where desktops keep their (often translated)
// folder names: XDG_PICTURES_DIR="$HOME/Bilder". Empty when there is none.
std::string UserDirsPictures(const std::string& home) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored in favour of ".config" under the home folder. If the
    // file cannot be opened, the loop below does not run and the result is empty.
    const fs::path file = (config && config[0] == '/' ? fs::path(config) : fs::path(home) / ".config") / "user-dirs.dirs";
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const std::string key = "XDG_PICTURES_DIR=\"";
        // The key ends in a quote itself, so a line holding just the key would pass the closing
        // quote test; the length test rejects it before the subtraction below can wrap around. For
        // XDG_PICTURES_DIR="$HOME/Bilder" the line has 31 characters and the key 18, leaving 12
        // for the value.
        if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        if (value.rfind("$HOME/", 0) == 0) value = (fs::path(home) / value.substr(6)).string();
        // "$HOME/" alone means no pictures folder; relative values are invalid.
        if (value.empty() || value[0] != '/' || fs::path(value) == fs::path(home)) return {};
        return value;
    }
    return {};
}
}  // namespace

std::string DesktopPicturesDirectory() {
    // A relative value is invalid by the XDG rules and is ignored.
    if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') return {};
    if (std::string named = UserDirsPictures(home); !named.empty()) return named;
    // The folder is only named here, neither created nor checked for existence.
    return (fs::path(home) / "Pictures").string();
}

bool HasPngSignature(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // The length test comes first so that memcmp does not read past a short span.
    return bytes.size() >= 8 && std::memcmp(bytes.data(), sig, 8) == 0;
}

}  // namespace pelloria
