// Replacing a file as a whole, so that it is never seen half-written: the
// new content goes to a temporary file beside it and takes its name only
// once it is complete on disk.
#pragma once

#include <string>
#include <string_view>

namespace rtl {

// Writes the new content of the file at path. The temporary file has a name
// of its own (the file's name, ".new-" and six random characters), created
// exclusively, so that another writer of the same file or anything planted at
// such a name (a symbolic link included) is never written through. When path
// is a symbolic link, the file it leads to is replaced in its own folder and
// the link stays. The new file keeps the replaced file's permission bits, and
// its owner and group where the process may set them; a new file gets 0666
// less the umask.
//
// Every failure raises rtl::EInOutError naming path and the cause, and leaves
// the old file as it was; a FileReplacer destroyed before Commit removes its
// temporary file.
class FileReplacer {
public:
    // Creates the temporary file. Raises EInOutError when the file exists but
    // may not be written (its permissions, or a folder or other non-regular
    // file in its place) or the temporary file cannot be created.
    explicit FileReplacer(const std::string& path);
    ~FileReplacer();
    FileReplacer(const FileReplacer&) = delete;
    FileReplacer& operator=(const FileReplacer&) = delete;

    // Appends bytes as they are.
    void Write(std::string_view bytes);
    // Appends line and a CR LF.
    void WriteLine(std::string_view line);

    // Puts the new content in place: flushed, forced to disk, permissions
    // carried over, renamed over the file, the folder forced to disk.
    void Commit();

    // The file that is replaced: path, or the end of its symbolic links.
    const std::string& Target() const { return m_target; }
    // The temporary file's name while it exists.
    const std::string& TempName() const { return m_temp; }

private:
    void Flush();
    [[noreturn]] void Fail(const std::string& cause);

    std::string m_path;
    std::string m_target;
    std::string m_temp;
    std::string m_buffer;
    int m_fd = -1;
};

} // namespace rtl
