// The order check, the sort, the rewrite of the data file and the two logs.

#include "tests/engine/loadenv.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <regex>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/lockedfile.h"

namespace {

using namespace common;
using loadenv::CrLf;
using loadenv::En;
using loadenv::Rec;

class Sorting : public loadenv::LoadTest {
protected:
    // True when every record key of language d is at or below the next one.
    static bool KeysAscend(int d)
    {
        for (int32_t i = 1; i < RecCount[d]; ++i)
            if (MakeRecordKey(d, DataLine[d][i]) > MakeRecordKey(d, DataLine[d][i + 1]))
                return false;
        return true;
    }
    // The names in the program folder that begin with a data file's name
    // without being one: new files a rewrite left behind.
    std::vector<std::string> FilesBesideTheData() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("Zentorax.D0", 0) == 0 && name.size() > 12)
                names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    void SetTable(int d, const std::vector<std::string>& lines)
    {
        DataLine[d].Clear();
        DataLine[d].Append(lines);
        RecCount[d] = static_cast<int32_t>(lines.size());
    }
};

// --- Time stamps ---

TEST(LogStamps, PiecesOfDateAndTime)
{
    struct Case {
        const char* date;
        const char* time;
        const char* main;
        const char* csv;
    };
    // The pieces are cut at fixed character positions, not at the separators. The main stamp takes
    // the year from characters 9 and 10 of the date, the CSV stamp from 7 and 8, so 2024 gives 24
    // in one and 20 in the other. In "1/3/2024" nothing is left at 9 and 10, characters 4 and 5
    // are "/2" and characters 1 and 2 are "1/", which makes "/21/" in the main stamp.
    const Case cases[] = {
        {"15/03/2024", "14:25:01", "240315142501", "200315142501"},
        {"01/12/1999", "00:00:09", "991201000009", "191201000009"},
        // Shorter texts give shortened or empty pieces.
        {"15/03/24", "14:25", "03151425", "240315" "1425"},
        {"", "", "", ""},
        // Formats without leading zeros cut across the pieces.
        {"1/3/2024", "9:05:07", "/21/9:5:7", "24/21/9:5:7"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MainLogStamp(c.date, c.time), c.main) << c.date << " " << c.time;
        EXPECT_EQ(CsvLogStamp(c.date, c.time), c.csv) << c.date << " " << c.time;
    }
}

TEST(LogStamps, CurrentDateAndTimeFormats)
{
    // regex_match has to cover the whole text, so extra characters before or after the date fail
    // as well.
    EXPECT_TRUE(std::regex_match(DateText(), std::regex(R"(\d\d/\d\d/\d\d\d\d)"))) << DateText();
    EXPECT_TRUE(std::regex_match(TimeText(), std::regex(R"(\d\d:\d\d:\d\d)"))) << TimeText();
}

// --- The logs ---

TEST_F(Sorting, LogLines)
{
    EXPECT_FALSE(MainLogOpen);
    // The first write opens the main log by itself; no separate open call comes before it.
    WriteLog(3, 17, "*", "a`b,c");
    EXPECT_TRUE(MainLogOpen);
    WriteLog(4, 18, "*", "d");
    WriteCsvLog(3, 17, "S", "a`b,c");
    // The third argument is written ahead of the two numbers, so WriteLog(3, 17, "*", ...) gives
    // stamp~*~3~17~text. The CSV line has the same order with commas.
    EXPECT_TRUE(std::regex_match(MainLog(), std::regex("\\d{12}~\\*~3~17~a`b,c\r\n\\d{12}~\\*~4~18~d\r\n")))
        << MainLog();
    // Nothing is quoted.
    EXPECT_TRUE(std::regex_match(CsvLog(), std::regex("\\d{12},S,3,17,a`b,c\r\n"))) << CsvLog();
    // Both logs append to what they hold.
    CloseMainLog();
    WriteLog(5, 1, "*", "e");
    WriteCsvLog(5, 1, "S", "e");
    const std::string log = MainLog();
    // Two lines from before the close and one from after it: reopening must not truncate the log.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 3);
    const std::string csv = CsvLog();
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 2);
}

