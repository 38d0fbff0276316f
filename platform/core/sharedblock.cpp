#include "platform/core/sharedblock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <pwd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// Makes folder (mode 0700) unless it is there, and accepts it only when it is
// a real folder (no symbolic link) of this user that nobody else may write
// to. Says why in why otherwise.
bool EnsurePrivateFolder(const std::string& folder, std::string& why)
{
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        why = folder + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (lstat(folder.c_str(), &st) != 0) {
        why = folder + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        why = folder + " is not a folder";
        return false;
    }
    if (st.st_uid != getuid()) {
        why = folder + " belongs to another user";
        return false;
    }
    // Others who could write here may have planted files of theirs.
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        why = folder + " may be written by other users";
        return false;
    }
    if ((st.st_mode & 0077) != 0 && chmod(folder.c_str(), 0700) != 0) {
        why = folder + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

// The value of an environment variable that names a folder by its full
// path, without closing "/"; "" otherwise.
std::string FolderVariable(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/')
        return std::string();
    struct stat st {};
    if (stat(value, &st) != 0 || !S_ISDIR(st.st_mode))
        return std::string();
    std::string folder = value;
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string HomeFolder()
{
    std::string home = FolderVariable("HOME");
    if (home.empty()) {
        if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr)
            home = user->pw_dir;
    }
    return home == "/" ? std::string() : home;
}

int LockRetrying(int fd, int operation)
{
    int rc;
    do {
        rc = flock(fd, operation);
    } while (rc != 0 && errno == EINTR);
    return rc;
}

// Holds the per-name lock file exclusively for its lifetime.
class CreateLock {
public:
    explicit CreateLock(const std::string& path)
    {
        m_fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd >= 0 && LockRetrying(m_fd, LOCK_EX) != 0) {
            close(m_fd);
            m_fd = -1;
        }
    }
    ~CreateLock()
    {
        if (m_fd >= 0) close(m_fd); // closing drops the lock
    }
    CreateLock(const CreateLock&) = delete;
    CreateLock& operator=(const CreateLock&) = delete;
    bool Held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

} // namespace

std::string RuntimeFolder(std::string* why)
{
    // Each place in turn, the next one only when the one before is refused,
    // so that every copy of this user finds the same folder.
    std::string reasons;
    auto accept = [&reasons](const std::string& folder) {
        std::string refused;
        if (EnsurePrivateFolder(folder, refused))
            return true;
        reasons += (reasons.empty() ? "" : "; ") + refused;
        return false;
    };
    const std::string uid = std::to_string(getuid());
    if (const std::string runtime = FolderVariable("XDG_RUNTIME_DIR"); !runtime.empty()) {
        if (accept(runtime + "/zentolis"))
            return runtime + "/zentolis";
    }
    std::string temp = FolderVariable("TMPDIR");
    if (temp.empty() || temp == "/")
        temp = "/tmp";
    if (accept(temp + "/zentolis-" + uid))
        return temp + "/zentolis-" + uid;
    // Another user may have taken that name in the shared folder first; the
    // home folder is out of their reach.
    if (const std::string home = HomeFolder(); !home.empty()) {
        const std::string cache = home + "/.cache";
        if (mkdir(cache.c_str(), 0700) == 0 || errno == EEXIST) {
            if (accept(cache + "/zentolis-" + uid))
                return cache + "/zentolis-" + uid;
        } else {
            reasons += "; " + cache + ": " + std::strerror(errno);
        }
    }
    if (why != nullptr)
        *why = reasons;
    return std::string();
}

std::string SafeFileStem(const std::string& name)
{
    // FNV-1a, 64 bits: short, stable across runs and builds.
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    std::string stem;
    for (unsigned char c : name) {
        if (stem.size() == 40) break;
        bool safe = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '_' || c == '-';
        stem += safe ? static_cast<char>(c) : '_';
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return stem + "-" + hex;
}

bool SharedBlock::Create(const std::string& name, std::string* why) { return Attach(name, true, why); }

bool SharedBlock::Open(const std::string& name, std::string* why) { return Attach(name, false, why); }

bool SharedBlock::Attach(const std::string& name, bool create, std::string* why)
{
    Close();
    m_existedBefore = false;
    std::string reason;
    // Keeps errno of the failed call: close would overwrite it.
    const auto fail = [&](const std::string& what, int fd) {
        reason = what;
        if (fd >= 0) close(fd);
        if (why != nullptr) *why = reason;
        return false;
    };
    if (name.empty()) return fail("the block has no name", -1);
    const std::string folder = RuntimeFolder(&reason);
    if (folder.empty()) return fail("no private folder for the program's run-time files: " + reason, -1);
    const std::string stem = folder + "/" + SafeFileStem(name);
    const std::string path = stem + ".block";
    const std::string lockPath = stem + ".lock";

    CreateLock serialise(lockPath);
    if (!serialise.Held()) return fail("cannot lock " + lockPath + ": " + std::strerror(errno), -1);

    int fd = open(path.c_str(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0600);
    if (fd < 0) return fail("cannot open " + path + ": " + std::strerror(errno), -1);

    // Nobody else holds the block exactly when its lock can be had exclusively;
    // a file left by a holder that crashed is then simply reused.
    bool heldByOthers = LockRetrying(fd, LOCK_EX | LOCK_NB) != 0;
    if (heldByOthers && errno != EWOULDBLOCK) return fail("cannot lock " + path + ": " + std::strerror(errno), fd);
    if (!heldByOthers) {
        if (!create) return fail(path + " is held by nobody", fd);
        if (ftruncate(fd, 0) != 0 || ftruncate(fd, Size) != 0)
            return fail("cannot size " + path + ": " + std::strerror(errno), fd);
    }
    // Under the create lock nobody can take the block exclusively meanwhile,
    // so turning an exclusive lock into a shared one loses nothing.
    if (LockRetrying(fd, LOCK_SH) != 0) return fail("cannot lock " + path + ": " + std::strerror(errno), fd);
    struct stat st {};
    if (fstat(fd, &st) != 0) return fail("cannot read " + path + ": " + std::strerror(errno), fd);
    if (st.st_size < Size) return fail(path + " is shorter than a block", fd);
    void* view = mmap(nullptr, Size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (view == MAP_FAILED) return fail("cannot map " + path + ": " + std::strerror(errno), fd);
    m_fd = fd;
    m_view = static_cast<unsigned char*>(view);
    m_path = path;
    m_lockPath = lockPath;
    m_existedBefore = heldByOthers;
    return true;
}

void SharedBlock::Close()
{
    if (m_view != nullptr) {
        munmap(m_view, Size);
        m_view = nullptr;
    }
    if (m_fd >= 0) {
        // The last holder tidies the folder; the lock file stays, as removing
        // it could let two starts lock different files of the same name.
        CreateLock serialise(m_lockPath);
        if (serialise.Held() && LockRetrying(m_fd, LOCK_EX | LOCK_NB) == 0)
            unlink(m_path.c_str());
        close(m_fd);
        m_fd = -1;
    }
    m_path.clear();
    m_lockPath.clear();
}

int32_t SharedBlock::Read(int offset) const
{
    if (m_view == nullptr) return 0;
    const volatile unsigned char* p = m_view + offset;
    uint32_t v = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                 (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
    return static_cast<int32_t>(v);
}

void SharedBlock::Write(int offset, int32_t value)
{
    if (m_view == nullptr) return;
    volatile unsigned char* p = m_view + offset;
    auto v = static_cast<uint32_t>(value);
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}

} // namespace platform
