#pragma once
// Where the game keeps its stored data and where its shipped content lies.

#include <filesystem>
#include <string>

namespace engine::io {

// The persistent data folder: the current Runtime's `dataDir`, else $LANESPLIT_DATA_DIR, else
// $XDG_DATA_HOME/lanesplit (when that is an absolute path, as the XDG rules ask), else
// ~/.local/share/lanesplit. Created when missing (a failure is logged).
std::filesystem::path DataFolder();

// Makes the data folder ready before a game starts: created when missing, and tried with a
// file written and removed. False with the reason in `error` ("<folder> is a file, not a
// folder", "<folder> cannot be created: ...", "<folder> cannot be written: ...").
bool PrepareDataFolder(std::string& error);

// The folder of shipped content: the current Runtime's `contentDir`, else $LANESPLIT_CONTENT_DIR,
// else ContentFolderFor(the running executable).
std::filesystem::path ContentFolder();

// The content folder of the game at `executable`: a "content" folder next to it, else the installed
// one (share/lanesplit beside its bin/ folder), else the source tree's app/content.
std::filesystem::path ContentFolderFor(const std::filesystem::path& executable);

} // namespace engine::io
