// The INI profile file.

#include "platform/core/inifile.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

using platform::TIniFile;

// Each test gets its own fixture object, so a fresh temporary folder and a path in it at which no
// file exists until the test or the code under test writes one.
class IniFile : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    // Members are initialised in the order they are declared, so dir has to stand before path,
    // which is built from it.
    std::string path = dir.File("test.ini");
};

TEST_F(IniFile, ReadString)
{
    // The file mixes CR LF and LF line ends. The escape \xE9 is cut off by the t that follows,
    // because t is no hexadecimal digit.
    testsupport::WriteBytes(path, "; a comment\r\n"
                                  "[Main]\r\n"
                                  "Key=value\r\n"
                                  "  Spaced  =   padded value  \r\n"
                                  "Empty=\r\n"
                                  "Equals=a=b\r\n"
                                  "Bytes=\xE9t\xE9\r\n"
                                  "[Other]\n"
                                  "Key=other\n");
    TIniFile ini(path);
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    // Section and key names match in either case, and blanks around key and value are dropped. The
    // value starts after the first equals sign, so Equals=a=b gives "a=b". A key with an empty
    // value counts as present and gives "", while a missing key or section gives the default.
    const Case cases[] = {
        {"Main", "Key", "value"},
        {"MAIN", "kEY", "value"},
        {"Main", "Spaced", "padded value"},
        {"Main", "Empty", ""},
        {"Main", "Equals", "a=b"},
        {"Main", "Bytes", "\xE9t\xE9"},
        {"Other", "Key", "other"}, // lines ended by LF alone
        {"Main", "Missing", "<default>"},
        {"Missing", "Key", "<default>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini.ReadString(c.section, c.key, "<default>"), c.value) << c.section << "/" << c.key;
}

TEST_F(IniFile, ReadInteger)
{
    testsupport::WriteBytes(path, "[S]\r\nA=42\r\nB= -7 \r\nC=x\r\nD=\r\nE=$10\r\nF=99999999999\r\nG=4 2\r\n");
    TIniFile ini(path);
    struct Case {
        const char* key;
        int32_t value;
    };
    // The default 5 marks the texts that do not convert: a letter, an empty value, a number beyond
    // 32 bits, a blank between digits, and the absent key H. The blanks around -7 do no harm, and
    // $10 is read as hexadecimal, 16.
    const Case cases[] = {{"A", 42}, {"B", -7}, {"C", 5}, {"D", 5}, {"E", 16}, {"F", 5}, {"G", 5}, {"H", 5}};
    for (const Case& c : cases)
        EXPECT_EQ(ini.ReadInteger("S", c.key, 5), c.value) << c.key;
}

TEST_F(IniFile, MissingFileGivesDefaults)
{
    // Building the object on a path without a file is no error; the reads just fall back to their
    // defaults.
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("S", "K", "d"), "d");
    EXPECT_EQ(ini.ReadInteger("S", "K", 3), 3);
    EXPECT_EQ(ini.FileName(), path);
}

TEST_F(IniFile, WritesReachTheDiskAtOnce)
{
    TIniFile ini(path);
    ini.WriteString("Main", "Lang", "3");
    // The file is read while ini is still alive, with no flush or close before it, so the write
    // must have finished when WriteString returns.
    EXPECT_EQ(testsupport::ReadBytes(path), "[Main]\r\nLang=3\r\n");
    // The names match in either case, and the file keeps the spelling it has: the line stays Lang
    // under [Main] though the call says LANG and main.
    ini.WriteInteger("main", "LANG", -12);
    ini.WriteString("Second", "Text", "a b");
    const std::string twoSections = "[Main]\r\nLang=-12\r\n\r\n[Second]\r\nText=a b\r\n";
    EXPECT_EQ(testsupport::ReadBytes(path), twoSections);
    // Writing again keeps the layout: one blank line between sections.
    ini.WriteString("Second", "Text", "a b");
    EXPECT_EQ(testsupport::ReadBytes(path), twoSections);

    // Another object on the same file sees the writes, and this one sees its.
    TIniFile other(path);
    EXPECT_EQ(other.ReadInteger("MAIN", "lang", 0), -12);
    other.WriteString("Second", "Text", "changed");
    // ini was built before other changed the value, so this read fails if ini answers from a copy
    // taken earlier.
    EXPECT_EQ(ini.ReadString("Second", "Text", ""), "changed");
}

TEST_F(IniFile, WriteKeepsWhatTheFileHolds)
{
    testsupport::WriteBytes(path, "; kept\r\n[A]\r\nX=1\r\nY=2\r\n[B]\r\nZ=3\r\n");
    TIniFile ini(path);
    // The lower-case y must find the line Y=2 and change it, leaving its neighbour X and the next
    // section alone.
    ini.WriteString("A", "y", "20");
    EXPECT_EQ(ini.ReadString("A", "X", ""), "1");
    EXPECT_EQ(ini.ReadString("A", "Y", ""), "20");
    EXPECT_EQ(ini.ReadString("B", "Z", ""), "3");
    EXPECT_NE(testsupport::ReadBytes(path).find("; kept\r\n"), std::string::npos);
}

// The file's names, the temporary files a write leaves behind included.
std::vector<std::string> FolderContents(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives the names in no fixed order, so they are sorted to be compared
    // with a literal list.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(IniFile, LinesItDoesNotReadSurviveAWrite)
{
    // Everything but the one value written comes back byte for byte, the
    // line ends made CR LF.
    const std::string before = "; leading comment\r\n"
                               "\r\n"
                               "[A]\r\n"
                               "X = 1\r\n"
                               "; about Y\r\n"
                               "a line without an equals sign\r\n"
                               "=no key\r\n"
                               "# hash=not special\r\n"
                               "[unclosed section\r\n"
                               "Y=2\r\n"
                               "  \tindented=3\r\n"
                               "\r\n"
                               "; trailing comment\n"
                               "[B]\r"
                               "Z=3";
    // The text holds all the line ends at once: CR LF, a lone LF after the trailing comment, a
    // lone CR after [B], and none after Z=3. A single write turns each of them into CR LF, the
    // last line included.
    testsupport::WriteBytes(path, before);
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("A", "Y", ""), "2"); // an unclosed header starts no section
    EXPECT_EQ(ini.ReadString("A", "indented", ""), "3");
    // Only the semicolon lines are comments here. A hash sign is an ordinary part of a key.
    EXPECT_EQ(ini.ReadString("A", "# hash", ""), "not special");
    EXPECT_EQ(ini.ReadString("A", "a line without an equals sign", "<none>"), "<none>");
    // Only the line of Y is built anew. X = 1 keeps the blanks around its equals sign, and the
    // indented key keeps its blank and tab.
    ini.WriteString("A", "Y", "20");
    EXPECT_EQ(testsupport::ReadBytes(path), "; leading comment\r\n"
                                            "\r\n"
                                            "[A]\r\n"
                                            "X = 1\r\n"
                                            "; about Y\r\n"
                                            "a line without an equals sign\r\n"
                                            "=no key\r\n"
                                            "# hash=not special\r\n"
                                            "[unclosed section\r\n"
                                            "Y=20\r\n"
                                            "  \tindented=3\r\n"
                                            "\r\n"
                                            "; trailing comment\r\n"
                                            "[B]\r\n"
                                            "Z=3\r\n");
    // A new key goes after the section's last key.
    ini.WriteString("a", "New", "4");
    // The new line goes straight after indented=3, before the blank line and the comment that
    // precede [B], so those stay next to the section they stood above.
    EXPECT_NE(testsupport::ReadBytes(path).find("indented=3\r\nNew=4\r\n\r\n; trailing"), std::string::npos);
    ini.WriteString("B", "New", "5");
    EXPECT_NE(testsupport::ReadBytes(path).find("[B]\r\nZ=3\r\nNew=5\r\n"), std::string::npos);
}

TEST_F(IniFile, AWriteOfTheValueStoredAlreadyLeavesTheFileAlone)
{
    // Lone LF ends and the blanks around Lang would not survive a rewrite, so equal bytes
    // afterwards already tell that the lines were not put together again.
    const std::string before = "[Main]\n Lang = 3\nText=a b\n";
    testsupport::WriteBytes(path, before);
    struct stat was;
    ASSERT_EQ(::stat(path.c_str(), &was), 0);
    const auto written = std::filesystem::last_write_time(path);
    TIniFile ini(path);
    ini.WriteString("main", "LANG", "3");
    // The number is compared in the form it would be stored in: 3 becomes "3", which is the value
    // of the line " Lang = 3" once its blanks are dropped.
    ini.WriteInteger("Main", "Lang", 3);
    ini.WriteString("Main", "Text", "a b");
    EXPECT_EQ(testsupport::ReadBytes(path), before);
    struct stat now;
    ASSERT_EQ(::stat(path.c_str(), &now), 0);
    // Equal bytes could also come from a new file renamed over the old one. That would show as
    // another inode number, and a write in place would show in the modification time checked next.
    EXPECT_EQ(now.st_ino, was.st_ino) << "the file was replaced";
    EXPECT_EQ(std::filesystem::last_write_time(path), written);
    // Another value is written, and only its line changes.
    ini.WriteString("Main", "Lang", "4");
    // Now the file is rewritten: the line of Lang loses its blanks, while Text only gets the CR LF
    // end.
    EXPECT_EQ(testsupport::ReadBytes(path), "[Main]\r\nLang=4\r\nText=a b\r\n");
}

TEST_F(IniFile, OfTwoEqualKeysTheFirstCounts)
{
    testsupport::WriteBytes(path, "[S]\r\nKey=first\r\nKEY=second\r\n[s]\r\nkey=third\r\nOnly=later\r\n");
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("S", "key", ""), "first");
    // Only the first section of a name is read, as the Windows profile
    // functions do.
    EXPECT_EQ(ini.ReadString("S", "Only", "<none>"), "<none>");
    // A write must pick the same line as a read, the first Key of the first section. If it changed
    // a later one, the value just written could not be read back.
    ini.WriteString("s", "key", "new");
    EXPECT_EQ(testsupport::ReadBytes(path), "[S]\r\nKey=new\r\nKEY=second\r\n[s]\r\nkey=third\r\nOnly=later\r\n");
    EXPECT_EQ(ini.ReadString("S", "KEY", ""), "new");
}

