#include "engine/datafiles.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "engine/appstate.h"
#include "engine/lists.h"
#include "texts/messtext.h"
#include "engine/progress.h"
#include "engine/quickindex.h"
#include "platform/core/rtl.h"
#include "engine/sortkeys.h"
#include "engine/sorting.h"

namespace common {

std::array<std::vector<std::string>, MaxLangs + 1> DataLine = [] {
    std::array<std::vector<std::string>, MaxLangs + 1> t;
    for (auto& v : t)
        v.resize(1);
    return t;
}();
std::array<int32_t, MaxLangs + 1> RecCount{};
std::array<std::string, MaxLangs + 1> DataFile;
std::array<bool, MaxLangs + 1> DataChanged{};
std::array<bool, MaxLangs + 1> DataUnsorted{};
std::array<std::string, MaxLangs + 1> DataKeepReason;

namespace {

constexpr std::string_view CountTag = "#R:";
constexpr std::string_view AltIndexTag = "#ALTINDEX";
constexpr int MergeBufSize = MaxSyn * MaxSyn + 1; // 401 places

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
    std::string_view rest = line.substr(CountTag.size());
    while (!rest.empty() && static_cast<unsigned char>(rest.front()) <= ' ')
        rest.remove_prefix(1);
    while (!rest.empty() && static_cast<unsigned char>(rest.back()) <= ' ')
        rest.remove_suffix(1);
    return rtl::StrToInt(rest);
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

void ShowRecordProgress(int32_t n)
{
    if (!SplashShowing)
        return;
    LoadProgress& progress = Progress();
    progress.SetProgress2(std::to_string(n) + "/" + std::to_string(ProgressMax));
    progress.SetBarPosition(n);
    progress.ProcessMessages();
}

// Joins the later line L (in hand) with the earlier stored line E of the
// same record key. The merged line is left in RecLine[ScratchSlot]; slot d
// holds the fields of E.
void MergeLines(int d, std::string_view later, const std::string& earlier,
                std::array<std::string, MergeBufSize>& mergeBuf)
{
    constexpr int s = ScratchSlot;
    RecLine[s].assign(later);
    ParseRecord(s);
    SortNumList(&RecCat[s][1], MaxCats - 1);
    RecLine[d] = earlier;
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

    for (int lang = 1; lang <= NLang && lang <= MaxLangs; ++lang) {
        for (int k = 1; k <= MaxTrans; ++k) {
            const std::string& item = RecTrans[d][lang][k];
            if (rtl::IsBlank(item))
                break;
            AddUnique(item, &RecTrans[s][lang][1], MaxTrans - 1);
        }
    }
    BuildRecLine(s, d);
}

// What the loader needs of a record line, read without filling a slot.
struct LineHead {
    std::string_view keyFields[4]; // fields 0 to 3: all that the record key reads
    std::string_view word;         // field 0 up to its first "^" or "#"
    std::string_view firstTrans;   // the first translation into the filter's language
};

// True when text reads as a number the way ParseRecord reads one: blank,
// or an integer for the run-time library.
bool NumberReads(std::string_view text)
{
    int32_t value;
    return rtl::IsBlank(text) || rtl::TryStrToInt(text, value);
}

// Reads the head of line into head, with the first translation into
// language into (none for 0), walking field 10 exactly as ParseRecord
// fills the translation lists. Returns false when ParseRecord would meet a
// malformed number in the line (fields 1, 2, 3, 4 or 7).
bool ReadLineHead(std::string_view text, int into, LineHead& head)
{
    constexpr int Fields = 11;
    std::string_view field[Fields];
    SplitFieldViews(text, FieldSep, field, Fields - 1);
    head.word = field[0].substr(0, WordEnd(field[0]));
    std::copy(field, field + 4, head.keyFields);

    if (!NumberReads(field[1]))
        return false;
    if (!rtl::IsBlank(field[2])) {
        bool catsRead = true;
        ForEachCategoryItem(field[2], [&catsRead](int, std::string_view item) {
            catsRead = catsRead && NumberReads(item);
        });
        if (!catsRead)
            return false;
    }
    if (!NumberReads(field[3]) || !NumberReads(field[4]) || !NumberReads(field[7]))
        return false;

    // The first item of group into runs from the "#" before it to the next
    // "^" or "#"; the field may end before the group starts, and a group
    // beyond NLang or after a 21st translation of an earlier one is never read.
    head.firstTrans = std::string_view();
    const std::string_view trans = field[10];
    if (into >= 1 && into <= MaxLangs && !rtl::IsBlank(trans)) {
        const int langs = std::clamp(NLang, 0, MaxLangs);
        int lang = 1;
        int k = 1;
        size_t start = 0;
        bool reached = true;
        for (size_t i = 0; lang < into; ++i) {
            if (i == trans.size()) {
                reached = false;
                break;
            }
            if (trans[i] == LangSep) {
                if (++lang > langs) {
                    reached = false;
                    break;
                }
                k = 1;
                start = i + 1;
            } else if (trans[i] == ItemSep && ++k > MaxTrans) {
                reached = false;
                break;
            }
        }
        if (reached) {
            size_t end = start;
            while (end < trans.size() && trans[end] != ItemSep && trans[end] != LangSep)
                ++end;
            head.firstTrans = trans.substr(start, end - start);
        }
    }
    return true;
}

void AddReason(std::string& reasons, const std::string& reason)
{
    if (!reasons.empty())
        reasons += ", ";
    reasons += reason;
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

void LoadLangData(int d)
{
    if (d < 1 || d > MaxLangs)
        throw std::out_of_range("LoadLangData: no language " + std::to_string(d));
    const std::string path = DataFile[d];
    try {
        std::array<std::string, MergeBufSize> mergeBuf;
        rtl::CreateEmptyFile(path);
        rtl::TextReader reader(path);
        DataUnsorted[d] = false;

        // Place 0 stays empty, as in the table.
        std::vector<std::string> lines(1);
        // The sort key of each stored line, worked out once here for the
        // sort and the index. The record keys are compared here and not kept:
        // the sort works them out again for a file found out of order.
        LoadKeys keys;
        keys.line.resize(1);

        const bool pairFilter = LangA > 0 && LangB > 0 && LangB <= MaxLangs && d == LangA;
        int32_t n = 0;
        std::string keyA, keyB, prevKeyA, prevKeyB;
        // The record keys of the last two stored lines. The last one is
        // final only once the next line is stored (a merge may still change
        // it), so each pair is compared when the line after it comes, and
        // the last pair at the end.
        std::string beforeLastKey, lastKey;
        bool inOrder = true;
        std::string_view prevLine;
        LineHead head;
        bool altIndex = false;
        // The header, the run of "#" lines at the top, is read in the same
        // pass: it gives the expected count before the first record.
        bool inHeader = true;
        bool countSeen = false;
        int32_t expected = 0;
        bool comments = false;
        int64_t dropped = 0;
        int64_t leftOut = 0;

        auto endHeader = [&] {
            inHeader = false;
            ProgressMax = expected > 0 ? expected : 0;
            const size_t room = static_cast<size_t>(std::min(ProgressMax, MaxRecords)) + 1;
            lines.reserve(room);
            keys.line.reserve(room);
            PrepareProgress(d);
        };

        // The lines are views of the reader's copy of the file, which lasts
        // as long as the reader.
        std::string_view line;
        int64_t lineNo = 0;
        try {
            while (reader.ReadLine(line)) {
                ++lineNo;
                bool countLine = false;
                if (inHeader) {
                    if (!IsComment(line)) {
                        endHeader();
                    } else if (!countSeen && StartsWith(line, CountTag)) {
                        countSeen = true;
                        countLine = true;
                        expected = CountLineValue(line);
                    }
                }
                if (altIndex)
                    continue;
                if (IsComment(line)) {
                    // "#ALTINDEX" opens the section that runs to the end.
                    if (StartsWith(line, AltIndexTag)) {
                        altIndex = true;
                        continue;
                    }
                    // The rewrite puts back only the count line of the header.
                    if (!countLine)
                        comments = true;
                    continue;
                }
                if (line == prevLine)
                    continue;

                prevLine = line;
                if (n >= MaxRecords) {
                    ++leftOut;
                    continue;
                }
                ++n;
                ShowRecordProgress(n);

                // Most lines need no slot: their head tells the pair filter
                // and the keys. A line with a malformed number goes through
                // ParseRecord, which raises the conversion error.
                std::string_view word;
                bool blankTrans;
                if (ReadLineHead(line, pairFilter ? LangB : 0, head)) {
                    word = head.word;
                    blankTrans = rtl::IsBlank(head.firstTrans);
                } else {
                    RecLine[d].assign(line);
                    ParseRecord(d);
                    SplitFieldViews(line, FieldSep, head.keyFields, 3);
                    word = RecWord[d];
                    blankTrans = rtl::IsBlank(RecTrans[d][LangB < 1 || LangB > MaxLangs ? 0 : LangB][1]);
                }
                if (pairFilter && blankTrans) {
                    --n;
                    ++dropped;
                    continue;
                }
                // The word part of the record key is the sort key of field 0,
                // which is the word's own key unless a leading "(" finds its
                // ")" beyond the word; the same holds for the line's key.
                MakeRecordKey(d, head.keyFields, keyB, &keyA);
                const bool bracketed = !line.empty() && line[0] == '(';

                const bool merged = n > 1 && keyB == prevKeyB;
                if (merged) {
                    MergeLines(d, line, lines[n - 1], mergeBuf);
                    --n;
                    lines[n] = RecLine[ScratchSlot];
                    // Sorting the categories may give the merged line a key
                    // of its own; the order check at the end must see it.
                    MakeRecordKey(d, lines[n], lastKey);
                    MakeSortKey(d, lines[n], keys.line[n]);
                    // The word key is the earlier line's, held by slot d.
                    MakeSortKey(d, RecWord[d], keyA);
                } else {
                    lines.emplace_back(line);
                    if (bracketed)
                        MakeSortKey(d, word, keyA);
                    if (beforeLastKey > lastKey)
                        inOrder = false;
                    beforeLastKey.swap(lastKey);
                    lastKey.assign(keyB);
                }

                if (!DataUnsorted[d] && (prevKeyA > keyA || prevKeyB > keyB)) {
                    DataUnsorted[d] = true;
                    WriteLog(d, n - 1, "*", lines[n - 1]);
                    WriteCsvLog(d, n - 1, "S", lines[n - 1]);
                    WriteLog(d, n, "*", lines[n]);
                    WriteCsvLog(d, n, "S", lines[n]);
                }
                prevKeyB.swap(keyB);
                prevKeyA.assign(keyA);
                if (!merged)
                    keys.line.push_back(bracketed ? MakeSortKey(d, lines[n]) : keyA);
            }
            if (beforeLastKey > lastKey)
                inOrder = false;
        } catch (const rtl::EConvertError& e) {
            RethrowAt(e, path, lineNo);
        }
        if (inHeader)
            endHeader();

        std::string reasons;
        if (comments)
            AddReason(reasons, "comment lines");
        if (altIndex)
            AddReason(reasons, "an #ALTINDEX section");
        if (dropped > 0)
            AddReason(reasons, std::to_string(dropped) + " records without a translation into language " +
                                   std::to_string(LangB));
        if (leftOut > 0) {
            AddReason(reasons, std::to_string(leftOut) + " lines beyond " + std::to_string(MaxRecords) +
                                   " records");
            WriteLog(d, MaxRecords, "L",
                     path + ": only the first " + std::to_string(MaxRecords) + " records loaded, " +
                         std::to_string(leftOut) + " further lines left out");
        }

        // An index of the records replaced would start lookups in the wrong
        // places should the save step fail before the new one is built.
        ClearQuickIndex(d);
        DataLine[d] = std::move(lines);
        RecCount[d] = n;
        DataKeepReason[d] = std::move(reasons);
        DataChanged[d] = true;
        keys.inOrder = inOrder;
        SaveLangData(d, &keys);
        BuildQuickIndex(d, &keys.line);
    } catch (...) {
        DataChanged[d] = false;
        DataUnsorted[d] = false;
        throw;
    }
    DataChanged[d] = false;
    DataUnsorted[d] = false;
}

} // namespace common
