#include "datafiles.h"

#include <stdexcept>
#include <string_view>

#include "appstate.h"
#include "lists.h"
#include "messtext.h"
#include "progress.h"
#include "quickindex.h"
#include "rtl.h"
#include "sortkeys.h"
#include "sorting.h"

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

bool StartsWith(const std::string& s, std::string_view prefix)
{
    return s.size() >= prefix.size() && std::string_view(s).substr(0, prefix.size()) == prefix;
}

bool IsComment(const std::string& line)
{
    return !line.empty() && line[0] == '#';
}

// The value of a "#R:" line: the rest of the line without the characters at
// or below a blank around it. Raises rtl::EConvertError (an empty rest too).
int32_t CountLineValue(const std::string& line)
{
    std::string_view rest = std::string_view(line).substr(CountTag.size());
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
void MergeLines(int d, const std::string& later, const std::string& earlier,
                std::array<std::string, MergeBufSize>& mergeBuf)
{
    constexpr int s = ScratchSlot;
    RecLine[s] = later;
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
        std::vector<std::string> keys(1); // record key of each stored line
        lines.reserve(4096);
        keys.reserve(4096);

        const bool pairFilter = LangA > 0 && LangB > 0 && d == LangA;
        int32_t n = 0;
        std::string prevLine, keyA, keyB, prevKeyA, prevKeyB;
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
            PrepareProgress(d);
        };

        std::string line;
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
                if (StartsWith(line, AltIndexTag)) {
                    altIndex = true;
                    continue;
                }
                if (IsComment(line)) {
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

                RecLine[d] = line;
                ParseRecord(d);
                if (pairFilter && rtl::IsBlank(RecTrans[d][LangB][1])) {
                    --n;
                    ++dropped;
                    continue;
                }
                keyB = MakeRecordKey(d, line);
                lines.push_back(std::move(line));

                if (n > 1 && keyB == prevKeyB) {
                    MergeLines(d, lines[n], lines[n - 1], mergeBuf);
                    lines.pop_back();
                    --n;
                    lines[n] = RecLine[ScratchSlot];
                    // Sorting the categories may give the merged line a key
                    // of its own; the order check at the end must see it.
                    keys[n] = MakeRecordKey(d, lines[n]);
                } else {
                    keys.push_back(keyB);
                }

                keyA = MakeSortKey(d, RecWord[d]);
                if (!DataUnsorted[d] && (prevKeyA > keyA || prevKeyB > keyB)) {
                    DataUnsorted[d] = true;
                    WriteLog(d, n - 1, "*", lines[n - 1]);
                    WriteCsvLog(d, n - 1, "S", lines[n - 1]);
                    WriteLog(d, n, "*", lines[n]);
                    WriteCsvLog(d, n, "S", lines[n]);
                }
                prevKeyB.swap(keyB);
                prevKeyA.swap(keyA);
            }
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
        SaveLangData(d, &keys);
        BuildQuickIndex(d);
    } catch (...) {
        DataChanged[d] = false;
        DataUnsorted[d] = false;
        throw;
    }
    DataChanged[d] = false;
    DataUnsorted[d] = false;
}

} // namespace common
