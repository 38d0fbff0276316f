#include "engine/datafiles.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "engine/appstate.h"
#include "engine/lists.h"
#include "engine/mergecheck.h"
#include "texts/messtext.h"
#include "engine/progress.h"
#include "engine/quickindex.h"
#include "engine/recordtable.h"
#include "platform/core/rtl.h"
#include "engine/sortkeys.h"
#include "engine/sorting.h"

namespace common {

namespace {

constexpr std::string_view CountTag = "#R:";
constexpr std::string_view AltIndexTag = "#ALTINDEX";
constexpr int MergeBufSize = MaxSyn * MaxSyn + 1; // 401 places
// Room for one record key: the word part and a little more.
constexpr size_t RecordKeyRoom = 48;

bool StartsWith(std::string_view s, std::string_view prefix)
{
    return s.substr(0, prefix.size()) == prefix;
}

bool IsComment(std::string_view line)
{
    return !line.empty() && line[0] == '#';
}

// The value of a "#R:" line: the rest of the line without the characters at
// or below a blank around it. Raises rtl::EConvertError (an empty rest too).
int32_t CountLineValue(std::string_view line)
{
    return rtl::StrToInt(rtl::TrimBlanks(line.substr(CountTag.size())));
}

[[noreturn]] void RethrowAt(const rtl::EConvertError& e, const std::string& fileName, int64_t lineNo)
{
    throw rtl::EConvertError(LinePrefix(fileName, lineNo) + e.what());
}

// Label1, the bar's maximum and Progress1 before the first record.
void PrepareProgress(int d)
{
    LoadProgress& progress = Progress();
    if (!rtl::IsBlank(EditionName)) {
        std::string title = ApplicationTitle;
        const std::string head = EditionName.substr(0, 8);
        const size_t at = title.find(head);
        if (at != std::string::npos) {
            title.replace(at, head.size(), EditionName);
            progress.SetLabel1(title);
        }
    }
    progress.SetBarMax(ProgressMax);
    if (SplashShowing) {
        progress.SetProgress1(messtext::Msg(ScreenLang, 124) + " " +
                                  messtext::LangName(ScreenLang, d) + " " +
                                  messtext::Msg(ScreenLang, 11) + ".....",
                              ScreenLang);
        progress.SetProgress2(std::string());
        progress.ProcessMessages();
    }
}

// Joins the later line L (in hand) with the earlier stored line E of the
// same record key. The merged line is left in RecLine[ScratchSlot]; slot d
// holds the fields of E.
void MergeLines(int d, std::string_view later, std::string_view earlier,
                std::array<std::string, MergeBufSize>& mergeBuf)
{
    constexpr int s = ScratchSlot;
    RecLine[s].assign(later);
    ParseRecord(s);
    SortNumList(&RecCat[s][1], MaxCats - 1);
    RecLine[d].assign(earlier);
    ParseRecord(d);
    SortNumList(&RecCat[d][1], MaxCats - 1);

    if (RecType[s] == 0)
        RecType[s] = RecType[d];
    for (int k = 1; k <= MaxCats; ++k)
        if (RecCat[s][k] < 1)
            RecCat[s][k] = RecCat[d][k];
    SortNumList(&RecCat[s][1], MaxCats - 1);
    if (RecLevel[s] == 0)
        RecLevel[s] = RecLevel[d];

    auto mergeWords = [&](WordList& into, const WordList& from) {
        for (auto& place : mergeBuf)
            place.clear();
        for (int k = 1; k <= MaxSyn; ++k) {
            mergeBuf[k - 1] = into[k];
            mergeBuf[MaxSyn + k - 1] = from[k];
        }
        SortStrList(d, mergeBuf.data(), MergeBufSize - 1);
        for (int k = 1; k <= MaxSyn; ++k)
            into[k] = mergeBuf[k - 1];
    };
    mergeWords(RecSyn[s], RecSyn[d]);
    mergeWords(RecAnt[s], RecAnt[d]);

    for (int lang = 1; lang <= LangLimit(); ++lang) {
        for (int k = 1; k <= MaxTrans; ++k) {
            const std::string& item = RecTrans[d][lang][k];
            if (rtl::IsBlank(item))
                break;
            AddUnique(item, &RecTrans[s][lang][1], MaxTrans - 1);
        }
    }
    BuildRecLine(s, d);
}

// What the loader needs of a record line, read without filling a slot: the
// fields the record key reads and what the word list reads (which fails on
// exactly the lines that ParseRecord fails on, and finds the first
// translation for the pair filter). ParseRecord itself would cost a copy of
// every field of every line.
struct LineHead {
    std::string_view keyFields[4]; // fields 0 to 3: all that the record key reads
    ListFields list;
};

// Reads the head of line into head, with the first translation into
// language into (none for 0). Returns false when ParseRecord would meet a
// malformed number in the line.
bool ReadLineHead(std::string_view text, int into, LineHead& head)
{
    const LineFields field(text);
    for (int k = 0; k < 4; ++k)
        head.keyFields[k] = field.Field(k);
    return ReadListFields(field, into, head.list);
}

void AddReason(std::string& reasons, const std::string& reason)
{
    if (!reasons.empty())
        reasons += ", ";
    reasons += reason;
}

// What one load carries from line to line.
struct LoadState {
    int d = 0;
    std::string path;
    bool pairFilter = false;
    // The lines stored so far, views of the file's bytes that the table
    // holds, and the record key and sort key of each, worked out once here
    // for the sort and the index.
    RecordLines lines;
    LoadKeys keys;
    int32_t n = 0;
    int64_t lineNo = 0;