TEST_F(Sorting, LogsThatCannotBeWrittenDoNotEndTheLoad)
{
    // In the logs' places: folders, FIFOs (whose open could wait for a
    // reader) or a device; none is written.
    const char* kinds[] = {"folder", "FIFO", "device"};
    for (const std::string kind : kinds) {
        std::vector<std::unique_ptr<testsupport::FifoReleaser>> fifos;
        for (const std::string& log : {MainLogName(), CsvLogName()}) {
            std::filesystem::remove(log);
            if (kind == "folder")
                std::filesystem::create_directory(log);
            else if (kind == "FIFO")
                fifos.push_back(std::make_unique<testsupport::FifoReleaser>(log));
            else
                std::filesystem::create_symlink("/dev/null", log);
        }
        CloseMainLog();
        CopyFixture(1, "disorder.txt");
        LoadLangData(1);
        EXPECT_EQ(Words(1), (std::vector<std::string>{"apple", "berry", "cherry", "date"})) << kind;
        EXPECT_FALSE(MainLogOpen) << kind;
    }
}

// --- The sort ---

// The exchange sort over neighbours, with keys worked out for every
// comparison: the reference order.
std::vector<std::string> ExchangeSorted(int d, std::vector<std::string> lines)
{
    // A further pass runs until one makes no exchange. The strict comparison never swaps equal
    // keys, so records with the same key keep their input order.
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        // Written as i + 1 < size() because size() - 1 would wrap around for an empty list.
        for (size_t i = 0; i + 1 < lines.size(); ++i)
            if (MakeRecordKey(d, lines[i]) > MakeRecordKey(d, lines[i + 1])) {
                std::swap(lines[i], lines[i + 1]);
                exchanged = true;
            }
    }
    return lines;
}

TEST_F(Sorting, SameOrderAsTheExchangeSort)
{
    // The fixed seed gives the same tables on each run, so a failing round can be repeated.
    std::mt19937 random(7);
    // Up to 60 records drawn from eleven words, three numbers and three category texts make
    // repeated keys likely, and those are what test the stability of the sort.
    const char* words[] = {"a", "b", "sich b", "c", "Ça", "ça", "(x) b", "d", "3D", "42", "0042"};
    for (int round = 0; round < 20; ++round) {
        std::vector<std::string> lines;
        const int n = 1 + static_cast<int>(random() % 60);
        for (int i = 0; i < n; ++i) {
            const std::string word = words[random() % std::size(words)];
            const std::string cats = random() % 3 == 0 ? "7^2" : random() % 2 ? "2" : "";
            // The translation tells equal keys apart.
            lines.push_back(Rec(word, std::to_string(random() % 3), cats, "#t" + std::to_string(i)));
        }
        SetTable(3, lines);
        DataUnsorted[3] = true;
        SortLangData(3);
        // Whole lines are compared, including the numbered translation, so two records with equal
        // keys in swapped order fail here although their keys ascend.
        EXPECT_EQ(Lines(3), ExchangeSorted(3, lines)) << "round " << round;
    }
}

TEST_F(Sorting, WholeTableSortedWhateverTheLoaderSaw)
{
    struct Case {
        const char* fixture;
        std::vector<std::string> translations; // first Dutch item of each record
    };
    const Case cases[] = {
        // The merged record's categories come out as 3^5, below the 4 before it.
        {"merge-below.txt", {"kant", "wal", "boom"}},
        {"merge-last.txt", {"kant", "wal"}},
        // The merged record's categories come out as 5, above the 1 after it.
        {"merge-above.txt", {"mies", "kater"}},
        // A misplaced last record lands behind the record with its key.
        {"last-misplaced.txt", {"poes", "kater", "zebra"}},
        {"nonadjacent.txt", {"poes", "kater", "hond"}},
    };
    for (const Case& c : cases) {
        CopyFixture(1, c.fixture);
        LoadLangData(1);
        // Ascending keys alone would not show which records were kept or how equal ones are
        // ordered; the translations collected below do.
        EXPECT_TRUE(KeysAscend(1)) << c.fixture;
        std::vector<std::string> got;
        for (const std::string& line : Lines(1)) {
            // ParseRecord works on the slot, so each line is copied there first and its first item
            // for language 2 is read from RecTrans.
            RecLine[1] = line;
            ParseRecord(1);
            got.push_back(RecTrans[1][2][1]);
        }
        EXPECT_EQ(got, c.translations) << c.fixture;
    }
}

