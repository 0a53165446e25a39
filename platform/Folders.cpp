/*
 * Finds the game's folders through SDL and POSIX calls: the executable's folder with a trailing
 * slash, and the user data folder cut from SDL's preference path. It also creates single folder
 * levels and tells regular files apart.
 */
#include "platform/Folders.h"

#include <SDL.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {

std::string ExecutableFolder()
{
    // SDL's string is copied and then released with SDL_free.
    char* base = SDL_GetBasePath();
    if (!base)
        return "";
    std::string folder(base);
    SDL_free(base);
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

bool SetWorkingFolder(const std::string& folder)
{
    return !folder.empty() && chdir(folder.c_str()) == 0;
}

std::string AppDataFolder(const std::string& company, const std::string& app)
{
    char* pref = SDL_GetPrefPath(company.c_str(), app.c_str());
    if (!pref)
        return "";
    std::string path(pref);
    SDL_free(pref);
    // SDL answers "<data>/<company>/<app>/"; the data folder is what is left
    // after removing the two names.
    const std::string tail = company + "/" + app + "/";
    // The path must end with "company/app/" and be longer than that part. For example,
    // "/data/Co/App/" gives "/data"; anything else gives "".
    if (path.size() <= tail.size() || path.compare(path.size() - tail.size(), tail.size(), tail) != 0)
        return "";
    path.resize(path.size() - tail.size());
    // Trailing slashes are trimmed, but a bare "/" is kept.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

bool CreateFolder(const std::string& path)
{
    if (mkdir(path.c_str(), 0755) == 0)
        return true;
    struct stat st{};
    // errno is read before stat. An existing name counts as success only when it is a folder; a
    // file of that name fails.
    return errno == EEXIST && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const std::string& path)
{
    struct stat st{};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace orv
