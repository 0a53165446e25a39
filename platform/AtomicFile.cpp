#include "platform/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace orv {

namespace {

std::string gFault;

bool Faulty(const char* step)
{
    if (gFault != step)
        return false;
    errno = EIO;
    return true;
}

std::string Describe(const char* step)
{
    return std::string(step) + ": " + std::strerror(errno);
}

// The folder of path, for syncing the rename itself.
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

void SetAtomicWriteFault(const std::string& step)
{
    gFault = step;
}

bool WriteFileAtomically(const std::string& path, const void* data, size_t size, std::string& error)
{
    error.clear();
    if (path.empty())
    {
        error = "open: no path";
        return false;
    }
    // One fixed name per file: a temporary left by a crash is simply
    // overwritten by the next save.
    const std::string temp = path + ".tmp";
    const int fd = Faulty("open") ? -1 : ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        error = Describe("open");
        return false;
    }
    auto fail = [&](const char* step)
    {
        error = Describe(step);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    };
    const char* bytes = static_cast<const char*>(data);
    size_t done = 0;
    while (done < size)
    {
        const ssize_t n = Faulty("write") ? -1 : ::write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            if (n == 0)
                errno = EIO;
            return fail("write");
        }
        done += static_cast<size_t>(n);
    }
    if (Faulty("sync") || ::fsync(fd) != 0)
        return fail("sync");
    const bool closed = ::close(fd) == 0;
    if (Faulty("close") || !closed)
    {
        error = Describe("close");
        ::unlink(temp.c_str());
        return false;
    }
    if (Faulty("rename") || std::rename(temp.c_str(), path.c_str()) != 0)
    {
        error = Describe("rename");
        ::unlink(temp.c_str());
        return false;
    }
    // The rename is durable only once the folder itself is on the disk; a
    // failure here leaves the new file in place, so it is not reported.
    const int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0)
    {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool MoveFileAside(const std::string& path, const std::string& target)
{
    return !path.empty() && std::rename(path.c_str(), target.c_str()) == 0;
}

} // namespace orv