TEST_F(Sorting, ProgressOfTheSort)
{
    SplashShowing = true;
    SetTable(1, {En("c", "x"), En("a", "y"), En("b", "z")});
    SortLangData(1);
    // Every record is reported, once while its key is made and once while
    // it is put in place; the splash draws what a frame can show.
    std::vector<std::string> expected = {"BarMax=3", "Progress1[1]=Sorting English words....", "Progress2=",
                                         "Process"};
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 1; i <= 3; ++i)
            expected.insert(expected.end(),
                            {"Progress2=" + std::to_string(i) + "/3", "Bar=" + std::to_string(i), "Process"});
    EXPECT_EQ(progress.events, expected);
    EXPECT_EQ(Words(1), (std::vector<std::string>{"a", "b", "c"}));

    progress.events.clear();
    SplashShowing = false;
    SortLangData(1);
    EXPECT_EQ(progress.events, std::vector<std::string>{"BarMax=3"});
}

TEST_F(Sorting, ProgressOfALongSort)
{
    SplashShowing = true;
    std::vector<std::string> lines;
    for (int i = 1100; i > 0; --i)
        lines.push_back(En({char('a' + i / 676), char('a' + i / 26 % 26), char('a' + i % 26)}, "y"));
    SetTable(1, lines);
    SortLangData(1);
    std::vector<std::string> shown;
    for (const std::string& e : progress.events)
        if (e.rfind("Progress2=", 0) == 0)
            shown.push_back(e.substr(10));
    // Keys first, then the lines put in place: every record each time.
    std::vector<std::string> expected = {""};
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 1; i <= 1100; ++i)
            expected.push_back(std::to_string(i) + "/1100");
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(KeysAscend(1));
    EXPECT_EQ(Words(1).front(), "aab");
}

TEST_F(Sorting, SlotsComeBackAsTheyWere)
{
    // Both slots are filled with records that are not in the table, so a sort or save that parses
    // into a slot without restoring it shows up.
    RecLine[2] = En("kept", "bewaard");
    ParseRecord(2);
    RecLine[1] = En("mine", "mijn");
    ParseRecord(1);
    SetTable(1, {En("c", "x"), En("a", "y")});
    SortLangData(1);
    EXPECT_EQ(RecLine[1], En("mine", "mijn"));
    EXPECT_EQ(RecWord[1], "mine");
    EXPECT_EQ(RecTrans[1][2][1], "mijn");
    EXPECT_EQ(RecWord[2], "kept");

    DataChanged[1] = true;
    SaveLangData(1);
    EXPECT_EQ(RecWord[2], "kept");
    EXPECT_EQ(RecTrans[2][2][1], "bewaard");
    EXPECT_EQ(RecWord[1], "mine");
}

// --- The rewrite ---

TEST_F(Sorting, RewriteHoldsTheCountAndTheSortedRecords)
{
    CopyFixture(1, "disorder.txt");
    LoadLangData(1);
    EXPECT_EQ(testsupport::ReadBytes(DataPath(1)),
              CrLf({"#R:4", En("apple", "appel"), En("berry", "bes"), En("cherry", "kers"),
                    En("date", "dadel")}));
    EXPECT_EQ(FilesBesideTheData(), std::vector<std::string>{});
}

