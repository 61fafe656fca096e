/*
 * Finds the folders for stored data and shipped content by trying sources in a fixed order, the
 * running Runtime's options first, then environment variables, then built-in places. Nothing is
 * cached, so each call looks again and follows a change of Runtime or environment. The data folder
 * is created on demand, whereas the content folder is only looked for.
 */
#include "engine/io/data_folder.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#ifndef LANESPLIT_SOURCE_CONTENT_DIR
// Used when the build defines no path. It is relative, so Absolute resolves it against the working
// directory.
#define LANESPLIT_SOURCE_CONTENT_DIR "app/content"
#endif
// The installed content folder, seen from the installed executable's folder.
#ifndef LANESPLIT_INSTALLED_CONTENT_DIR
#define LANESPLIT_INSTALLED_CONTENT_DIR "../share/lanesplit"
#endif

namespace engine::io {

namespace {

namespace fs = std::filesystem;

// An environment variable, empty when unset.
std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// An empty HOME counts as unset; the user database is asked next, and /tmp is the last resort, so
// the result is never empty.
fs::path HomeFolder()
{
    std::string home = Env("HOME");
    if (home.empty()) {
        if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
            home = entry->pw_dir;
        }
    }
    return home.empty() ? fs::path("/tmp") : fs::path(home);
}

// The error_code overload keeps this from throwing on a file system error; the path then comes
// back unchanged. Normalising works on the text alone: "a/../b" becomes "b" without looking at
// links.
fs::path Absolute(const fs::path& path)
{
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    return error ? path : absolute.lexically_normal();
}

// Only chooses; the callers make the path absolute and create the folder. An unset XDG_DATA_HOME
// gives an empty path, which is not absolute, so one test skips both unset and relative values.
fs::path ChooseDataFolder()
{
    if (const Runtime* runtime = Runtime::current();
        runtime != nullptr && !runtime->options().dataDir.empty()) {
        return runtime->options().dataDir;
    }
    if (std::string dir = Env("LANESPLIT_DATA_DIR"); !dir.empty()) {
        return dir;
    }
    if (const fs::path xdg = Env("XDG_DATA_HOME"); xdg.is_absolute()) {
        return xdg / "lanesplit";
    }
    return HomeFolder() / ".local" / "share" / "lanesplit";
}

} // namespace

fs::path DataFolder()
{
    fs::path folder = Absolute(ChooseDataFolder());
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        fs::create_directories(folder, error);
        if (error) {
            Debug::LogError("Cannot create the data folder " + folder.string() + ": " + error.message());
        }
    }
    // The path is returned even when creating it failed; the log line is the only sign.
    return folder;
}

bool PrepareDataFolder(std::string& error)
{
    const fs::path folder = Absolute(ChooseDataFolder());
    std::error_code code;
    const fs::file_status status = fs::status(folder, code);
    if (fs::exists(status) && !fs::is_directory(status)) {
        error = folder.string()
            + (fs::is_regular_file(status) ? " is a file, not a folder" : " is not a folder");
        return false;
    }
    if (!fs::exists(status)) {
        code.clear();
        fs::create_directories(folder, code);
        if (code) {
            error = folder.string() + " cannot be created: " + code.message();
            return false;
        }
    }
    // mkstemp replaces the X's in this string with a unique name, so the probe never meets an
    // existing file, and the unlink afterwards finds the real name in it.
    std::string probe = (folder / ".lanesplit-probe-XXXXXX").string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        error = folder.string() + " cannot be written: " + std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

fs::path ContentFolder()
{
    if (const Runtime* runtime = Runtime::current();
        runtime != nullptr && !runtime->options().contentDir.empty()) {
        return Absolute(runtime->options().contentDir);
    }
    if (std::string dir = Env("LANESPLIT_CONTENT_DIR"); !dir.empty()) {
        return Absolute(dir);
    }
    std::error_code error;
    // On Linux this link names the running executable's file. If it cannot be read, the source
    // tree's folder is used.
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return error ? Absolute(LANESPLIT_SOURCE_CONTENT_DIR) : ContentFolderFor(executable);
}

fs::path ContentFolderFor(const fs::path& executable)
{
    const fs::path folder = executable.parent_path();
    std::error_code error;
    // With the default setting, /usr/bin/game tries /usr/bin/content and then
    // /usr/share/lanesplit. A folder that cannot be examined counts as missing, and the search
    // goes on.
    for (const fs::path& candidate :
        {folder / "content", (folder / LANESPLIT_INSTALLED_CONTENT_DIR).lexically_normal()}) {
        if (fs::is_directory(candidate, error)) {
            return candidate;
        }
    }
    return Absolute(LANESPLIT_SOURCE_CONTENT_DIR);
}

} // namespace engine::io
