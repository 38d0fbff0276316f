/*
 * Most of the helpers here are guards: the constructor changes something outside the object, such
 * as a folder, a FIFO, an environment variable or a process limit, and the destructor undoes it,
 * so a test that returns early still cleans up. The free functions write, read, build and print
 * byte strings without changing line ends.
 */
#include "tests/support/testsupport.h"

#include "platform/core/rtl.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

TempDir::TempDir()
{
    std::string templ = (std::filesystem::temp_directory_path() / "zentotest.XXXXXX").string();
    // mkdtemp replaces the six X in place, so it needs the string's writable buffer; templ holds
    // the real folder name only after this call.
    if (!::mkdtemp(templ.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = templ + "/";
}

TempDir::~TempDir()
{
    std::error_code ec;
    // A test may have made the folder read-only; give the rights back first.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    // The error_code overload reports through ec instead of throwing, which a destructor must not
    // do.
    std::filesystem::remove_all(m_path, ec);
}

FifoReleaser::FifoReleaser(const std::string& path) : m_path(path)
{
    if (::mkfifo(path.c_str(), 0644) != 0)
        throw std::runtime_error("mkfifo failed for " + path);
    m_readEnd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    m_thread = std::thread([this] {
        while (!m_stop) {
            // Without O_NONBLOCK this open could wait for a reader and the thread would never see
            // m_stop.
            const int fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
}

FifoReleaser::~FifoReleaser()
{
    // Must come before the join, which otherwise waits for a loop that never ends.
    m_stop = true;
    m_thread.join();
    if (m_readEnd >= 0)
        ::close(m_readEnd);
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : m_name(name)
{
    if (const char* old = std::getenv(name)) {
        m_hadOld = true;
        // Copied, since the setenv or unsetenv below may invalidate the pointer from getenv.
        m_old = old;
    }
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

ScopedEnv::~ScopedEnv()
{
    if (m_hadOld)
        setenv(m_name.c_str(), m_old.c_str(), 1);
    else
        unsetenv(m_name.c_str());
}

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    if (::getrlimit(RLIMIT_FSIZE, &m_old) != 0)
        return;
    rlimit small = m_old;
    // Only the soft limit is lowered; with the hard limit unchanged, the destructor may raise it
    // again without privileges.
    small.rlim_cur = bytes;
    m_active = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    if (m_active)
        ::setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_oldHandler);
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

std::string CrLf(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

std::string ReadBytes(const std::string& path)
{
    try {
        return rtl::ReadWholeFile(path);
    } catch (const rtl::EInOutError&) {
        return std::string(); // a missing file reads as empty
    }
}

std::string Fixture(const std::string& name)
{
    return std::string(ZENTO_TEST_DATA_DIR) + "/" + name;
}

std::string Show(const std::string& bytes)
{
    std::string out = "'";
    // Unsigned, so that byte 0xEA prints as \xEA and not as a sign-extended value.
    for (unsigned char c : bytes) {
        if (c < 0x20 || c >= 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "'";
}

} // namespace testsupport
