// Window positions in the INI file.

#include "engine/common.h"
#include "platform/core/inifile.h"
#include "platform/core/rtl.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace common;

// Gives each test its own folder and points the global edition name, file name and IniFile at it.
// Tests may replace or drop IniFile, since SetUp builds it anew.
class WinPos : public ::testing::Test {
protected:
    // As a member it lives until after TearDown, so IniFile is released while the folder object
    // still exists.
    testsupport::TempDir dir;
    void SetUp() override
    {
        // This name becomes the section heading in the file, as WriteAndReadBack shows.
        EditionName = "Zentolisthpo";
        IniFileName = dir.File("Zentolisthpo.ini");
        IniFile = std::make_unique<platform::TIniFile>(IniFileName);
    }
    void TearDown() override
    {
        IniFile.reset();
        IniFileName.clear();
        EditionName.clear();
    }
    // Spells the section in other capitals than EditionName, so every read through it also checks
    // that case is ignored. The file is replaced after IniFile was built, so the loops work only
    // if a read sees the current contents.
    void Store(const std::string& value) const
    {
        testsupport::WriteBytes(IniFileName, "[zentolisTHPO]\r\nListMenu=" + value + "\r\n");
    }
};

struct Expect {
    int32_t left, top, width, height;
};

TEST_F(WinPos, ReadStoredTexts)
{
    struct Case {
        const char* stored;
        Expect pos;
    };
    // Missing, empty and blank parts become 0, and blanks before a number are accepted. A text of
    // a single character counts as nothing stored: "7" gives four zeros, while "12" gives Left 12.
    const Case cases[] = {
        {"120,80,857,575", {120, 80, 857, 575}},
        {"100,200", {100, 200, 0, 0}},
        {"100,,300,400", {100, 0, 300, 400}},
        {"1,2,3,4,5", {1, 2, 3, 4}},
        {"1,2,3,4,x", {1, 2, 3, 4}}, // after the fourth "," nothing is read
        {"-8,-8,857,575", {-8, -8, 857, 575}},
        {"0,0,857,575", {0, 0, 857, 575}},
        {"7", {0, 0, 0, 0}},
        {"", {0, 0, 0, 0}},
        {"1, 2, 3, 4", {1, 2, 3, 4}},
        {"12", {12, 0, 0, 0}},
        {",,,", {0, 0, 0, 0}},
        {"   ,5", {0, 5, 0, 0}},
    };
    for (const Case& c : cases) {
        Store(c.stored);
        TWinPos pos;
        // The nines show that absent parts are really cleared: for "100,200" Width and Height must
        // turn from 9 to 0.
        SetWinPos(pos, 9, 9, 9, 9);
        ReadWinPos("ListMenu", pos);
        EXPECT_EQ(pos.Left, c.pos.left) << c.stored;
        EXPECT_EQ(pos.Top, c.pos.top) << c.stored;
        EXPECT_EQ(pos.Width, c.pos.width) << c.stored;
        EXPECT_EQ(pos.Height, c.pos.height) << c.stored;
    }
}

TEST_F(WinPos, InvalidPartRaisesAndKeepsWhatCameBefore)
{
    struct Case {
        const char* stored;
        const char* part;
        Expect pos;
    };
    // Parts are converted and stored from left to right, so "5,b,3,4" leaves 5 in Left and never
    // gets to the 3. 9999999999 does not fit 32 bits.
    const Case cases[] = {
        {"a,2,3,4", "a", {0, 0, 0, 0}},
        {"5,b,3,4", "b", {5, 0, 0, 0}},
        {"1 ,2,3,4", "1 ", {0, 0, 0, 0}}, // a space before the ","
        {"1,2,3,9999999999", "9999999999", {1, 2, 3, 0}},
    };
    for (const Case& c : cases) {
        Store(c.stored);
        // Declared outside the try block so that the values left behind by the exception can be
        // checked after it.
        TWinPos pos;
        try {
            ReadWinPos("ListMenu", pos);
            ADD_FAILURE() << c.stored << ": no error";
        } catch (const rtl::EConvertError& e) {
            EXPECT_EQ(e.what(), "'" + std::string(c.part) + "' is not a valid integer value") << c.stored;
        }
        EXPECT_EQ(pos.Left, c.pos.left) << c.stored;
        EXPECT_EQ(pos.Top, c.pos.top) << c.stored;
        EXPECT_EQ(pos.Width, c.pos.width) << c.stored;
        EXPECT_EQ(pos.Height, c.pos.height) << c.stored;
    }
}

TEST_F(WinPos, NothingStored)
{
    TWinPos pos;
    // Values other than zero, so that a read which leaves pos untouched gives the sum 10 and
    // fails.
    SetWinPos(pos, 1, 2, 3, 4);
    ReadWinPos("ListMenu", pos); // no file at all
    EXPECT_EQ(pos.Left + pos.Top + pos.Width + pos.Height, 0);

    // A file that cannot be read counts as an empty text.
    IniFile = std::make_unique<platform::TIniFile>(dir.Path());
    SetWinPos(pos, 1, 2, 3, 4);
    ReadWinPos("ListMenu", pos);
    EXPECT_EQ(pos.Left + pos.Top + pos.Width + pos.Height, 0);

    // Reading without an IniFile object must clear the position quietly; writing without one
    // raises an error, as FailedWriteNamesTheFile checks.
    IniFile.reset();
    SetWinPos(pos, 1, 2, 3, 4);
    ReadWinPos("ListMenu", pos);
    EXPECT_EQ(pos.Left + pos.Top + pos.Width + pos.Height, 0);
}

