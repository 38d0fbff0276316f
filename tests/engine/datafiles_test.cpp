// Loading data files: the kinds of line, the header count, the pair filter,
// the merge of equal record keys, the order check, the limit of records, the
// progress shown and the failures.

#include "tests/engine/loadenv.h"

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {

using namespace common;
using loadenv::CrLf;
using loadenv::En;
using loadenv::Rec;

// The tests put bytes or a fixture in place of a language's data file, load it, and then look at
// global tables such as DataLine and RecCount, the flags, the logs and the file left on disk.
class DataFiles : public loadenv::LoadTest {};

// --- The header count ---

TEST_F(DataFiles, ReadRecordCountFromHeader)
{
    struct Case {
        const char* name;
        std::string bytes;
        int32_t count;
    };
    // The header runs as long as lines begin with "#", so a record or an empty line before "#R:"
    // gives 0. In the third row "#R:x" must stay unconverted once 5 is found, since a bad number
    // would raise as in MalformedCountSaysWhere.
    const Case cases[] = {
        {"count first", CrLf({"#R:25", En("a", "b")}), 25},
        {"count after a comment, blanks trimmed", CrLf({"# made by hand", "#R: \t7 ", En("a", "b")}), 7},
        {"first count wins", CrLf({"#R:5", "#R:x"}), 5},
        {"ALTINDEX in the header does not end it", CrLf({"#ALTINDEX", "#R:4"}), 4},
        {"record first: no header", CrLf({En("a", "b"), "#R:9"}), 0},
        {"empty line ends the header", CrLf({"", "#R:9"}), 0},
        {"negative count", CrLf({"#R:-3"}), 0},
        {"zero count", CrLf({"#R:0"}), 0},
        {"no count at all", CrLf({"# only a comment"}), 0},
        {"empty file", "", 0},
        {"lower-case tag is a comment", CrLf({"#r:5"}), 0},
    };
    for (const Case& c : cases) {
        WriteData(1, c.bytes);
        EXPECT_EQ(ReadRecordCount(1), c.count) << c.name;
    }
}

TEST_F(DataFiles, ReadRecordCountCreatesMissingFile)
{
    // Without this precondition a file left in place would make the check for its creation pass
    // for nothing.
    ASSERT_FALSE(rtl::FileExists(DataPath(1)));
    EXPECT_EQ(ReadRecordCount(1), 0);
    EXPECT_TRUE(rtl::FileExists(DataPath(1)));
    // Counting leaves an empty file, whereas a load of a missing file writes the line "#R:0", as
    // MissingFileLoadsEmpty expects.
    EXPECT_EQ(testsupport::ReadBytes(DataPath(1)), "");
}

TEST_F(DataFiles, MalformedCountSaysWhere)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::string message;
    };
    const Case cases[] = {
        {"empty rest", CrLf({"#R:"}), " line 1: '' is not a valid integer value"},
        {"blanks only", CrLf({"#R:   "}), " line 1: '' is not a valid integer value"},
        {"letters on line 2", CrLf({"# c", "#R:1y"}), " line 2: '1y' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        WriteData(1, c.bytes);
        try {
            ReadRecordCount(1);
            // Reached only if nothing was raised. It records the failure without leaving the test,
            // so the remaining rows still run.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const rtl::EConvertError& e) {
            EXPECT_EQ(e.what(), DataPath(1) + c.message) << c.name;
        }
    }
}

// --- Kinds of line, one fixture each ---

struct LoadCase {
    const char* fixture;
    int langA, langB;  // the pair while English (1) loads
    std::vector<std::string> words; // headwords after the load, in order
    // This is the number in the header, not the number of records loaded: no-header.txt loads two
    // records and still expects 0.
    int32_t progressMax;
};

