#include "platform/core/sharedblock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

// Makes folder (mode 0700) unless it is there, and accepts it only when it is
// a real folder of this user that nobody else can enter.
bool EnsurePrivateFolder(const std::string& folder)
{
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st {};
    if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid())
        return false;
    if ((st.st_mode & 0077) != 0 && chmod(folder.c_str(), 0700) != 0)
        return false;
    return true;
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

std::string RuntimeFolder()
{
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    if (xdg != nullptr && xdg[0] == '/') {
        struct stat st {};
        if (stat(xdg, &st) == 0 && S_ISDIR(st.st_mode)) {
            std::string base = xdg;
            while (base.size() > 1 && base.back() == '/') base.pop_back();
            std::string folder = base + "/zentolis";
            return EnsurePrivateFolder(folder) ? folder : std::string();
        }
    }
    std::string folder = "/tmp/zentolis-" + std::to_string(getuid());
    return EnsurePrivateFolder(folder) ? folder : std::string();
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

bool SharedBlock::Create(const std::string& name) { return Attach(name, true); }

bool SharedBlock::Open(const std::string& name) { return Attach(name, false); }

bool SharedBlock::Attach(const std::string& name, bool create)
{
    Close();
    m_existedBefore = false;
    if (name.empty()) return false;
    const std::string folder = RuntimeFolder();
    if (folder.empty()) return false;
    const std::string stem = folder + "/" + SafeFileStem(name);
    const std::string path = stem + ".block";
    const std::string lockPath = stem + ".lock";

    CreateLock serialise(lockPath);
    if (!serialise.Held()) return false;

    int fd = open(path.c_str(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0600);
    if (fd < 0) return false;

    // Nobody else holds the block exactly when its lock can be had exclusively;
    // a file left by a holder that crashed is then simply reused.
    bool heldByOthers = LockRetrying(fd, LOCK_EX | LOCK_NB) != 0;
    if (heldByOthers && errno != EWOULDBLOCK) {
        close(fd);
        return false;
    }
    if (!heldByOthers) {
        if (!create || ftruncate(fd, 0) != 0 || ftruncate(fd, Size) != 0) {
            close(fd);
            return false;
        }
    }
    // Under the create lock nobody can take the block exclusively meanwhile,
    // so turning an exclusive lock into a shared one loses nothing.
    if (LockRetrying(fd, LOCK_SH) != 0) {
        close(fd);
        return false;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || st.st_size < Size) {
        close(fd);
        return false;
    }
    void* view = mmap(nullptr, Size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (view == MAP_FAILED) {
        close(fd);
        return false;
    }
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
