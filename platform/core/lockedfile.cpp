#include "platform/core/lockedfile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/replacefile.h"
#include "platform/core/rtl.h"

namespace platform {

namespace {

// How often a name that keeps being given to new files is opened afresh
// before the lock is given up; another copy renames a file over it at most
// once per load.
constexpr int kOpenAttempts = 20;

[[noreturn]] void RaiseWriteError(const std::string& path, const std::string& cause)
{
    throw rtl::EInOutError("Cannot write file " + path + ": " + cause);
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True when fd's file holds exactly bytes.
bool HoldsExactly(int fd, std::string_view bytes)
{
    struct stat st;
    if (::fstat(fd, &st) != 0 || st.st_size < 0 || static_cast<size_t>(st.st_size) != bytes.size())
        return false;
    char buf[65536];
    off_t at = 0;
    while (static_cast<size_t>(at) < bytes.size()) {
        const size_t want = std::min(sizeof buf, bytes.size() - static_cast<size_t>(at));
        const ssize_t got = ::pread(fd, buf, want, at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0 || std::memcmp(buf, bytes.data() + at, static_cast<size_t>(got)) != 0)
            return false;
        at += got;
    }
    // Nothing beyond: a file that grew meanwhile differs.
    return ::pread(fd, buf, 1, at) == 0;
}

} // namespace

bool LockedFile::Open(const std::string& path)
{
    Close();
    m_path = path;
    for (int attempt = 1;; ++attempt) {
        m_fd = rtl::OpenRegularFile(path, O_RDONLY);
        if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            // Another copy holds it: what was opened is whole all the same.
            if (errno == EWOULDBLOCK)
                return false;
            // A file system without locks: the new file's name of its own
            // still keeps two copies from writing into one file.
        }
        // The lock is on the file that was opened; another copy may have
        // renamed a new file over the name before the lock was ours.
        struct stat held, named;
        if (::fstat(m_fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && SameFile(held, named)) {
            m_locked = true;
            return true;
        }
        ::close(m_fd);
        m_fd = -1;
        if (attempt == kOpenAttempts)
            throw rtl::EInOutError("Cannot open file " + path + ": it is replaced again and again");
    }
}

std::string LockedFile::ReadAll() const
{
    if (m_fd < 0)
        throw rtl::EInOutError("File not open for reading: " + m_path);
    return rtl::ReadWholeFile(m_fd, m_path);
}

bool LockedFile::Replace(std::string_view bytes)
{
    if (!m_locked)
        RaiseWriteError(m_path, "it is not locked against other copies");
    if (HoldsExactly(m_fd, bytes))
        return false;
    ReplaceWithOther(bytes);
    return true;
}

void LockedFile::ReplaceWithOther(std::string_view bytes)
{
    if (!m_locked)
        RaiseWriteError(m_path, "it is not locked against other copies");
    rtl::FileReplacer replacer(m_path);
    // What is replaced must be the file that was read and locked.
    struct stat held, target;
    if (::fstat(m_fd, &held) != 0 || ::stat(replacer.Target().c_str(), &target) != 0 ||
        !SameFile(held, target))
        RaiseWriteError(m_path, "it is no longer the file that was read");
    replacer.Write(bytes);
    replacer.Commit();
}

void LockedFile::Close()
{
    if (m_fd >= 0)
        ::close(m_fd); // releases the lock with the last descriptor
    m_fd = -1;
    m_locked = false;
}

} // namespace platform