TEST_F(DataFiles, KindsOfLine)
{
    // The four pair-filter rows read one file. With English as LangA the words depend on LangB:
    // only apple for Dutch, only quince for English itself. With LangA 2 or 0 the same file keeps
    // its four words.
    const LoadCase cases[] = {
        {"header-count.txt", 1, 2, {"apple", "house", "tree"}, 3},
        {"no-header.txt", 1, 2, {"apple", "house"}, 0},
        {"altindex.txt", 1, 2, {"apple", "house"}, 2},
        {"repeated.txt", 1, 2, {"apple", "house"}, 0},
        {"nonadjacent.txt", 1, 2, {"cat", "cat", "dog"}, 0},
        {"pair-filter.txt", 1, 2, {"apple"}, 0},
        {"pair-filter.txt", 2, 1, {"apple", "pear", "plum", "quince"}, 0},
        {"pair-filter.txt", 1, 1, {"quince"}, 0},
        {"pair-filter.txt", 0, 2, {"apple", "pear", "plum", "quince"}, 0},
        {"disorder.txt", 1, 2, {"apple", "berry", "cherry", "date"}, 0},
    };
    for (const LoadCase& c : cases) {
        // The pair has to stand before the load, because the filter drops lines while they are
        // read and a later change would not bring them back.
        LangA = c.langA;
        LangB = c.langB;
        CopyFixture(1, c.fixture);
        LoadLangData(1);
        EXPECT_EQ(Words(1), c.words) << c.fixture << " LangA " << c.langA << " LangB " << c.langB;
        EXPECT_EQ(ProgressMax, c.progressMax) << c.fixture;
        // Records are numbered from 1 and place 0 is taken as well, so three records give a size
        // of 4.
        EXPECT_EQ(static_cast<int32_t>(DataLine[1].Size()), RecCount[1] + 1) << c.fixture;
        // Both flags must be down after a load even where it had to reorder, as with disorder.txt.
        EXPECT_FALSE(DataChanged[1]) << c.fixture;
        EXPECT_FALSE(DataUnsorted[1]) << c.fixture;
    }
}

TEST_F(DataFiles, NonAdjacentEqualKeysKeepTheirOrder)
{
    // The two cat records differ only in their translation, so their keys cannot decide which goes
    // first. They stay two records, since only neighbouring lines are merged, and sorting must not
    // swap them.
    CopyFixture(1, "nonadjacent.txt");
    LoadLangData(1);
    ASSERT_EQ(RecCount[1], 3);
    EXPECT_EQ(DataLine[1][1], En("cat", "poes", "3"));
    EXPECT_EQ(DataLine[1][2], En("cat", "kater", "3"));
}

TEST_F(DataFiles, EmptyLinesInTranslationAndListLanguage)
{
    // Dutch (2) as translation language: the empty line after a record is a
    // record of its own, out of order, and moves to the front.
    CopyFixture(2, "empty-lines.txt");
    LoadLangData(2);
    EXPECT_EQ(Words(2), (std::vector<std::string>{"", "appel", "boom"}));
    // After the mark come the language, the place in the file and the line itself. The line is
    // empty here, so the line end follows the last "~" directly.
    EXPECT_NE(MainLog().find("~*~2~2~\r\n"), std::string::npos) << MainLog();

    // Dutch as list language: the pair filter drops the empty record.
    LangA = 2;
    LangB = 1;
    LoadLangData(2);
    EXPECT_EQ(Words(2), (std::vector<std::string>{"appel", "boom"}));
}

TEST_F(DataFiles, LoneLineFeedsDoNotEndLines)
{
    CopyFixture(1, "lone-lf.txt");
    LoadLangData(1);
    ASSERT_EQ(RecCount[1], 1);
    // Only CR LF ends a line. The three texts therefore form one record with two line feeds inside
    // it, where splitting at each LF would give three records.
    EXPECT_EQ(DataLine[1][1], En("apple", "appel") + "\n" + En("pear", "peer") + "\n" + En("plum", "pruim"));
}

TEST_F(DataFiles, ThreeAdjacentLinesMergeIntoOne)
{
    CopyFixture(1, "merge3.txt");
    LoadLangData(1);
    ASSERT_EQ(RecCount[1], 1);
    // ParseRecord(1) takes its input from RecLine[1] and fills the other Rec fields of slot 1, so
    // the merged line has to be copied there first.
    RecLine[1] = DataLine[1][1];
    ParseRecord(1);
    EXPECT_EQ(RecWord[1], "bank");
    EXPECT_EQ(RecType[1], 1);
    EXPECT_EQ(RecCat[1][1], 3);
    // Related words come out of the merge in alphabetical order, unlike the translations below,
    // which go by the age of their line. The empty fourth place shows that no duplicate was kept.
    EXPECT_EQ(RecSyn[1][1], "edge");
    EXPECT_EQ(RecSyn[1][2], "shore");
    EXPECT_EQ(RecSyn[1][3], "side");
    EXPECT_EQ(RecSyn[1][4], "");
    // The latest line's translations first, then the earlier ones not yet there.
    EXPECT_EQ(RecTrans[1][2][1], "oever");
    EXPECT_EQ(RecTrans[1][2][2], "wal");
    EXPECT_EQ(RecTrans[1][2][3], "bank2");
    EXPECT_EQ(RecTrans[1][2][4], "");
}

