// Helpers shared by the tests: temporary folders, 8-bit files and bytes
// shown readably in failure messages.
#pragma once

#include <sys/resource.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes. Path() ends with "/".
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return m_path; }
    // Full name of a file in the folder.
    std::string File(const std::string& name) const { return m_path + name; }

private:
    std::string m_path;
};

// Makes a FIFO at path and, while the object lives, keeps any open of it
// from waiting: it holds the reading end open and opens and closes the
// writing end again and again, so that code opening the FIFO as a plain file
// reads it as empty (or writes into it) instead of hanging the test.
class FifoReleaser {
public:
    explicit FifoReleaser(const std::string& path);
    ~FifoReleaser();
    FifoReleaser(const FifoReleaser&) = delete;
    FifoReleaser& operator=(const FifoReleaser&) = delete;

private:
    std::string m_path;
    int m_readEnd = -1;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// Sets an environment variable (value nullptr: removes it) while it lives,
// then puts back what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
    std::string m_old;
    bool m_hadOld = false;
};

// A file-size limit of bytes on this process while the object lives, and
// SIGXFSZ ignored: a write beyond it fails part-way, as on a full disk.
// The limit and the signal's handling are put back when it goes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    // False when the limit could not be set.
    bool Active() const { return m_active; }

private:
    rlimit m_old{};
    bool m_active = false;
    void (*m_oldHandler)(int) = nullptr;
};

// Writes bytes to path exactly as given (no line-end translation).
void WriteBytes(const std::string& path, const std::string& bytes);
// Joins lines, each ended by CR LF, as the program writes its text files.
std::string CrLf(const std::vector<std::string>& lines);
// Reads the whole file as bytes; "" when it cannot be read.
std::string ReadBytes(const std::string& path);
// Full name of a fixture file in tests/data.
std::string Fixture(const std::string& name);
// Quotes bytes for a failure message, control and 8-bit bytes as \xHH.
std::string Show(const std::string& bytes);

} // namespace testsupport
