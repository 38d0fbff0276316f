// Replacing a file as a whole through a temporary file beside it.

#include "platform/core/replacefile.h"
#include "platform/core/rtl.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

using rtl::FileReplacer;

// Counts the entries directly in the folder, links and subfolders included. As the temporary file
// lies beside its target, one left behind raises the count.
int FilesIn(const std::string& folder)
{
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        (void)entry;
        ++n;
    }
    return n;
}

TEST(FileReplacer, NewContentAppearsOnlyAtCommit)
{
    testsupport::TempDir dir;
    const std::string path = dir.File("file.txt");
    testsupport::WriteBytes(path, "old");
    std::string big;
    // With at least 300000 bytes written before the commit, the old file is checked after a good
    // deal of output, not just a few bytes.
    for (int i = 0; big.size() < 300000; ++i)
        big += "line " + std::to_string(i);
    {
        FileReplacer file(path);
        EXPECT_EQ(file.Target(), path);
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(file.TempName().rfind(path + ".new-", 0), 0u) << file.TempName();
        file.Write(big);
        file.WriteLine("end");
        EXPECT_EQ(testsupport::ReadBytes(path), "old");
        // The two files are the untouched target and the temporary one.
        EXPECT_EQ(FilesIn(dir.Path()), 2);
        file.Commit();
        // After the commit there is no temporary file left to name.
        EXPECT_EQ(file.TempName(), "");
    }
    // Write adds nothing to its text, WriteLine adds CR LF.
    EXPECT_EQ(testsupport::ReadBytes(path), big + "end\r\n");
    EXPECT_EQ(FilesIn(dir.Path()), 1);
}

TEST(FileReplacer, GivenUpItLeavesTheOldFileAndNoTemporaryFile)
{
    testsupport::TempDir dir;
    const std::string path = dir.File("file.txt");
    testsupport::WriteBytes(path, "old");
    {
        // Without a Commit, the destructor at the end of the block has to remove the temporary
        // file, so the checks come after it.
        FileReplacer file(path);
        file.Write("new");
    }
    EXPECT_EQ(testsupport::ReadBytes(path), "old");
    EXPECT_EQ(FilesIn(dir.Path()), 1);
}

TEST(FileReplacer, ANewFileGetsTheUsualRightsAndALinkItsTarget)
{
    namespace fs = std::filesystem;
    testsupport::TempDir dir;
    fs::create_directory(dir.File("real"));
    fs::create_symlink("real/file.txt", dir.File("link.txt"));
    testsupport::WriteBytes(dir.File("real/file.txt"), "old");

    // The usual rights 0666 without the mask's bits 027 give the 0640 expected below. The mask
    // belongs to the whole process, so it is put back before any assertion can leave the test.
    const mode_t mask = umask(027);
    {
        FileReplacer fresh(dir.File("fresh.txt"));
        fresh.Write("x");
        fresh.Commit();
    }
    umask(mask);
    struct stat st {};
    ASSERT_EQ(stat(dir.File("fresh.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    FileReplacer linked(dir.File("link.txt"));
    // The expected path is made canonical too, as the temporary folder's own path may lead through
    // links.
    EXPECT_EQ(linked.Target(), fs::canonical(dir.File("real/file.txt")).string());
    // The temporary file has to lie beside the real file, not beside the link: a rename works only
    // within one file system.
    EXPECT_EQ(fs::path(linked.TempName()).parent_path(), fs::canonical(dir.File("real")));
    linked.Write("new");
    linked.Commit();
    EXPECT_TRUE(fs::is_symlink(dir.File("link.txt")));
    EXPECT_EQ(testsupport::ReadBytes(dir.File("real/file.txt")), "new");
}

TEST(FileReplacer, AnotherOwnersFileKeepsOwnerAndEveryModeBit)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser gives a file to another user";
    testsupport::TempDir dir;
    const std::string path = dir.File("file");
    testsupport::WriteBytes(path, "old");
    // Set-user and set-group bits on an executable file are the ones a change
    // of owner clears.
    struct Case {
        mode_t mode;
    } cases[] = {{06755}, {02750}, {04700}, {01644}};
    for (const Case& c : cases) {
        // The owner is set before the mode, since a change of owner can clear the set-user and
        // set-group bits. Both are set anew in each round, as the round before replaced the file.
        ASSERT_EQ(::chown(path.c_str(), 4321, 4322), 0);
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        FileReplacer file(path);
        file.Write("new");
        file.Commit();
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        // The mask 07777 takes in the set-user, set-group and sticky bits, which 0777 would hide.
        EXPECT_EQ(st.st_mode & 07777, c.mode) << std::oct << c.mode;
        EXPECT_EQ(st.st_uid, 4321u) << std::oct << c.mode;
        EXPECT_EQ(st.st_gid, 4322u) << std::oct << c.mode;
    }
}

TEST(FileReplacer, RefusesWhatItMayNotReplace)
{
    namespace fs = std::filesystem;
    testsupport::TempDir dir;
    fs::create_directory(dir.File("folder"));
    testsupport::WriteBytes(dir.File("readonly"), "kept");
    ASSERT_EQ(chmod(dir.File("readonly").c_str(), 0444), 0);
    fs::create_symlink("nowhere", dir.File("dangling"));
    struct Case {
        const char* name;
        std::string path;
        const char* cause;
    } cases[] = {
        {"a folder", dir.File("folder"), "it is not a regular file"},
        {"a read-only file", dir.File("readonly"), "the file is read-only"},
        {"a missing folder", dir.File("missing/file"), "No such file or directory"},
        {"a dangling link", dir.File("dangling"), "cannot follow its symbolic link"},
    };
    for (const Case& c : cases) {
        try {
            // The constructor and Commit stand in one try block, so either may be the one that
            // refuses.
            FileReplacer file(c.path);
            file.Commit();
            ADD_FAILURE() << c.name << ": no error";
        } catch (const rtl::EInOutError& e) {
            const std::string message = e.what();
            // The message names the path as the caller gave it, followed by the cause.
            EXPECT_EQ(message.rfind("Cannot write file " + c.path + ": ", 0), 0u) << c.name << ": " << message;
            EXPECT_NE(message.find(c.cause), std::string::npos) << c.name << ": " << message;
        }
    }
    EXPECT_EQ(testsupport::ReadBytes(dir.File("readonly")), "kept");
    // The three entries are the folder, the read-only file and the dangling link: no temporary
    // file, and no new file at the link's target.
    EXPECT_EQ(FilesIn(dir.Path()), 3);
}

} // namespace