TEST_F(IniFile, AWriteCutShortLeavesTheFileWhole)
{
    // A file-size limit stands for a full disk: the new text cannot be
    // written whole, and the old file must stay as it was.
    std::string before = "[Main]\r\n";
    // The loop stops at 4030 bytes: 8 for the header, ten lines of 47 and 74 lines of 48. That
    // fits the limit of 4096 set below, but the new line of 207 bytes (Last=, 200 times x, CR LF)
    // brings the text to 4237.
    for (int i = 0; before.size() < 4000; ++i)
        before += "Key" + std::to_string(i) + "=" + std::string(40, 'v') + "\r\n";
    testsupport::WriteBytes(path, before);
    // The limit is set in a child process, so the parent can go on writing files and judge the
    // result.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // The child reports by its exit code alone: 0 for the expected exception, 1 for a write that
    // went through, 2 for a limit that could not be set. It leaves by _exit, which runs no
    // destructors of the fixture and no exit handlers, so the folder is still there for the
    // parent's checks.
    if (pid == 0) {
        const testsupport::FileSizeLimit limit(4096);
        if (!limit.Active())
            _exit(2);
        TIniFile ini(path);
        try {
            ini.WriteString("Main", "Last", std::string(200, 'x'));
        } catch (const platform::EIniFileException&) {
            _exit(0);
        }
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write did not fail";
    EXPECT_EQ(testsupport::ReadBytes(path), before);
    // The failed write must also take its half-written temporary file away.
    EXPECT_EQ(FolderContents(dir.Path()), std::vector<std::string>{"test.ini"});
}

TEST_F(IniFile, AWriteReplacesTheFileAndKeepsItsLinkAndRights)
{
    namespace fs = std::filesystem;
    testsupport::WriteBytes(path, "[S]\r\nK=old\r\n");
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    // The link's target is relative, so it is looked up in the folder that holds the link.
    fs::create_symlink("test.ini", dir.File("link.ini"));
    TIniFile ini(dir.File("link.ini"));
    ini.WriteString("S", "K", "new");
    // Renaming a new file onto the link's own name would turn the link into a regular file and
    // leave test.ini with the old text.
    EXPECT_TRUE(fs::is_symlink(dir.File("link.ini")));
    EXPECT_EQ(testsupport::ReadBytes(path), "[S]\r\nK=new\r\n");
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The mask drops the file type and keeps the rights with the set-user, set-group and sticky
    // bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(FolderContents(dir.Path()), (std::vector<std::string>{"link.ini", "test.ini"}));
}

TEST_F(IniFile, FailedWriteRaisesWithTheFileName)
{
    struct Case {
        const char* name;
        std::string file;
    };
    std::filesystem::create_directory(dir.File("folder.ini"));
    // Neither is read nor written, and neither holds the caller up.
    testsupport::FifoReleaser fifo(dir.File("fifo.ini"));
    std::filesystem::create_symlink("/dev/null", dir.File("device.ini"));
    // The file has no section S, so the reads below give their defaults here too, although this
    // file can be read.
    testsupport::WriteBytes(dir.File("readonly.ini"), "[Other]\r\nK=kept\r\n");
    ASSERT_EQ(chmod(dir.File("readonly.ini").c_str(), 0444), 0);
    const Case cases[] = {
        {"folder missing", dir.File("missing/test.ini")},
        {"a folder in its place", dir.File("folder.ini")},
        {"a FIFO in its place", dir.File("fifo.ini")},
        {"a device in its place", dir.File("device.ini")},
        {"a read-only file", dir.File("readonly.ini")},
    };
    for (const Case& c : cases) {
        // Neither the constructor nor the reads may throw for these paths; only a write reports
        // the trouble.
        TIniFile ini(c.file);
        EXPECT_EQ(ini.ReadString("S", "K", "d"), "d") << c.name;
        EXPECT_EQ(ini.ReadInteger("S", "K", 3), 3) << c.name;
        try {
            ini.WriteString("S", "K", "v");
            // Reached only when the write returned without an error. The failure is not fatal, so
            // the remaining cases still run.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const rtl::EInOutError& e) {
            EXPECT_EQ(e.what(), "Unable to write to " + c.file) << c.name;
        }
        try {
            ini.WriteInteger("S", "K", 1);
            // This write is caught as platform::EIniFileException and the one before as
            // rtl::EInOutError, so handlers for either type have to work.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const platform::EIniFileException& e) {
            EXPECT_EQ(e.what(), "Unable to write to " + c.file) << c.name;
        }
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("folder.ini")));
    EXPECT_TRUE(std::filesystem::is_fifo(dir.File("fifo.ini")));
    EXPECT_EQ(std::filesystem::read_symlink(dir.File("device.ini")), "/dev/null");
    EXPECT_EQ(testsupport::ReadBytes(dir.File("readonly.ini")), "[Other]\r\nK=kept\r\n");
    // The list shows that no temporary file stayed behind and that the folder "missing" was not
    // created on the way.
    EXPECT_EQ(FolderContents(dir.Path()),
              (std::vector<std::string>{"device.ini", "fifo.ini", "folder.ini", "readonly.ini"}));
}

} // namespace