// rewrite-shuffled.txt: records out of order with CR LF, lone CR and no
// line end, a lone LF inside a line, 8-bit headwords, a repeated line, and
// adjacent lines of one record key merged by twos and threes (one merge
// sorting its categories into a key of its own). rewrite-shuffled.sorted is
// the file the rewrite has always written from it.
TEST_F(Sorting, RewriteOfAShuffledFileWritesTheBytesItAlwaysHas)
{
    CopyFixture(1, "rewrite-shuffled.txt");
    LoadLangData(1);
    const std::string expected = testsupport::ReadBytes(testsupport::Fixture("load/rewrite-shuffled.sorted"));
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(testsupport::ReadBytes(DataPath(1)), expected);

    // The merged records are lines of the table's own: they stand in the
    // table and the file however the file read changes afterwards.
    const std::string bank = "bank`1`2``````bench``#zitbank^bank^oever######`";
    const std::string cold = "cold`1`4^9``````chilly``#verkouden^koud######`";
    const std::vector<std::string> lines = Lines(1);
    EXPECT_NE(std::find(lines.begin(), lines.end(), bank), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), cold), lines.end());
    testsupport::WriteBytes(DataPath(1), std::string(expected.size(), 'x'));
    EXPECT_EQ(Lines(1), lines);

    // Loaded again, the rewritten file gives the same table and the same bytes.
    testsupport::WriteBytes(DataPath(1), expected);
    LoadLangData(1);
    EXPECT_EQ(Lines(1), lines);
    EXPECT_EQ(testsupport::ReadBytes(DataPath(1)), expected);
}

TEST_F(Sorting, ProductCodeOfAnEditionWritesNothing)
{
    struct Case {
        const char* code;
        bool writes;
    };
    // The first seven letters decide, whatever their case. A code of just six of them still
    // writes, as does one that differs at the sixth letter.
    const Case cases[] = {
        {"Zentoquenpo", false}, {"ZENTOQU", false}, {"zEnToQuX.exe", false},
        {"Zentoq", true},       {"Zentorax.exe", true}, {"", true},
    };
    for (const Case& c : cases) {
        ProductCode = c.code;
        // A round that writes leaves a sorted file behind, so the disordered one is copied in
        // again to make the next write visible.
        CopyFixture(1, "disorder.txt");
        const std::string before = testsupport::ReadBytes(DataPath(1));
        LoadLangData(1);
        // Sorted in memory either way.
        EXPECT_EQ(Words(1), (std::vector<std::string>{"apple", "berry", "cherry", "date"})) << c.code;
        EXPECT_EQ(testsupport::ReadBytes(DataPath(1)) != before, c.writes) << c.code;
    }
}

TEST_F(Sorting, FilesHoldingWhatARewriteLosesAreKept)
{
    struct Case {
        const char* fixture;
        int langA, langB;
        const char* reason;
    };
    const Case cases[] = {
        {"comments.txt", 1, 2, "comment lines"},
        {"no-header.txt", 1, 2, "comment lines"},
        {"altindex.txt", 1, 2, "an #ALTINDEX section"},
        {"pair-filter.txt", 1, 2, "3 records without a translation into language 2"},
        {"ctrl-z.txt", 1, 2, "bytes after a Ctrl+Z"},
    };
    for (const Case& c : cases) {
        CloseMainLog();
        std::filesystem::remove(MainLogName());
        LangA = c.langA;
        LangB = c.langB;
        CopyFixture(1, c.fixture);
        const std::string before = testsupport::ReadBytes(DataPath(1));
        LoadLangData(1);
        EXPECT_EQ(testsupport::ReadBytes(DataPath(1)), before) << c.fixture;
        const std::string log = MainLog();
        EXPECT_NE(log.find("~K~1~"), std::string::npos) << c.fixture << ": " << log;
        EXPECT_NE(log.find(c.reason), std::string::npos) << c.fixture << ": " << log;
    }
    // The same pair-filter file loaded as translation language loses nothing.
    LangA = 2;
    LangB = 1;
    CopyFixture(1, "pair-filter.txt");
    LoadLangData(1);
    EXPECT_EQ(testsupport::ReadBytes(DataPath(1)).substr(0, 6), "#R:4\r\n");
    // A Ctrl+Z with nothing after it ends the file and no more.
    CopyFixture(1, "ctrl-z-last.txt");
    LoadLangData(1);
    EXPECT_EQ(testsupport::ReadBytes(DataPath(1)), CrLf({"#R:2", En("apple", "appel"), En("berry", "bes")}));
}