TEST_F(DataFiles, MergeFillsTheLevelFromTheEarlierLine)
{
    // Counting fields from 0, "tree" is field 0, "2" the type and "4" the category. The five
    // separators after it pass the empty fields 3 to 6, so what follows head is field 7. Three
    // more separators lead to the translations in field 10.
    const char s = FieldSep;
    // Field 7 (level) is not part of the record key: 3 in the earlier line,
    // empty in the later one.
    const std::string head = std::string("tree") + s + "2" + s + "4" + s + s + s + s + s;
    const std::string earlier = head + "3" + s + s + s + "#boom";
    const std::string later = head + "" + s + s + s + "#stam";
    WriteData(1, CrLf({earlier, later}));
    LoadLangData(1);
    // An assertion that ends the test, because the next line reads record 1 and needs it to exist.
    ASSERT_EQ(RecCount[1], 1);
    RecLine[1] = DataLine[1][1];
    ParseRecord(1);
    EXPECT_EQ(RecType[1], 2);
    // The later line wins where it has a value, but its empty level must not wipe out the 3 of the
    // earlier one.
    EXPECT_EQ(RecLevel[1], 3);
    EXPECT_EQ(RecTrans[1][2][1], "stam");
    EXPECT_EQ(RecTrans[1][2][2], "boom");
}

// --- The order check and its logs ---

