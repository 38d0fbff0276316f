// A file held locked from its read to its replacement.

#include "platform/core/lockedfile.h"
#include "platform/core/rtl.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace {

using platform::LockedFile;

ino_t Inode(const std::string& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_ino;
}

TEST(LockedFile, OneHolderAtATime)
{
    testsupport::TempDir dir;
    const std::string path = dir.File("data");
    testsupport::WriteBytes(path, "old\r\n");
    LockedFile first, second;
    EXPECT_TRUE(first.Open(path));
    EXPECT_TRUE(first.Locked());
    // The second holder still reads the file, but may not replace it.
    EXPECT_FALSE(second.Open(path));
    EXPECT_TRUE(second.IsOpen());
    EXPECT_FALSE(second.Locked());
    EXPECT_EQ(second.ReadAll(), "old\r\n");
    EXPECT_THROW(second.Replace("new\r\n"), rtl::EInOutError);
    EXPECT_EQ(testsupport::ReadBytes(path), "old\r\n");

    first.Close();
    EXPECT_FALSE(first.IsOpen());
    EXPECT_TRUE(second.Open(path));
}

TEST(LockedFile, ReplaceWritesOnlyWhatDiffers)
{
    testsupport::TempDir dir;
    const std::string path = dir.File("data");
    testsupport::WriteBytes(path, "same\r\n");
    ::chmod(path.c_str(), 0640);
    const ino_t was = Inode(path);
    {
        LockedFile file;
        ASSERT_TRUE(file.Open(path));
        EXPECT_FALSE(file.Replace("same\r\n"));
        EXPECT_EQ(Inode(path), was);
        EXPECT_TRUE(file.Replace("other\r\n"));
        // The held file is the one that was read; its name now belongs to
        // the new one.
        EXPECT_EQ(file.ReadAll(), "same\r\n");
        EXPECT_THROW(file.Replace("third\r\n"), rtl::EInOutError);
    }
    EXPECT_NE(Inode(path), was);
    EXPECT_EQ(testsupport::ReadBytes(path), "other\r\n");
    struct stat st {};
    ::stat(path.c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()),
              1);

    // A shorter and a longer text than the file's are no match either.
    for (const std::string bytes : {"other\r", "other\r\n\r\n", ""}) {
        LockedFile file;
        ASSERT_TRUE(file.Open(path));
        EXPECT_TRUE(file.Replace(bytes)) << testsupport::Show(bytes);
        EXPECT_EQ(testsupport::ReadBytes(path), bytes);
    }
}

TEST(LockedFile, OnlyRegularFiles)
{
    testsupport::TempDir dir;
    LockedFile file;
    EXPECT_THROW(file.Open(dir.File("missing")), rtl::EInOutError);
    EXPECT_THROW(file.Open(dir.Path()), rtl::EInOutError);
    testsupport::FifoReleaser fifo(dir.File("fifo"));
    EXPECT_THROW(file.Open(dir.File("fifo")), rtl::EInOutError);
    EXPECT_FALSE(file.IsOpen());
}

} // namespace
