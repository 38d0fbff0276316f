#include "platform/core/replacefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/core/rtl.h"

namespace rtl {

namespace {

constexpr size_t kBufferSize = 1 << 16;

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

mode_t CurrentUmask()
{
    // The only way to learn it is to set it; set straight back.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

} // namespace

FileReplacer::FileReplacer(const std::string& path) : m_path(path), m_target(path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved) == nullptr)
            Fail(std::string("cannot follow its symbolic link: ") + std::strerror(errno));
        m_target = resolved;
    }
    if (::stat(m_target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            Fail("it is not a regular file");
        // Renaming over a file needs no right to write it, so a file the
        // user made read-only would be replaced all the same; it is refused,
        // as writing it in place would be.
        if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(m_target.c_str(), W_OK) != 0)
            Fail("the file is read-only");
    } else if (errno != ENOENT) {
        Fail(std::strerror(errno));
    }

    std::string name = m_target + ".new-XXXXXX";
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        Fail(std::strerror(errno));
    m_fd = fd;
    m_temp = name;
    m_buffer.reserve(kBufferSize);
}

FileReplacer::~FileReplacer()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_temp.empty())
        ::unlink(m_temp.c_str());
}

void FileReplacer::Write(std::string_view bytes)
{
    if (m_fd < 0)
        Fail("the file is not open for writing");
    m_buffer.append(bytes);
    if (m_buffer.size() >= kBufferSize)
        Flush();
}

void FileReplacer::WriteLine(std::string_view line)
{
    Write(line);
    Write("\r\n");
}

void FileReplacer::Flush()
{
    size_t done = 0;
    while (done < m_buffer.size()) {
        const ssize_t n = ::write(m_fd, m_buffer.data() + done, m_buffer.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            Fail(n < 0 ? std::strerror(errno) : "nothing could be written");
        done += static_cast<size_t>(n);
    }
    m_buffer.clear();
}

void FileReplacer::Commit()
{
    if (m_fd < 0)
        Fail("the file is not open for writing");
    Flush();
    struct stat old {};
    if (::stat(m_target.c_str(), &old) == 0) {
        // Only a privileged process may give a file away; others keep their
        // own ownership, as a file written in place would not. The owner
        // goes first: a change of owner clears the set-user and set-group
        // bits, which the mode then puts back.
        struct stat mine {};
        if (::fstat(m_fd, &mine) == 0 && (mine.st_uid != old.st_uid || mine.st_gid != old.st_gid))
            (void)::fchown(m_fd, old.st_uid, old.st_gid);
        if (::fchmod(m_fd, old.st_mode & 07777) != 0)
            Fail(std::strerror(errno));
    } else if (::fchmod(m_fd, 0666 & ~CurrentUmask()) != 0) {
        Fail(std::strerror(errno));
    }
    if (::fsync(m_fd) != 0)
        Fail(std::strerror(errno));
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        Fail(std::strerror(errno));
    if (::rename(m_temp.c_str(), m_target.c_str()) != 0)
        Fail(std::strerror(errno));
    m_temp.clear();
    // The rename itself reaches the disk with the folder.
    const int folder = ::open(FolderOf(m_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

void FileReplacer::Fail(const std::string& cause)
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temp.empty()) {
        ::unlink(m_temp.c_str());
        m_temp.clear();
    }
    m_buffer.clear();
    throw EInOutError("Cannot write file " + m_path + ": " + cause);
}

} // namespace rtl
