#include "engine/sorting.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

#include "engine/appstate.h"
#include "engine/recordtable.h"
#include "texts/messtext.h"
#include "engine/progress.h"
#include "engine/records.h"
#include "platform/core/rtl.h"
#include "engine/sortkeys.h"

namespace common {

bool MainLogOpen = false;

namespace {

// The main log stays open from its first line to the end of the run.
std::FILE* g_mainLog = nullptr;

// Characters from..from+1 (1-based) of text, shortened or empty beyond its end.
std::string Piece(const std::string& text, size_t from)
{
    return from - 1 < text.size() ? text.substr(from - 1, 2) : std::string();
}

// The current local time in strftime format.
std::string LocalTimeText(const char* format)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, format, &local);
    return buf;
}

// A log stamp: the year's two characters from yearAt, the month and the day
// of date, then hours, minutes and seconds of time.
std::string Stamp(const std::string& date, size_t yearAt, const std::string& time)
{
    return Piece(date, yearAt) + Piece(date, 4) + Piece(date, 1) + Piece(time, 1) + Piece(time, 4) +
           Piece(time, 7);
}

bool WritingForbidden()
{
    return rtl::LowerAscii(ProductCode.substr(0, 7)) == "zentoqu";
}


// Computes the record key of every line, showing how far it has come when
// showProgress.
RecordKeys ComputeKeys(int d, bool showProgress)
{
    const int32_t n = RecCount[d];
    const RecordLines& lines = DataLine[d];
    RecordKeys keys;
    std::string key;
    for (int32_t i = 1; i <= n; ++i) {
        try {
            MakeRecordKey(d, lines[i], key);
        } catch (const rtl::EConvertError& e) {
            throw rtl::EConvertError(DataFile[d] + " record " + std::to_string(i) + ": " + e.what());
        }
        keys.Add(key);
        if (showProgress)
            ShowCount(i, n);
    }
    return keys;
}

bool OrderBroken(const RecordKeys& keys, int32_t n)
{
    for (int32_t i = n - 1; i >= 1; --i)
        if (keys[i] > keys[i + 1])
            return true;
    return false;
}

// Moves the places 1..n of table into the order given (1-based record
// numbers of the old places).
void Reorder(std::vector<std::string>& table, const std::vector<int32_t>& order)
{
    std::vector<std::string> sorted(order.size() + 1);
    for (size_t i = 1; i <= order.size(); ++i)
        sorted[i] = std::move(table[order[i - 1]]);
    table.swap(sorted);
}

// The first eight bytes of key as one number that orders as the bytes do
// (unsigned, a shorter key filled with zeros). Keys with equal heads need a
// full comparison.
uint64_t KeyHead(std::string_view key)
{
    uint64_t head = 0;
    for (size_t i = 0; i < sizeof head; ++i)
        head = head << 8 | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
    return head;
}

void SortWithKeys(int d, LoadKeys* given)
{
    const int32_t n = RecCount[d];
    const int langs = LangLimit();
    std::array<std::string, MaxLangs + 1> keptLine, keptWord;
    for (int s = 1; s <= langs; ++s) {
        keptLine[s] = RecLine[s];
        keptWord[s] = RecWord[s];
    }

    LoadProgress& progress = Progress();
    progress.SetBarMax(n);
    if (SplashShowing) {
        progress.SetProgress1("Sorting " + messtext::LangName(ScreenLang, d) + " " +
                                  messtext::Msg(ScreenLang, 11) + "....",
                              ScreenLang);
        progress.SetProgress2(std::string());
        progress.ProcessMessages();
    }

    RecordKeys ownKeys;
    RecordKeys& keys = given ? given->record : (ownKeys = ComputeKeys(d, true));

    // Sort record numbers by key; a stable sort keeps lines of equal keys in
    // the order they had, as a sort by exchange of neighbours would. The
    // first bytes of each key, held beside its number, settle most
    // comparisons without a look at the key itself.
    struct Entry {
        uint64_t head;
        int32_t place;
    };
    std::vector<Entry> entries(static_cast<size_t>(n));
    for (int32_t i = 1; i <= n; ++i)
        entries[i - 1] = {KeyHead(keys[i]), i};
    std::stable_sort(entries.begin(), entries.end(), [&keys](const Entry& a, const Entry& b) {
        return a.head != b.head ? a.head < b.head : keys[a.place] < keys[b.place];
    });
    std::vector<int32_t> order(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        order[i] = entries[i].place;
        ShowCount(i + 1, n);
    }
    // Nothing after the sort reads the record keys: they go at once, in the
    // order they were made.
    keys.Clear();
    DataLine[d].Reorder(order);
    if (given && given->line.size() == static_cast<size_t>(n) + 1)
        Reorder(given->line, order);

    for (int s = 1; s <= langs; ++s)
        RecLine[s] = keptLine[s];
    if (d <= langs) {
        // The slot's line is the caller's; one that does not parse leaves
        // the slot empty rather than failing a sort that has succeeded.
        try {
            ParseRecord(d);
        } catch (const rtl::EConvertError&) {
            ClearCurRecord(d);
        }
    }
    for (int s = 1; s <= langs; ++s)
        RecWord[s] = keptWord[s];
}