TEST_F(WinPos, WriteAndReadBack)
{
    TWinPos pos;
    SetWinPos(pos, -8, -8, 857, 575);
    WriteWinPos("ListMenu", pos);
    // Compares the raw bytes, which fixes the section spelling, the order of the four numbers and
    // the CR LF line ends.
    EXPECT_EQ(testsupport::ReadBytes(IniFileName), "[Zentolisthpo]\r\nListMenu=-8,-8,857,575\r\n");
    TWinPos back;
    // The key is asked for in small letters on purpose, as key names match without regard to case.
    ReadWinPos("listmenu", back);
    EXPECT_EQ(back.Left, -8);
    EXPECT_EQ(back.Top, -8);
    EXPECT_EQ(back.Width, 857);
    EXPECT_EQ(back.Height, 575);
}

TEST_F(WinPos, FailedWriteNamesTheFile)
{
    // The parent folders do not exist, so the file cannot be created.
    IniFileName = dir.File("missing/folder/Zentolisthpo.ini");
    IniFile = std::make_unique<platform::TIniFile>(IniFileName);
    TWinPos pos;
    try {
        WriteWinPos("ListMenu", pos);
        ADD_FAILURE() << "no error";
    } catch (const rtl::EInOutError& e) {
        EXPECT_EQ(e.what(), "Unable to write to " + IniFileName);
    }
    IniFile.reset();
    EXPECT_THROW(WriteWinPos("ListMenu", pos), rtl::EInOutError);
}

// Needs no fixture, because everything BoundedWinPos works on is passed in.
TEST(BoundedWinPos, AppliesAStoredPositionOnlyWithinBounds)
{
    constexpr int32_t kMax = 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int, and the minus sign applies
    // only after the literal has its type.
    constexpr int32_t kMin = -2147483647 - 1;
    const Bounds design{247, 127, 273, 311};
    // Two screens side by side, the second smaller.
    const std::vector<Bounds> screens{{0, 0, 1920, 1080}, {1920, 0, 1024, 768}};
    // A window must overlap a screen by at least one pixel: at Left -273 and width 273 the right
    // edge is 0 and it is refused, at -272 it is taken. It must also fit the size of its screen,
    // so 1100 is too wide at Left 2000, where the screen has 1024. With kMax for both Left and
    // Width a 32-bit sum would wrap to -2.
    struct Case {
        const char* name;
        TWinPos stored;
        bool taken;
        Bounds result;
    } cases[] = {
        {"nothing stored", {0, 0, 0, 0}, true, design},
        {"all four", {100, 50, 400, 500}, true, {100, 50, 400, 500}},
        {"place only", {-8, -8, 0, 0}, true, {-8, -8, 273, 311}},
        {"size only", {0, 0, 300, 400}, true, {247, 127, 300, 400}},
        {"the design size itself", {10, 10, 273, 311}, true, {10, 10, 273, 311}},
        {"as large as the screen", {0, 0, 1920, 1080}, true, {247, 127, 1920, 1080}},
        {"partly off the left edge", {-200, 10, 0, 0}, true, {-200, 10, 273, 311}},
        {"on the second screen", {2000, 100, 1000, 700}, true, {2000, 100, 1000, 700}},
        {"negative size", {0, 0, -5, -5}, false, design},
        {"below the design width", {0, 0, 272, 311}, false, design},
        {"below the design height", {1, 1, 1, 1}, false, design},
        {"wider than any screen", {0, 0, 1921, 400}, false, design},
        {"too large for the second screen", {2000, 100, 1100, 700}, false, design},
        {"right of every screen", {2944, 0, 0, 0}, false, design},
        {"below every screen", {10, 1080, 0, 0}, false, design},
        {"just touching the left edge", {-273, 10, 0, 0}, false, design},
        {"one pixel on the screen", {-272, 10, 0, 0}, true, {-272, 10, 273, 311}},
        {"largest values", {kMax, kMax, kMax, kMax}, false, design},
        {"smallest values", {kMin, kMin, kMin, kMin}, false, design},
        {"far left, large size", {kMin, 0, kMax, 400}, false, design},
    };
    for (const Case& c : cases) {
        // Filled with other numbers so that a refusal must be seen to write the design bounds into
        // it.
        Bounds result{1, 2, 3, 4};
        const bool taken = BoundedWinPos({c.stored.Left, c.stored.Top, c.stored.Width, c.stored.Height}, design,
                                         screens, result);
        EXPECT_EQ(taken, c.taken) << c.name;
        EXPECT_EQ(result, c.result) << c.name << ": " << result.left << "," << result.top << "," << result.width
                                    << "," << result.height;
    }
    Bounds result;
    // The position itself is harmless; with an empty screen list there is nothing it could
    // overlap, so it is refused.
    EXPECT_FALSE(BoundedWinPos({10, 10, 0, 0}, design, {}, result)) << "no screen at all";
    EXPECT_EQ(result, design);
}

} // namespace
