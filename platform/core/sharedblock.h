// A small named block of memory that several processes of one user share,
// in place of a named file mapping. It holds two little-endian 32-bit fields,
// Window and Count, and lives exactly as long as some process holds it: when
// the last holder ends, normally or by a crash, the next Create finds a fresh
// block of zeros.
//
// Each block is a file of 8 bytes in the user's runtime folder. Every holder
// keeps a shared lock on it, which the system drops when the holder's process
// ends whatever the way; a process that can take the lock exclusively knows
// that nobody else holds the block. A second lock file per name serialises
// the create and open steps of concurrent starts.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Returns the folder that holds the blocks and the program's other per-user
// run-time files, a folder only this user can own: the first of
// $XDG_RUNTIME_DIR/zentolis (when that variable names a folder), <temp>/
// zentolis-<uid> (<temp> being $TMPDIR or /tmp) and $HOME/.cache/
// zentolis-<uid> that is a real folder of this user which no other user may
// write to. Each is created with mode 0700 when missing, and its mode made
// 0700 when others may read it. Returns "" when all are refused, with the
// reasons in why when given. The path has no closing "/".
std::string RuntimeFolder(std::string* why = nullptr);

// Returns a file-name stem for any name: its first characters made safe
// (letters, digits, ".", "_", "-"; others become "_"), "-" and a 64-bit hash
// of the whole name in hexadecimal. Different names give different stems.
std::string SafeFileStem(const std::string& name);

class SharedBlock {
public:
    static constexpr int Size = 8;

    SharedBlock() = default;
    ~SharedBlock() { Close(); }
    SharedBlock(const SharedBlock&) = delete;
    SharedBlock& operator=(const SharedBlock&) = delete;

    // Creates the block called name, or opens it when another holder has it,
    // and maps it. ExistedBefore() then tells which happened; a block that did
    // not exist before reads as zeros. Returns false, holding nothing, when
    // the name is empty or the runtime folder or the block's files cannot be
    // made or mapped, saying why in why when given. An open block is closed
    // first.
    bool Create(const std::string& name, std::string* why = nullptr);

    // Opens the block called name when some process holds it, and maps it.
    // Returns false, holding nothing, when nobody holds such a block or it
    // cannot be opened or mapped, saying why in why when given.
    bool Open(const std::string& name, std::string* why = nullptr);

    // True after a Create that found the block held by another holder.
    bool ExistedBefore() const { return m_existedBefore; }
    // True while this object holds a block.
    bool IsOpen() const { return m_view != nullptr; }

    // The two fields; reads give 0 and writes do nothing while no block is
    // held. Processes read and write them without a lock.
    int32_t Window() const { return Read(0); }
    void SetWindow(int32_t value) { Write(0, value); }
    int32_t Count() const { return Read(4); }
    void SetCount(int32_t value) { Write(4, value); }

    // Unmaps the block and lets go of it; the last holder's Close removes its
    // file. Does nothing when no block is held.
    void Close();

private:
    bool Attach(const std::string& name, bool create, std::string* why);
    int32_t Read(int offset) const;
    void Write(int offset, int32_t value);

    int m_fd = -1;
    unsigned char* m_view = nullptr;
    std::string m_path;
    std::string m_lockPath;
    bool m_existedBefore = false;
};

} // namespace platform
