// The quick index: sampling, the cyclic overwrite of plane 10, the end
// fix-up and the start of a scan.

#include "tests/engine/loadenv.h"

namespace {

using namespace common;

// The word of record i: four letters counting up from "aaaa", so that the
// records of a language ascend.
std::string WordOf(int32_t i)
{
    std::string word(4, 'a');
    for (int k = 3, v = i - 1; k >= 0; --k, v /= 26)
        word[k] = static_cast<char>('a' + v % 26);
    return word;
}

class QuickIndex : public loadenv::LoadTest {
protected:
    void Build(int32_t n)
    {
        DataLine[1].Clear();
        for (int32_t i = 1; i <= n; ++i)
            DataLine[1].Append(loadenv::En(WordOf(i), "x"));
        RecCount[1] = n;
        BuildQuickIndex(1);
    }
    // The cell whose 1-based number in cell order is k.
    static int32_t PosAt(int k)
    {
        --k;
        return IndexPos[1][k / 100 + 1][k / 10 % 10 + 1][k % 10 + 1];
    }
};

TEST_F(QuickIndex, NoRecords)
{
    Build(0);
    for (int k = 1; k <= 1000; ++k)
        ASSERT_EQ(PosAt(k), 0) << "cell " << k;
    EXPECT_TRUE(IndexKey[1][10][10][10].empty());
    EXPECT_EQ(FindIndexStart(1, "house"), 1);
}

TEST_F(QuickIndex, FiveHundredRecords)
{
    Build(500);
    EXPECT_EQ(PosAt(1), 0);
    for (int k = 2; k <= 501; ++k)
        ASSERT_EQ(PosAt(k), k - 1) << "cell " << k;
    EXPECT_EQ(IndexPos[1][6][1][1], 500);
    EXPECT_EQ(IndexPos[1][10][1][1], 0);
    EXPECT_EQ(IndexPos[1][10][10][10], 500); // the fix-up
    EXPECT_EQ(IndexKey[1][10][10][10], "AATF");
    EXPECT_EQ(FindIndexStart(1, "zzzz"), 500);
}

TEST_F(QuickIndex, ThousandRecords)
{
    Build(1000);
    EXPECT_EQ(IndexPos[1][10][1][1], 1000);
    EXPECT_EQ(IndexPos[1][10][1][2], 901);
    EXPECT_EQ(IndexPos[1][10][10][10], 999);
    EXPECT_EQ(FindIndexStart(1, "zzzz"), 999);
}

TEST_F(QuickIndex, SixteenThousandRecords)
{
    Build(16000);
    // Step 16: samples 16, 31, 46, ...; sample k is record 16 + 15 (k - 1).
    auto sample = [](int k) { return 16 + 15 * (k - 1); };
    EXPECT_EQ(PosAt(2), sample(1));
    EXPECT_EQ(PosAt(900), sample(899));
    // Samples 1000 to 1066 overwrote the first 67 cells of plane 10.
    for (int k = 0; k < 67; ++k)
        ASSERT_EQ(PosAt(901 + k), sample(1000 + k)) << "cell " << 901 + k;
    EXPECT_EQ(PosAt(968), sample(967));
    EXPECT_EQ(IndexPos[1][10][10][10], sample(999));
    EXPECT_EQ(FindIndexStart(1, "zzzz"), sample(999));
}

TEST_F(QuickIndex, StepRoundsHalfToEven)
{
    struct Case {
        int32_t n;
        int32_t firstSample;
    };
    const Case cases[] = {{1499, 1}, {1500, 2}, {1501, 2}, {2499, 2}, {2500, 2}, {2501, 3}, {3500, 4}};
    for (const Case& c : cases) {
        Build(c.n);
        EXPECT_EQ(PosAt(2), c.firstSample) << c.n;
    }
}

TEST_F(QuickIndex, StartOfAScan)
{
    Build(500);
    struct Case {
        std::string text;
        int32_t start;
    };
    const Case cases[] = {
        {"", 1},
        {"...", 1},
        {"12 3", 1},                 // folds to nothing
        {WordOf(300), 299},          // an equal key does not select its sample
        {WordOf(300) + "b", 300},
        {WordOf(100), 1},            // at the sample in (2,1,1)
        {WordOf(101), 100},
        {"(to) " + WordOf(250), 249},
        {std::string(40, 'z'), 500}, // only the first 30 characters are folded
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindIndexStart(1, c.text), c.start) << "'" << c.text << "'";
}

TEST_F(QuickIndex, BlankLeadOfAFoldThatKeepsBlanks)
{
    messtext::SetFontChar(1, 222); // no folding: blanks stay in the key
    Build(500);
    EXPECT_EQ(FindIndexStart(1, " " + WordOf(300)), 1);
    EXPECT_EQ(FindIndexStart(1, WordOf(300) + " "), 300);
}

TEST_F(QuickIndex, NoStartPassesARecordOfTheKey)
{
    for (int32_t n : {1, 7, 999, 1000, 1501, 2500, 16000}) {
        Build(n);
        for (int32_t i = 1; i <= n; i += 1 + n / 300) {
            const std::string key = MakeSortKey(1, WordOf(i));
            const int32_t start = FindIndexStart(1, key);
            ASSERT_GE(start, 1) << n << " " << i;
            ASSERT_LE(start, i) << n << " " << i;
            if (start > 1) {
                ASSERT_LT(MakeSortKey(1, DataLine[1][start]), key) << n << " " << i;
            }
        }
    }
}

} // namespace