TEST_F(DataFiles, FirstDisorderIsLoggedOnce)
{
    CopyFixture(1, "disorder.txt");
    LoadLangData(1);
    const std::string log = MainLog();
    const std::string csv = CsvLog();
    // berry/apple is the first pair; date/cherry is not logged.
    EXPECT_NE(log.find("~*~1~1~" + En("berry", "bes") + "\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("~*~1~2~" + En("apple", "appel") + "\r\n"), std::string::npos) << log;
    // One pair gives two lines, one for each record of it. If date/cherry were logged too, there
    // would be four.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
    // The CSV log carries the same pair: language 1, then place 1 for berry and place 2 for apple,
    // as they stood in the file before sorting.
    EXPECT_NE(csv.find(",S,1,1," + En("berry", "bes") + "\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",S,1,2," + En("apple", "appel") + "\r\n"), std::string::npos) << csv;
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 2) << csv;
}

TEST_F(DataFiles, DisorderOfWordKeysOnlyIsLoggedButNothingMoves)
{
    CopyFixture(1, "word-key-only.txt");
    // Taken before the load, because the load writes the file anew.
    const std::string before = testsupport::ReadBytes(DataPath(1));
    LoadLangData(1);
    ASSERT_EQ(RecCount[1], 2);
    // The order check goes by word keys, but the records are sorted by their record keys. A pair
    // out of order in the first only is logged and yet stays where it is, so the long word remains
    // record 1.
    EXPECT_EQ(Words(1)[0], "abcdefghijklmnopqrstuvwxyzabcdz");
    const std::string log = MainLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
    // Rewritten in the same order, with the count line in front.
    EXPECT_EQ(testsupport::ReadBytes(DataPath(1)), "#R:2\r\n" + before);
}

// --- Progress ---

TEST_F(DataFiles, ProgressWhileTheSplashShows)
{
    SplashShowing = true;
    EditionName = "Zentolisenpo";
    // Three lines, the second dropped by the pair filter, the fourth merged.
    WriteData(1, CrLf({"#R:4", En("apple", "appel"), Rec("pear", "1", "", "#"), En("tree", "boom"),
                       En("tree", "stam")}));
    LoadLangData(1);
    // Each of the four record lines gives one step, numbered with the place it would take: apple
    // 1, then pear 2. Pear is dropped, so tree is 2 again, and the second tree shows 3 before it
    // merges. The 4 after the slash is the header's count.
    const std::vector<std::string> expected = {
        "Label1=Zentolisenpo List Words",
        "BarMax=4",
        "Progress1[1]=Loading English words.....",
        "Progress2=",
        "Process",
        "Progress2=1/4", "Bar=1", "Process",
        "Progress2=2/4", "Bar=2", "Process",
        "Progress2=2/4", "Bar=2", "Process",
        "Progress2=3/4", "Bar=3", "Process",
    };
    // Comparing the whole list checks the order of the calls too, so a "Process" that came before
    // its "Bar" would fail.
    EXPECT_EQ(progress.events, expected);
}

TEST_F(DataFiles, ProgressWithoutTheSplash)
{
    struct Case {
        const char* edition;
        std::vector<std::string> events;
    };
    // Without the splash there are no steps for single lines, only the maximum and, for one
    // edition, the label. BarMax is 2 although the file holds one record, because it is taken from
    // the header.
    const Case cases[] = {
        {"Zentomekthpo", {"BarMax=2"}}, // "Zentomek" is not in the title
        {"Zentolis", {"Label1=Zentolis List Words", "BarMax=2"}},
        {"", {"BarMax=2"}},
    };
    for (const Case& c : cases) {
        // The recorder goes on collecting from row to row, so the events of the row before must go
        // first.
        progress.events.clear();
        EditionName = c.edition;
        WriteData(1, CrLf({"#R:2", En("apple", "appel")}));
        LoadLangData(1);
        EXPECT_EQ(progress.events, c.events) << c.edition;
    }
}

// --- The limit of records ---

TEST_F(DataFiles, LinesBeyondTheLimitAreLeftOut)
{
    std::string bytes;
    // Five lines over the limit, the number the log entry must name below.
    const int32_t total = MaxRecords + 5;
    for (int32_t i = 0; i < total; ++i) {
        // Distinct ascending words: w + base-26 letters of i.
        std::string word = "w";
        // The lowest digit goes in first and each higher one is pushed in front of it: i = 27
        // gives "wb", "wbb", "wabb" and at last "waabb". With a fixed width of four letters
        // alphabetical order equals the order of i, and 26^4 = 456976 words leave ample room.
        for (int32_t v = i, k = 0; k < 4; ++k, v /= 26)
            word.insert(1, 1, static_cast<char>('a' + v % 26));
        bytes += En(word, "x") + "\r\n";
    }
    WriteData(1, bytes);
    LoadLangData(1);
    EXPECT_EQ(RecCount[1], MaxRecords);
    EXPECT_EQ(DataLine[1].Size(), static_cast<size_t>(MaxRecords) + 1);
    const std::string log = MainLog();
    // The entry names the language and the limit that was reached.
    EXPECT_NE(log.find("~L~1~16000~"), std::string::npos) << log;
    EXPECT_NE(log.find("5 further lines left out"), std::string::npos) << log;
    // The file keeps the records that did not fit.
    EXPECT_EQ(testsupport::ReadBytes(DataPath(1)), bytes);
}

// --- Failures ---

TEST_F(DataFiles, MissingFileLoadsEmpty)
{
    // No file exists yet. The load takes this as an empty dictionary, raises nothing and leaves a
    // file with a zero count behind.
    LoadLangData(1);
    EXPECT_EQ(RecCount[1], 0);
    EXPECT_EQ(ProgressMax, 0);
    EXPECT_EQ(testsupport::ReadBytes(DataPath(1)), "#R:0\r\n");
}

TEST_F(DataFiles, MalformedNumberEndsTheLoadAndSaysWhere)
{
    struct Case {
        const char* fixture;
        std::string message;
    };
    // One file fails at a record, the other already at its count line. Both must give the path,
    // the line and the quoted text in the same form as ReadRecordCount does.
    const Case cases[] = {
        {"malformed.txt", " line 3: 'q' is not a valid integer value"},
        {"malformed-count.txt", " line 1: '' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        // A good load first: its records must survive the failed one.
        WriteData(1, CrLf({En("apple", "appel"), En("house", "huis")}));
        LoadLangData(1);
        ASSERT_EQ(RecCount[1], 2);

        CopyFixture(1, c.fixture);
        // The bytes that make the load fail, kept to show below that a failed load does not
        // rewrite the file, even though the table in memory holds other records.
        const std::string before = testsupport::ReadBytes(DataPath(1));
        try {
            LoadLangData(1);
            ADD_FAILURE() << c.fixture << ": no error";
        } catch (const rtl::EConvertError& e) {
            EXPECT_EQ(e.what(), DataPath(1) + c.message) << c.fixture;
        }
        // The table of the good load stays in use: the two records do not come from the fixture
        // now on disk.
        EXPECT_EQ(RecCount[1], 2) << c.fixture;
        EXPECT_EQ(Words(1), (std::vector<std::string>{"apple", "house"})) << c.fixture;
        EXPECT_FALSE(DataChanged[1]) << c.fixture;
        EXPECT_FALSE(DataUnsorted[1]) << c.fixture;
        EXPECT_EQ(testsupport::ReadBytes(DataPath(1)), before) << c.fixture;
    }
}

TEST_F(DataFiles, FailedLoadKeepsOnlyATableInRecordKeyOrder)
{
    struct Case {
        const char* what;
        std::vector<std::string> lines; // places 1..; empty: as the good load left them
        int32_t count;                  // RecCount set by hand, -1: as loaded
        int32_t kept;                   // RecCount after the failed load
    };
    // A failed load keeps the old table only if it is still usable. House before apple breaks the
    // order, and a count of 2 with a single line would lead to a place that is not there, so both
    // end with no records.
    const Case cases[] = {
        {"loaded in order", {}, -1, 2},
        {"out of order", {En("house", "huis"), En("apple", "appel")}, 2, 0},
        {"count beyond the lines", {En("apple", "appel")}, 2, 0},
    };
    for (const Case& c : cases) {
        WriteData(1, CrLf({En("apple", "appel"), En("house", "huis")}));
        LoadLangData(1);
        ASSERT_EQ(RecCount[1], 2) << c.what;
        if (!c.lines.empty()) {
            // Only the lines are exchanged. The test does not renew LineKey or the index, which
            // still belong to the good load.
            DataLine[1].Clear();
            DataLine[1].Append(c.lines);
        }
        // A count of -1 leaves RecCount as the good load set it.
        if (c.count >= 0)
            RecCount[1] = c.count;

        CopyFixture(1, "malformed.txt");
        EXPECT_THROW(LoadLangData(1), rtl::EConvertError) << c.what;
        EXPECT_EQ(RecCount[1], c.kept) << c.what;
        EXPECT_EQ(DataLine[1].Size(), static_cast<size_t>(c.kept) + 1) << c.what;
        if (c.kept == 0) {
            // When the table is given up, the index must go with it, or a lookup could lead to a
            // record that no longer exists.
            EXPECT_EQ(IndexPos[1][10][10][10], 0) << c.what;
        }
        EXPECT_FALSE(DataChanged[1]) << c.what;
        EXPECT_FALSE(DataUnsorted[1]) << c.what;
    }
}

TEST_F(DataFiles, HugeMalformedNumberIsQuotedShort)
{
    // A word type of 5 MB, no number because of its last byte.
    const std::string field = std::string(5 << 20, '4') + "x";
    WriteData(1, CrLf({En("apple", "appel"), Rec("house", field)}));
    try {
        LoadLangData(1);
        ADD_FAILURE() << "no error";
    } catch (const rtl::EConvertError& e) {
        // The message quotes the first 60 characters and then "...", so its length does not grow
        // with the field.
        const std::string message = DataPath(1) + " line 2: '" + std::string(60, '4') +
                                    "...' is not a valid integer value";
        // The length first, so that a failure does not print megabytes.
        ASSERT_EQ(std::string(e.what()).size(), message.size());
        EXPECT_EQ(e.what(), message);
    }
}

TEST_F(DataFiles, MalformedCategoryBeyondTheFifthPlaceOfTheKey)
{
    // The slot reads five category items; the record key skips the neutral
    // 7 and so reaches the sixth, which is no number.
    WriteData(1, CrLf({En("apple", "appel"), En("house", "huis", "1^7^2^3^4^x")}));
    try {
        LoadLangData(1);
        ADD_FAILURE() << "no error";
    } catch (const rtl::EConvertError& e) {
        EXPECT_EQ(e.what(), DataPath(1) + " line 2: 'x' is not a valid integer value");
    }
    EXPECT_EQ(RecCount[1], 0);
}

TEST_F(DataFiles, UnreadableFileEndsTheLoad)
{
    // Something where the file should be that is no file to read: a folder,
    // a FIFO (whose open would wait for a writer) or a device. It is neither
    // read nor replaced.
    const char* kinds[] = {"folder", "FIFO", "device"};
    // The loop variable is a std::string so that == below compares the text; with const char* it
    // would compare addresses.
    for (const std::string kind : kinds) {
        std::filesystem::remove(DataPath(1));
        // Declared outside the branches so that it lives until the end of the round, through both
        // attempts to open the FIFO.
        std::unique_ptr<testsupport::FifoReleaser> fifo;
        if (kind == "folder")
            std::filesystem::create_directory(DataPath(1));
        else if (kind == "FIFO")
            fifo = std::make_unique<testsupport::FifoReleaser>(DataPath(1));
        else
            std::filesystem::create_symlink("/dev/null", DataPath(1));
        const std::string message = "Cannot open file " + DataPath(1) + ": not a regular file";
        // Counting and loading both open the file, so both have to refuse it, and with the same
        // message.
        for (const bool countOnly : {true, false}) {
            try {
                if (countOnly)
                    ReadRecordCount(1);
                else
                    LoadLangData(1);
                ADD_FAILURE() << kind << ": no error";
            } catch (const rtl::EInOutError& e) {
                EXPECT_EQ(std::string(e.what()), message) << kind;
            }
        }
        EXPECT_EQ(RecCount[1], 0) << kind;
        EXPECT_FALSE(DataChanged[1]) << kind;
        // symlink_status does not follow the link. For the device it reports the link itself,
        // which shows that the link was not replaced by a file.
        const auto status = std::filesystem::symlink_status(DataPath(1));
        EXPECT_EQ(status.type(), kind == "folder" ? std::filesystem::file_type::directory
                                 : kind == "FIFO" ? std::filesystem::file_type::fifo
                                                  : std::filesystem::file_type::symlink)
            << kind;
    }
}

TEST_F(DataFiles, SecondLoadOfTheSameLanguageGivesTheSameResult)
{
    // With both languages set to English a record needs a text in the first part of its
    // translations. "#x" has that part empty, so c is dropped, which is why two lines are
    // expected.
    LangA = LangB = 1;
    WriteData(1, CrLf({Rec("b", "1", "", "bee"), Rec("a", "1", "", "ay"), Rec("c", "1", "", "#x")}));
    LoadLangData(1);
    const std::vector<std::string> first = Lines(1);
    // The first load had to put b and a in order. The second reads whatever the first left on disk
    // and must not change the result again.
    LoadLangData(1);
    EXPECT_EQ(Lines(1), first);
    EXPECT_EQ(first.size(), 2u);
}

TEST_F(DataFiles, LoadBuildsTheSameIndexAsTheLinesGive)
{
    const char s = FieldSep;
    // Bracketed words whose ")" stands beyond the word, merges, disorder.
    const std::string messy = CrLf({
        En("pear", "peer", "3"), En("(to) go", "gaan"), std::string("(x") + s + "1" + s + s + s + s + s + s + s + "a) b" + s + s + "#x",
        En("apple", "appel", "5^3"), En("apple", "appel2", "5^3"), En("Apple", "Appel"), En("(ab)c", "c"),
    });
    const char* fixtures[] = {"header-count.txt", "altindex.txt", "merge3.txt", "merge-below.txt",
                              "disorder.txt", "nonadjacent.txt", "last-misplaced.txt"};
    // An empty name stands for the messy lines above, which go through the same checks as the
    // fixtures.
    std::vector<std::string> files(std::begin(fixtures), std::end(fixtures));
    files.push_back("");
    for (const std::string& f : files) {
        if (f.empty())
            WriteData(1, messy);
        else
            CopyFixture(1, f);
        LoadLangData(1);
        // These four are copies, not references. BuildQuickIndex below fills the same globals
        // anew, and a reference would then be compared with itself.
        const auto lineKey = LineKey[1];
        const auto fallBack = KeyFallBack[1];
        const auto cubeKeys = IndexKey[1];
        const auto cubePos = IndexPos[1];
        ASSERT_EQ(lineKey.size(), static_cast<size_t>(RecCount[1]) + 1) << f;
        // The keys kept by the load must equal those made from the final lines, also for records
        // that were merged or moved after they were read.
        for (int32_t i = 1; i <= RecCount[1]; ++i)
            EXPECT_EQ(lineKey[i], MakeSortKey(1, DataLine[1][i])) << f << " record " << i;
        // Builds the index again from the lines alone. The load makes its own on the way, and both
        // must agree in every place.
        BuildQuickIndex(1);
        EXPECT_EQ(KeyFallBack[1], fallBack) << f;
        EXPECT_EQ(IndexKey[1], cubeKeys) << f;
        EXPECT_EQ(IndexPos[1], cubePos) << f;
    }
}

TEST_F(DataFiles, StandardFileName)
{
    struct Case {
        int d;
        const char* name;
    };
    // The language number is filled up to two digits, so 1 gives "D01".
    const Case cases[] = {{1, "Zentorax.D01"}, {8, "Zentorax.D08"}};
    for (const Case& c : cases)
        EXPECT_EQ(DataFileName(c.d), dir.Path() + c.name) << c.d;
}

} // namespace
