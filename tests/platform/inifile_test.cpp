// The INI profile file.

#include "platform/core/inifile.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using platform::TIniFile;

class IniFile : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    std::string path = dir.File("test.ini");
};

TEST_F(IniFile, ReadString)
{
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
    const Case cases[] = {{"A", 42}, {"B", -7}, {"C", 5}, {"D", 5}, {"E", 16}, {"F", 5}, {"G", 5}, {"H", 5}};
    for (const Case& c : cases)
        EXPECT_EQ(ini.ReadInteger("S", c.key, 5), c.value) << c.key;
}

TEST_F(IniFile, MissingFileGivesDefaults)
{
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("S", "K", "d"), "d");
    EXPECT_EQ(ini.ReadInteger("S", "K", 3), 3);
    EXPECT_EQ(ini.FileName(), path);
}

TEST_F(IniFile, WritesReachTheDiskAtOnce)
{
    TIniFile ini(path);
    ini.WriteString("Main", "Lang", "3");
    EXPECT_EQ(testsupport::ReadBytes(path), "[Main]\r\nLang=3\r\n");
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
    EXPECT_EQ(ini.ReadString("Second", "Text", ""), "changed");
}

TEST_F(IniFile, WriteKeepsWhatTheFileHolds)
{
    testsupport::WriteBytes(path, "; kept\r\n[A]\r\nX=1\r\nY=2\r\n[B]\r\nZ=3\r\n");
    TIniFile ini(path);
    ini.WriteString("A", "y", "20");
    EXPECT_EQ(ini.ReadString("A", "X", ""), "1");
    EXPECT_EQ(ini.ReadString("A", "Y", ""), "20");
    EXPECT_EQ(ini.ReadString("B", "Z", ""), "3");
    EXPECT_NE(testsupport::ReadBytes(path).find("; kept\r\n"), std::string::npos);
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
    const Case cases[] = {
        {"folder missing", dir.File("missing/test.ini")},
        {"a folder in its place", dir.File("folder.ini")},
        {"a FIFO in its place", dir.File("fifo.ini")},
        {"a device in its place", dir.File("device.ini")},
    };
    for (const Case& c : cases) {
        TIniFile ini(c.file);
        EXPECT_EQ(ini.ReadString("S", "K", "d"), "d") << c.name;
        EXPECT_EQ(ini.ReadInteger("S", "K", 3), 3) << c.name;
        try {
            ini.WriteString("S", "K", "v");
            ADD_FAILURE() << c.name << ": no error";
        } catch (const rtl::EInOutError& e) {
            EXPECT_EQ(e.what(), "Unable to write to " + c.file) << c.name;
        }
        try {
            ini.WriteInteger("S", "K", 1);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const platform::EIniFileException& e) {
            EXPECT_EQ(e.what(), "Unable to write to " + c.file) << c.name;
        }
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("folder.ini")));
    EXPECT_TRUE(std::filesystem::is_fifo(dir.File("fifo.ini")));
    EXPECT_EQ(std::filesystem::read_symlink(dir.File("device.ini")), "/dev/null");
}

} // namespace
