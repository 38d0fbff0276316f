// A file that is read and later replaced as a whole, held open under an
// exclusive lock from before the read until the replacement is done, so that
// two copies of the program working on one file at once never replace it
// together and never replace what the other has just written.
//
// The lock is an flock(2) lock on the file itself; every copy takes it
// without waiting. A copy that finds it taken still reads the file, which is
// always whole (it is only ever replaced by renaming a finished file over
// it), but may not replace it.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class LockedFile {
public:
    LockedFile() = default;
    ~LockedFile() { Close(); }
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

    // Opens the regular file at path (a symbolic link is followed) as
    // rtl::OpenRegularFile does, closing what was open before, and tries the
    // lock without waiting. Returns true with the lock held, or false when
    // another holder has it; the file is open either way. A name that was
    // given to a new file between the open and the lock is opened afresh.
    // Raises rtl::EInOutError naming path when it cannot be opened.
    bool Open(const std::string& path);
    bool IsOpen() const { return m_fd >= 0; }
    bool Locked() const { return m_locked; }
    const std::string& Path() const { return m_path; }

    // Returns the whole content of the open file. Raises rtl::EInOutError
    // naming the file when it cannot be read.
    std::string ReadAll() const;

    // Makes bytes the content of the file, the lock being held: returns
    // false, writing nothing, when the file holds exactly these bytes, and
    // true once they have replaced it through rtl::FileReplacer (a new file
    // of a name of its own renamed over the old one; a link stays a link and
    // the file it leads to is replaced, keeping its permission bits and, as
    // far as this process may set them, its owner and group). The file stays
    // open and locked as it was, with the old content.
    //
    // Raises rtl::EInOutError, "Cannot write file <path>: <cause>", when the
    // lock is not held, the file is read-only, it is no longer the file at
    // its name, or any step fails; the old file then stays as it was and no
    // new file is left behind.
    bool Replace(std::string_view bytes);
    // As Replace, for a caller that knows bytes differ from what the file
    // holds (it keeps what it read under the lock): the file is not read
    // again to compare.
    void ReplaceWithOther(std::string_view bytes);

    // Releases the lock and closes the file. Nothing happens when none is open.
    void Close();

private:
    std::string m_path;
    int m_fd = -1;
    bool m_locked = false;
};

} // namespace platform