// The data file's content as the rewrite gives it.
std::string ComposeDataFile(int d)
{
    const int32_t n = RecCount[d];
    const RecordLines& lines = DataLine[d];
    size_t size = 16;
    for (int32_t i = 1; i <= n; ++i)
        size += lines[i].size() + 2;
    std::string bytes;
    bytes.reserve(size);
    bytes += "#R:" + std::to_string(n) + "\r\n";
    for (int32_t i = 1; i <= n; ++i) {
        bytes += lines[i];
        bytes += "\r\n";
    }
    return bytes;
}

std::array<platform::LockedFile, MaxLangs + 1> g_heldDataFile;

} // namespace

void SaveLangData(int d)
{
    SaveLangData(d, nullptr);
}

void SaveLangData(int d, LoadKeys* keys)
{
    if (!ValidLang(d))
        return;
    SaveCurRecords();
    if (DataChanged[d]) {
        const int32_t n = RecCount[d];
        LoadKeys ownKeys;
        if (!keys)
            keys = &ownKeys;
        if (!keys->inOrder) {
            if (keys->record.Size() != static_cast<size_t>(n) + 1)
                keys->record = ComputeKeys(d, false);
            if (OrderBroken(keys->record, n))
                SortWithKeys(d, keys);
        }
        WriteDataFile(d);
    }
    DataUnsorted[d] = false;
    RestoreCurRecords();
}

bool RecordsInOrder(int d)
{
    if (!ValidLang(d))
        return false;
    const int32_t n = RecCount[d];
    if (n < 0 || DataLine[d].Size() != static_cast<size_t>(n) + 1)
        return false;
    try {
        return !OrderBroken(ComputeKeys(d, false), n);
    } catch (const std::exception&) {
        return false;
    }
}

void SortLangData(int d)
{
    if (!ValidLang(d))
        return;
    SortWithKeys(d, nullptr);
}

void WriteDataFile(int d)
{
    if (!ValidLang(d) || WritingForbidden() || !DataChanged[d])
        return;
    const std::string& path = DataFile[d];
    const int32_t n = RecCount[d];
    if (!DataKeepReason[d].empty()) {
        WriteLog(d, n, "K", path + " not rewritten: it holds " + DataKeepReason[d]);
        return;
    }

    // Outside a load the file is locked for the rewrite alone.
    platform::LockedFile own;
    platform::LockedFile* file = &HeldDataFile(d);
    const bool inLoad = file->IsOpen();
    if (!inLoad) {
        file = &own;
        rtl::CreateEmptyFile(path);
        file->Open(path);
    }
    if (!file->Locked()) {
        WriteLog(d, n, "K", path + " not rewritten: another copy of the program has it open");
        return;
    }
    const std::string bytes = ComposeDataFile(d);
    if (!inLoad) {
        file->Replace(bytes);
    } else if (bytes != DataLine[d].FileText()) {
        // The table holds the bytes read under the lock, which no other
        // copy has replaced since: the file need not be read again.
        file->ReplaceWithOther(bytes);
    }
    if (n > 0)
        RecLine[d] = DataLine[d][n];
}

platform::LockedFile& HeldDataFile(int d)
{
    return g_heldDataFile.at(static_cast<size_t>(d));
}

std::string MainLogName()
{
    return ExeDir + "Zentorax.log";
}

std::string CsvLogName()
{
    return ExeDir + "Zentorax.csv";
}

std::string DateText()
{
    return LocalTimeText("%d/%m/%Y");
}

std::string TimeText()
{
    return LocalTimeText("%H:%M:%S");
}

std::string MainLogStamp(const std::string& date, const std::string& time)
{
    return Stamp(date, 9, time);
}

std::string CsvLogStamp(const std::string& date, const std::string& time)
{
    return Stamp(date, 7, time);
}

void WriteLog(int d, int32_t index, const std::string& kind, const std::string& text)
{
    const std::string stamp = MainLogStamp(DateText(), TimeText());
    if (!MainLogOpen) {
        // A log is no reason to end a load; the next line tries again.
        int fd = -1;
        try {
            fd = rtl::OpenRegularFile(MainLogName(), O_WRONLY | O_CREAT | O_APPEND);
        } catch (const rtl::EInOutError&) {
            return;
        }
        g_mainLog = ::fdopen(fd, "ab");
        if (!g_mainLog) {
            ::close(fd);
            return;
        }
        MainLogOpen = true;
    }
    const std::string line = stamp + LogSep + kind + LogSep + std::to_string(d) + LogSep +
                             std::to_string(index) + LogSep + text + "\r\n";
    std::fwrite(line.data(), 1, line.size(), g_mainLog);
    std::fflush(g_mainLog);
}

void WriteCsvLog(int d, int32_t index, const std::string& kind, const std::string& text)
{
    const std::string stamp = CsvLogStamp(DateText(), TimeText());
    try {
        rtl::TextWriter writer;
        writer.Open(CsvLogName(), true);
        writer.WriteLine(stamp + "," + kind + "," + std::to_string(d) + "," + std::to_string(index) +
                         "," + text);
        writer.Close();
    } catch (const rtl::EInOutError&) {
        // A log is no reason to end a load.
    }
}

void CloseMainLog()
{
    if (g_mainLog)
        std::fclose(g_mainLog);
    g_mainLog = nullptr;
    MainLogOpen = false;
}

} // namespace common