// The load merges as ever; the file is rewritten only when the merged
// records carry every line they were made from.
TEST_F(Sorting, AMergeThatLosesPartOfALineKeepsTheFile)
{
    struct Case {
        const char* fixture;
        int32_t records;
        const char* lost; // the line the main log names, or none
    };
    const Case cases[] = {
        // A mark, a translation after an empty item and field 11.
        {"merge-loses.txt", 2, "line 2: bank#1`1`3````````#oever^^wal`note"},
        {"merge3.txt", 1, nullptr},
        {"merge-below.txt", 3, nullptr},
    };
    for (const Case& c : cases) {
        CloseMainLog();
        std::filesystem::remove(MainLogName());
        CopyFixture(1, c.fixture);
        const std::string before = testsupport::ReadBytes(DataPath(1));
        LoadLangData(1);
        EXPECT_EQ(RecCount[1], c.records) << c.fixture;
        const std::string after = testsupport::ReadBytes(DataPath(1));
        if (c.lost) {
            EXPECT_EQ(after, before) << c.fixture;
            EXPECT_NE(MainLog().find("~K~1~" + std::to_string(c.records) + "~" + DataPath(1) +
                                     " not rewritten: it holds records of equal key whose merge cannot "
                                     "carry over " + c.lost + "\r\n"),
                      std::string::npos)
                << c.fixture << ": " << MainLog();
        } else {
            EXPECT_EQ(after.substr(0, 5), "#R:" + std::to_string(c.records) + "\r") << c.fixture;
            EXPECT_EQ(MainLog().find("~K~"), std::string::npos) << c.fixture << ": " << MainLog();
        }
    }
}

// A rewrite that cannot be finished, or must not be done, raises an error
// that names the file and leaves the old file whole, with no new file
// beside it.
TEST_F(Sorting, FailedRewriteLeavesTheOldFileWhole)
{
    namespace fs = std::filesystem;
    struct Case {
        const char* cause;
        bool loadedBefore; // a file with a quick index was loaded first
        // Brings about the failure for as long as what it returns lives.
        std::function<std::shared_ptr<void>(const std::string& path)> fail;
    };
    const Case cases[] = {
        // A file-size limit below the new file's size fails the write
        // part-way, as a full disk would.
        {"a failed write after an earlier load", true,
         [](const std::string&) { return std::make_shared<testsupport::FileSizeLimit>(64); }},
        {"a full disk", false, [](const std::string&) { return std::make_shared<testsupport::FileSizeLimit>(64); }},
        {"a read-only file", false,
         [](const std::string& path) {
             fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
             return std::shared_ptr<void>(nullptr, [path](void*) {
                 fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
             });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cause);
        if (c.loadedBefore) {
            WriteData(1, CrLf({En("zebra", "zebra")}));
            LoadLangData(1);
            ASSERT_EQ(IndexPos[1][1][1][2], 1);
        }
        CopyFixture(1, "disorder.txt");
        const std::string before = testsupport::ReadBytes(DataPath(1));
        try {
            const std::shared_ptr<void> failure = c.fail(DataPath(1));
            LoadLangData(1);
            ADD_FAILURE() << "no error";
        } catch (const rtl::EInOutError& e) {
            EXPECT_NE(std::string(e.what()).find(DataPath(1)), std::string::npos) << e.what();
        }
        EXPECT_EQ(testsupport::ReadBytes(DataPath(1)), before);
        EXPECT_EQ(FilesBesideTheData(), std::vector<std::string>{}) << "a new file was left behind";
        // The records are counted and sorted; no quick index was built, and
        // the one of the records before is gone.
        EXPECT_EQ(Words(1), (std::vector<std::string>{"apple", "berry", "cherry", "date"}));
        EXPECT_EQ(IndexPos[1][1][1][2], 0);
        EXPECT_FALSE(DataChanged[1]);
        EXPECT_FALSE(DataUnsorted[1]);
    }
}

TEST_F(Sorting, ReadOnlyFolderLeavesTheOldFileWhole)
{
    // Permission bits do not stop the superuser, so the expected exception would not come.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into read-only folders";
    CopyFixture(1, "disorder.txt");
    const std::string before = testsupport::ReadBytes(DataPath(1));
    // Without the write bit no file can be created or renamed in the folder, while read and
    // execute still let the load open the data file.
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_read |
                                                 std::filesystem::perms::owner_exec);
    EXPECT_THROW(LoadLangData(1), rtl::EInOutError);
    // Given back before the checks so that the folder's contents can be changed and removed again.
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(testsupport::ReadBytes(DataPath(1)), before);
}

