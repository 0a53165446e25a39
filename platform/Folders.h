#pragma once
// Where the game lives on disk and where each user's files go.
#include <string>

namespace orv {

// The executable's folder, ending with '/'; "" when it cannot be found.
std::string ExecutableFolder();
bool SetWorkingFolder(const std::string& folder);
// The user's data folder (the XDG data folder), without a trailing '/';
// "" when there is none. Asked with the company and application names so
// that SDL can create the folders on the way.
std::string AppDataFolder(const std::string& company, const std::string& app);
// Creates one folder level; true when it exists afterwards.
bool CreateFolder(const std::string& path);
// True only for a regular file (a folder is not a file).
bool IsRegularFile(const std::string& path);

} // namespace orv