    // The header, the run of "#" lines at the top, is read in the same pass:
    // it gives the expected count before the first record.
    bool inHeader = true;
    bool countSeen = false;
    int32_t expected = 0;
    bool altIndex = false;
    std::string_view prevLine;

    // The line in hand.
    LineHead head;
    std::string keyA, keyB, prevKeyA, prevKeyB;
    // Whether the record keys of the lines stored so far are in order. The
    // last line's key is final only once the next line is stored (a merge
    // may still change it), so each pair is compared when the line after it
    // comes, and the last pair at the end.
    bool inOrder = true;
    std::string mergedKey;
    std::array<std::string, MergeBufSize> mergeBuf;

    // The line of the file that the last stored line comes from, and while
    // that line is a merge, every line it was made from: a rewrite must
    // carry each of them.
    int64_t storedLineNo = 0;
    std::string_view storedLine;
    std::vector<std::pair<int64_t, std::string_view>> merging;

    // What a rewrite could not put back.
    int64_t lostLineNo = 0; // the first line a merge cannot carry over
    std::string_view lostLine;
    bool afterCtrlZ = false;
    bool comments = false;
    int64_t dropped = 0;
    int64_t leftOut = 0;
};

void EndHeader(LoadState& st)
{
    st.inHeader = false;
    ProgressMax = st.expected > 0 ? st.expected : 0;
    const size_t room = static_cast<size_t>(std::min(ProgressMax, MaxRecords)) + 1;
    st.lines.Reserve(room);
    st.keys.line.reserve(room);
    st.keys.record.Reserve(room, room * RecordKeyRoom);
    PrepareProgress(st.d);
}

// Sorts a line into its kind: true for a line that gets past the
// "#ALTINDEX" section, the comments and the repeats (an accepted line).
bool AcceptLine(LoadState& st, std::string_view line)
{
    bool countLine = false;
    if (st.inHeader) {
        if (!IsComment(line)) {
            EndHeader(st);
        } else if (!st.countSeen && StartsWith(line, CountTag)) {
            st.countSeen = true;
            countLine = true;
            st.expected = CountLineValue(line);
        }
    }
    if (st.altIndex)
        return false;
    if (IsComment(line)) {
        // "#ALTINDEX" opens the section that runs to the end.
        if (StartsWith(line, AltIndexTag))
            st.altIndex = true;
        // The rewrite puts back only the count line of the header.
        else if (!countLine)
            st.comments = true;
        return false;
    }
    if (line == st.prevLine)
        return false;
    st.prevLine = line;
    return true;
}

// Reads the head of the line in hand into st.head and applies the pair
// filter: true when the line is dropped. Raises the conversion error for a
// line with a malformed number.
bool DroppedByPairFilter(LoadState& st, std::string_view line)
{
    if (!ReadLineHead(line, st.pairFilter ? LangB : 0, st.head)) {
        // The head is unreadable exactly where ParseRecord raises: it is
        // called for its own error, which names the record as every other
        // conversion error of a load does.
        RecLine[st.d].assign(line);
        ParseRecord(st.d);
    }
    return st.pairFilter && rtl::IsBlank(st.head.list.firstTrans);
}

// Joins the line in hand with the stored line before it, of the same
// record key, at the earlier line's place.
void MergeWithPrevious(LoadState& st, std::string_view line)
{
    const int d = st.d;
    MergeLines(d, line, st.lines[st.n - 1], st.mergeBuf);
    --st.n;
    const std::string& merged = RecLine[ScratchSlot];
    st.lines.Replace(st.n, merged);
    // Sorting the categories may give the merged line a key of its own; the
    // order check at the end must see it.
    MakeRecordKey(d, merged, st.mergedKey);
    st.keys.record.ReplaceLast(st.mergedKey);
    MakeSortKey(d, merged, st.keys.line[st.n]);
    // The word key is the earlier line's, held by slot d.
    MakeSortKey(d, RecWord[d], st.keyA);
}

// Stores the line in hand at place n with its sort key.
void StoreLine(LoadState& st, std::string_view line)
{
    const int d = st.d;
    st.lines.AppendFileLine(line);
    // The word part of the record key is the sort key of field 0, which is
    // the word's own key unless a leading "(" finds its ")" beyond the word;
    // the same holds for the line's key.
    const bool bracketed = !line.empty() && line[0] == '(';
    if (bracketed)
        MakeSortKey(d, st.head.list.word, st.keyA);
    // The key of the line before the last is final now.
    const RecordKeys& keys = st.keys.record;
    if (st.n > 2 && keys[st.n - 2] > keys[st.n - 1])
        st.inOrder = false;
    st.keys.record.Add(st.keyB);
    st.keys.line.push_back(bracketed ? MakeSortKey(d, st.lines[st.n]) : st.keyA);
}

// Logs the first pair of records out of order, by record key or word key.
void CheckOrder(LoadState& st)
{
    const int d = st.d;
    if (!DataUnsorted[d] && (st.prevKeyA > st.keyA || st.prevKeyB > st.keyB)) {
        DataUnsorted[d] = true;
        const int32_t n = st.n;
        const std::string before(st.lines[n - 1]);
        const std::string last(st.lines[n]);
        WriteLog(d, n - 1, "*", before);
        WriteCsvLog(d, n - 1, "S", before);
        WriteLog(d, n, "*", last);
        WriteCsvLog(d, n, "S", last);
    }
    st.prevKeyB.swap(st.keyB);
    st.prevKeyA.assign(st.keyA);
}

// Once the merge of lines into the stored line merged is complete: notes
// the first of them that it does not carry over whole.
void EndMerge(LoadState& st, std::string_view merged)
{
    if (st.lostLineNo == 0) {
        for (const auto& [lineNo, source] : st.merging) {
            if (!MergeCarriesLine(merged, source)) {
                st.lostLineNo = lineNo;
                st.lostLine = source;
                break;
            }
        }
    }
    st.merging.clear();
}

// An accepted line: stored, dropped, merged or left out for want of room.
void TakeRecord(LoadState& st, std::string_view line)
{
    if (st.n >= MaxRecords) {
        ++st.leftOut;
        return;
    }
    ++st.n;
    ShowCount(st.n, ProgressMax);
    if (DroppedByPairFilter(st, line)) {
        --st.n;
        ++st.dropped;
        return;
    }
    MakeRecordKey(st.d, st.head.keyFields, st.keyB, &st.keyA);
    if (st.n > 1 && st.keyB == st.prevKeyB) {
        if (st.merging.empty())
            st.merging.emplace_back(st.storedLineNo, st.storedLine);
        st.merging.emplace_back(st.lineNo, line);
        MergeWithPrevious(st, line);
    } else {
        if (!st.merging.empty())
            EndMerge(st, st.lines[st.n - 1]);
        StoreLine(st, line);
        st.storedLineNo = st.lineNo;
        st.storedLine = line;
    }
    CheckOrder(st);
}

// Reads the whole file into st. A conversion error names the file and line.
void ReadRecords(LoadState& st, rtl::TextReader& reader)
{
    std::string_view line;
    try {
        while (reader.ReadLine(line)) {
            ++st.lineNo;
            if (AcceptLine(st, line))
                TakeRecord(st, line);
        }
        if (st.n > 1 && st.keys.record[st.n - 1] > st.keys.record[st.n])
            st.inOrder = false;
        if (!st.merging.empty())
            EndMerge(st, st.lines[st.n]);
    } catch (const rtl::EConvertError& e) {
        RethrowAt(e, st.path, st.lineNo);
    }
    if (st.inHeader)
        EndHeader(st);
}

// Why a rewrite of the file just read would lose some of it, or empty; the
// main log says so for lines left out for want of room.
std::string KeepReason(const LoadState& st)
{
    std::string reasons;
    // The reader stops at a Ctrl+Z; what follows it would be gone.
    if (st.afterCtrlZ)
        AddReason(reasons, "bytes after a Ctrl+Z");
    if (st.comments)
        AddReason(reasons, "comment lines");
    if (st.altIndex)
        AddReason(reasons, "an #ALTINDEX section");
    if (st.dropped > 0)
        AddReason(reasons, std::to_string(st.dropped) + " records without a translation into language " +
                               std::to_string(LangB));
    if (st.leftOut > 0) {
        AddReason(reasons, std::to_string(st.leftOut) + " lines beyond " + std::to_string(MaxRecords) +
                               " records");
        WriteLog(st.d, MaxRecords, "L",
                 st.path + ": only the first " + std::to_string(MaxRecords) + " records loaded, " +
                     std::to_string(st.leftOut) + " further lines left out");
    }
    // Last, as it ends with the line itself.
    if (st.lostLineNo > 0) {
        std::string reason = "records of equal key whose merge cannot carry over line " +
                             std::to_string(st.lostLineNo) + ": ";
        reason.append(st.lostLine);
        AddReason(reasons, reason);
    }
    return reasons;
}

// After a failed load: a table that does not stand complete and in
// record-key order is emptied, so that no half-read or unsorted table is
// searched; the flags of the load are cleared.
void EndFailedLoad(int d)
{
    DataChanged[d] = false;
    DataUnsorted[d] = false;
    if (!RecordsInOrder(d)) {
        DataLine[d].Clear();
        RecCount[d] = 0;
        ClearQuickIndex(d);
    }
}

} // namespace

std::string DataFileName(int d)
{
    return ExeDir + "Zentorax.D0" + std::to_string(d);
}

std::string LinePrefix(const std::string& fileName, int64_t lineNo)
{
    return fileName + " line " + std::to_string(lineNo) + ": ";
}

int32_t ReadRecordCount(int d)
{
    const std::string& path = DataFile.at(d);
    rtl::CreateEmptyFile(path);
    rtl::TextReader reader(path);
    std::string line;
    int64_t lineNo = 0;
    while (reader.ReadLine(line)) {
        ++lineNo;
        if (!IsComment(line))
            return 0;
        if (StartsWith(line, CountTag)) {
            try {
                const int32_t count = CountLineValue(line);
                return count > 0 ? count : 0;
            } catch (const rtl::EConvertError& e) {
                RethrowAt(e, path, lineNo);
            }
        }
    }
    return 0;
}

void ResetDataFiles()
{
    for (int d = 1; d <= MaxLangs; ++d) {
        DataFile[d].clear();
        DataLine[d].Clear();
        RecCount[d] = 0;
        DataChanged[d] = false;
        DataUnsorted[d] = false;
        DataKeepReason[d].clear();
        ClearQuickIndex(d);
        HeldDataFile(d).Close();
    }
}

void LoadLangData(int d)
{
    if (!ValidLang(d))
        throw std::out_of_range("LoadLangData: no language " + std::to_string(d));
    try {
        LoadState st;
        st.d = d;
        st.path = DataFile[d];
        st.pairFilter = LangA > 0 && ValidLang(LangB) && d == LangA;
        st.keys.line.resize(1);
        rtl::CreateEmptyFile(st.path);
        // The file stays locked from before the read until the rewrite is
        // done, so that no other copy of the program replaces it meanwhile.
        struct Release {
            int d;
            ~Release() { HeldDataFile(d).Close(); }
        } release{d};
        HeldDataFile(d).Open(st.path);
        // The table keeps the file's bytes; its lines are views of them.
        rtl::TextReader reader;
        reader.OpenView(st.lines.HoldFileText(HeldDataFile(d).ReadAll()));
        DataUnsorted[d] = false;
        ReadRecords(st, reader);
        st.afterCtrlZ = reader.TextAfterEnd();

        std::string keepReason = KeepReason(st);
        // An index of the records replaced would start lookups in the wrong
        // places should the save step fail before the new one is built.
        ClearQuickIndex(d);
        DataKeepReason[d] = std::move(keepReason);
        DataLine[d] = std::move(st.lines);
        RecCount[d] = st.n;
        DataChanged[d] = true;
        // The loader has compared the record keys of every pair; a file found
        // out of order is sorted by the keys it worked out.
        st.keys.inOrder = st.inOrder;
        SaveLangData(d, &st.keys);
        BuildQuickIndex(d, &st.keys.line);
    } catch (...) {
        EndFailedLoad(d);
        throw;
    }
    DataChanged[d] = false;
    DataUnsorted[d] = false;
}

} // namespace common