TEST_F(Sorting, RewriteKeepsTheFileMode)
{
    CopyFixture(1, "disorder.txt");
    // Mode 0640 differs from the 0644 that a newly created file gets under the common umask 022,
    // so a replacement that does not copy the mode is noticed.
    std::filesystem::permissions(DataPath(1), std::filesystem::perms::owner_read |
                                                  std::filesystem::perms::owner_write |
                                                  std::filesystem::perms::group_read);
    LoadLangData(1);
    EXPECT_EQ(std::filesystem::status(DataPath(1)).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
}

// --- Other copies, links and owners ---

TEST_F(Sorting, AFileLockedByAnotherCopyIsReadButNotRewritten)
{
    CopyFixture(1, "disorder.txt");
    const std::string before = testsupport::ReadBytes(DataPath(1));
    // Another copy of the program, between its read and its rewrite.
    platform::LockedFile other;
    ASSERT_TRUE(other.Open(DataPath(1)));
    LoadLangData(1);
    EXPECT_EQ(Words(1), (std::vector<std::string>{"apple", "berry", "cherry", "date"}));
    EXPECT_EQ(testsupport::ReadBytes(DataPath(1)), before);
    EXPECT_NE(MainLog().find("~K~1~4~" + DataPath(1) + " not rewritten: another copy of the program has it open"),
              std::string::npos)
        << MainLog();
    // Once the other copy is done, the next load rewrites the file.
    other.Close();
    LoadLangData(1);
    EXPECT_EQ(testsupport::ReadBytes(DataPath(1)),
              CrLf({"#R:4", En("apple", "appel"), En("berry", "bes"), En("cherry", "kers"),
                    En("date", "dadel")}));
}

TEST_F(Sorting, CopiesRewritingOneFileTogetherLeaveItWhole)
{
    // A large shuffled file, so that the rewrites of the copies overlap.
    std::mt19937 random(12);
    std::vector<std::string> lines;
    for (int i = 0; i < MaxRecords; ++i) {
        std::string word;
        for (int k = 0; k < 10; ++k)
            word += static_cast<char>('a' + random() % 26);
        lines.push_back(En(word + std::to_string(i), std::string(60, 'v')));
    }
    const std::string shuffled = CrLf(lines);
    WriteData(1, shuffled);
    LoadLangData(1);
    const std::string sorted = testsupport::ReadBytes(DataPath(1));
    ASSERT_EQ(sorted.substr(0, 10), "#R:16000\r\n");
    CloseMainLog(); // the copies must not share its buffer

    constexpr int Copies = 3;
    for (int round = 1; round <= 12; ++round) {
        WriteData(1, shuffled);
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        std::vector<pid_t> copies;
        for (int c = 0; c < Copies; ++c) {
            const pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                char byte;
                ::close(go[1]);
                const bool started = ::read(go[0], &byte, 1) == 0; // all start when the pipe closes
                try {
                    LoadLangData(1);
                } catch (...) {
                    ::_exit(2);
                }
                ::_exit(started ? 0 : 3);
            }
            copies.push_back(pid);
        }
        ::close(go[0]);
        ::close(go[1]);
        for (const pid_t pid : copies) {
            int status = 0;
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round << ": " << status;
        }
        const std::string result = testsupport::ReadBytes(DataPath(1));
        ASSERT_EQ(result.size(), sorted.size()) << "round " << round;
        ASSERT_TRUE(result == sorted) << "round " << round;
        ASSERT_EQ(FilesBesideTheData(), std::vector<std::string>{}) << "round " << round;
    }
}

TEST_F(Sorting, AFileThatHoldsTheRewriteAlreadyIsNotWritten)
{
    const std::string bytes = CrLf({"#R:2", En("apple", "appel"), En("berry", "bes")});
    WriteData(1, bytes);
    const auto before = std::filesystem::last_write_time(DataPath(1));
    struct stat was;
    ASSERT_EQ(::stat(DataPath(1).c_str(), &was), 0);
    // Read-only does not matter when nothing is to be written.
    std::filesystem::permissions(DataPath(1), std::filesystem::perms::owner_read);
    LoadLangData(1);
    struct stat now;
    ASSERT_EQ(::stat(DataPath(1).c_str(), &now), 0);
    EXPECT_EQ(now.st_ino, was.st_ino) << "the file was replaced";
    EXPECT_EQ(std::filesystem::last_write_time(DataPath(1)), before);
    EXPECT_EQ(testsupport::ReadBytes(DataPath(1)), bytes);
    EXPECT_EQ(RecCount[1], 2);
}

TEST_F(Sorting, ALinkedDataFileStaysALinkAndItsFileIsRewritten)
{
    std::filesystem::create_directory(dir.File("shared"));
    const std::string target = dir.File("shared/english.dic");
    testsupport::WriteBytes(target, testsupport::ReadBytes(testsupport::Fixture("load/disorder.txt")));
    std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                             std::filesystem::perms::others_read);
    // A link to a link to the file.
    std::filesystem::create_symlink("english.dic", dir.File("shared/current.dic"));
    std::filesystem::create_symlink("shared/current.dic", DataPath(1));
    LoadLangData(1);
    EXPECT_EQ(std::filesystem::read_symlink(DataPath(1)), "shared/current.dic");
    EXPECT_EQ(std::filesystem::read_symlink(dir.File("shared/current.dic")), "english.dic");
    EXPECT_EQ(testsupport::ReadBytes(target),
              CrLf({"#R:4", En("apple", "appel"), En("berry", "bes"), En("cherry", "kers"),
                    En("date", "dadel")}));
    EXPECT_EQ(std::filesystem::status(target).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::others_read);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File("shared")),
                            std::filesystem::directory_iterator()),
              2)
        << "a new file was left behind";
}

TEST_F(Sorting, ThingsPlantedAtTheOldNewFileNameAreLeftAlone)
{
    testsupport::WriteBytes(dir.File("victim"), "not mine\r\n");
    struct Case {
        const char* what;
        std::function<void(const std::string&)> plant;
    };
    const Case cases[] = {
        {"link", [this](const std::string& at) { std::filesystem::create_symlink(dir.File("victim"), at); }},
        {"dangling link", [this](const std::string& at) { std::filesystem::create_symlink(dir.File("gone"), at); }},
        {"folder", [](const std::string& at) { std::filesystem::create_directory(at); }},
    };
    for (const Case& c : cases) {
        const std::string planted = DataPath(1) + ".new";
        std::filesystem::remove(planted);
        c.plant(planted);
        CopyFixture(1, "disorder.txt");
        LoadLangData(1);
        EXPECT_EQ(testsupport::ReadBytes(DataPath(1)).substr(0, 6), "#R:4\r\n") << c.what;
        EXPECT_EQ(testsupport::ReadBytes(dir.File("victim")), "not mine\r\n") << c.what;
        EXPECT_FALSE(rtl::FileExists(dir.File("gone"))) << c.what;
        EXPECT_EQ(FilesBesideTheData(), std::vector<std::string>{"Zentorax.D01.new"}) << c.what;
    }
}

TEST_F(Sorting, RewriteKeepsTheOwner)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser gives a file to another user";
    CopyFixture(1, "disorder.txt");
    ASSERT_EQ(::chown(DataPath(1).c_str(), 4321, 4322), 0);
    ASSERT_EQ(::chmod(DataPath(1).c_str(), 02640), 0);
    LoadLangData(1);
    struct stat st;
    ASSERT_EQ(::stat(DataPath(1).c_str(), &st), 0);
    EXPECT_EQ(testsupport::ReadBytes(DataPath(1)).substr(0, 6), "#R:4\r\n");
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 4322u);
    EXPECT_EQ(st.st_mode & 07777, 02640u);
}

} // namespace
