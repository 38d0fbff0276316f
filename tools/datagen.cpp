#include "tools/datagen.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "platform/core/codepage.h"
#include "engine/common.h"
#include "texts/messtext.h"
#include "platform/core/rtl.h"

namespace datagen {

namespace {

const char* const LanguageNames[TableLangs + 1] = {
    "", "English", "Dutch", "German", "French", "Portuguese", "Thai", "Spanish", "Italian"};

std::string RowPrefix(const WordTable& table, int line)
{
    return table.fileName + ":" + std::to_string(line) + ": ";
}

// One record of a language while the generator collects it.
struct Record {
    std::string word;  // 8-bit, in the language's code page
    std::string text;  // the word as the table writes it, for messages
    int type = 0;
    std::vector<int> cats;
    std::vector<std::string> syn;
    std::vector<std::string> ant;
    std::array<std::vector<std::string>, TableLangs + 1> trans;
    std::vector<int> rows;  // table lines the record comes from
};

void AddOnce(std::vector<std::string>& list, const std::string& item)
{
    if (std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}

void AddOnce(std::vector<int>& list, int item)
{
    if (std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}

// Synonym and antonym references hold both ways: partners[i] lists every
// concept that names concept i or that concept i names.
std::vector<std::set<int>> Partners(const WordTable& table, bool antonyms)
{
    std::vector<std::set<int>> partners(table.concepts.size());
    for (size_t i = 0; i < table.concepts.size(); ++i) {
        const Concept& entry = table.concepts[i];
        for (const std::string& ref : antonyms ? entry.ant : entry.syn) {
            int j = table.Find(ref);
            partners[i].insert(j);
            partners[static_cast<size_t>(j)].insert(static_cast<int>(i));
        }
    }
    return partners;
}

// The word in the code page the program reads and shows language lang in.
// The conversion puts "?" for a character that code page lacks and for bytes
// that are no UTF-8, so a word that does not come back unchanged is refused
// rather than written with a "?" in it.
std::string Encode(const WordTable& table, const Concept& entry, int lang, const std::string& text)
{
    const int fontChar = messtext::FontChar(lang);
    std::string bytes = platform::FromUtf8(fontChar, text);
    if (platform::ToUtf8(fontChar, bytes) != text)
        throw TableError(RowPrefix(table, entry.line) + "'" + text + "' cannot be written in "
                          + platform::CodePageName(fontChar));
    return bytes;
}

// The usual name of the code page of language lang: "CP1252" is Windows-1252.
std::string CodePageTitle(int lang)
{
    const std::string name = platform::CodePageName(messtext::FontChar(lang));
    return name.starts_with("CP") ? "Windows-" + name.substr(2) : name;
}

std::string RowList(const std::vector<int>& rows)
{
    std::string text;
    for (int row : rows)
        text += (text.empty() ? "" : ", ") + std::to_string(row);
    return text;
}

template <typename List>
void Fill(List& slotList, const std::vector<std::string>& items, size_t limit, const std::string& what,
          const WordTable& table, const Record& record)
{
    if (items.size() > limit)
        throw TableError(RowPrefix(table, record.rows.front()) + "'" + record.text + "' has "
                          + std::to_string(items.size()) + " " + what + ", more than "
                          + std::to_string(limit));
    for (size_t k = 0; k < items.size(); ++k)
        slotList[k + 1] = items[k];
}

// Composes the record in the scratch slot, the way the loader composes a
// merged record, so that the line is in the program's normal form.
std::string Compose(const WordTable& table, const Record& record, int lang)
{
    const int s = common::ScratchSlot;
    common::ClearCurRecord(s);
    common::RecWord[s] = record.word;
    common::RecType[s] = rtl::Low8(record.type);
    if (record.cats.size() > common::MaxCats)
        throw TableError(RowPrefix(table, record.rows.front()) + "'" + record.text + "' has more than "
                          + std::to_string(common::MaxCats) + " categories");
    for (size_t k = 0; k < record.cats.size(); ++k)
        common::RecCat[s][k + 1] = rtl::Low8(record.cats[k]);
    Fill(common::RecSyn[s], record.syn, common::MaxSyn, "synonyms", table, record);
    Fill(common::RecAnt[s], record.ant, common::MaxAnt, "antonyms", table, record);
    for (int m = 1; m <= TableLangs; ++m)
        Fill(common::RecTrans[s][m], record.trans[m], common::MaxTrans, "translations", table, record);
    common::BuildRecLine(s, lang);
    return common::RecLine[s];
}

} // namespace

const char* LanguageName(int lang)
{
    return lang >= 1 && lang <= TableLangs ? LanguageNames[lang] : "";
}

std::string DataFileName(int lang)
{
    return "Zentorax.D0" + std::to_string(lang);
}

void PrepareCollation(const std::string& controlDir)
{
    messtext::ResetControlFiles();
    std::string dir = controlDir;
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    messtext::ExeDir = dir;
    for (int lang = 1; lang <= TableLangs; ++lang) {
        std::string name = dir + "Zentorax.C0" + std::to_string(lang);
        // A missing control file would only be skipped by the reader and
        // leave its language's neutral categories unmarked, which changes
        // the record keys: refuse rather than write files in another order.
        if (!rtl::FileExists(name))
            throw TableError(name + ": the control file is missing");
    }
    messtext::LoadControlFiles();
    if (messtext::NLang != TableLangs)
        throw TableError(dir + ": the control files give " + std::to_string(messtext::NLang)
                          + " languages, not " + std::to_string(TableLangs));
}

void CheckVocabulary(const WordTable& table)
{
    for (const Concept& entry : table.concepts) {
        if (rtl::IsBlank(messtext::WordTypeName(1, entry.type)))
            throw TableError(RowPrefix(table, entry.line) + "word type " + std::to_string(entry.type)
                              + " has no name in the English control file");
        std::vector<int> cats = entry.cats;
        for (int lang = 1; lang <= TableLangs; ++lang) {
            for (const TableWord& word : entry.words[lang])
                cats.insert(cats.end(), word.extraCats.begin(), word.extraCats.end());
        }
        for (int c : cats) {
            if (rtl::IsBlank(messtext::CatName(1, c)))
                throw TableError(RowPrefix(table, entry.line) + "category " + std::to_string(c)
                                  + " has no name in the English control file");
        }
    }
}

std::vector<std::string> BuildLanguage(const WordTable& table, int lang)
{
    const std::vector<std::set<int>> synPartners = Partners(table, false);
    const std::vector<std::set<int>> antPartners = Partners(table, true);

    std::map<std::string, Record> records;  // by record key; std::string compares bytes unsigned
    for (size_t i = 0; i < table.concepts.size(); ++i) {
        const Concept& entry = table.concepts[i];
        for (const TableWord& word : entry.words[lang]) {
            Record record;
            record.word = Encode(table, entry, lang, word.text);
            record.text = word.text;
            record.type = entry.type;
            record.rows.push_back(entry.line);
            for (int c : entry.cats)
                AddOnce(record.cats, c);
            for (int c : word.extraCats)
                AddOnce(record.cats, c);
            for (const TableWord& other : entry.words[lang]) {
                if (other.group == word.group && other.text != word.text)
                    AddOnce(record.syn, Encode(table, entry, lang, other.text));
            }
            for (int j : synPartners[i]) {
                const Concept& partner = table.concepts[static_cast<size_t>(j)];
                for (const TableWord& other : partner.words[lang])
                    AddOnce(record.syn, Encode(table, partner, lang, other.text));
            }
            for (int j : antPartners[i]) {
                const Concept& partner = table.concepts[static_cast<size_t>(j)];
                for (const TableWord& other : partner.words[lang])
                    AddOnce(record.ant, Encode(table, partner, lang, other.text));
            }
            for (int m = 1; m <= TableLangs; ++m) {
                if (m == lang)
                    continue;  // the own language's group stays empty
                for (const TableWord& other : entry.words[m])
                    AddOnce(record.trans[m], Encode(table, entry, m, other.text));
            }

            if (rtl::IsBlank(common::MakeSortKey(lang, record.word)))
                throw TableError(RowPrefix(table, entry.line) + "'" + word.text
                                  + "' has an empty sort key");
            std::string key = common::MakeRecordKey(lang, Compose(table, record, lang));
            auto found = records.find(key);
            if (found == records.end()) {
                records.emplace(key, std::move(record));
                continue;
            }
            // The loader would join two adjacent lines with one record key
            // into one record; do it here so that the files need no merge,
            // and refuse where the join would lose a headword.
            Record& earlier = found->second;
            if (earlier.word != record.word)
                throw TableError(RowPrefix(table, entry.line) + "the " + LanguageName(lang)
                                  + " words '" + word.text + "' and '" + earlier.text + "' (line "
                                  + RowList(earlier.rows) + ") have one record key");
            earlier.rows.push_back(entry.line);
            for (int c : record.cats)
                AddOnce(earlier.cats, c);
            for (const std::string& w : record.syn)
                AddOnce(earlier.syn, w);
            for (const std::string& w : record.ant)
                AddOnce(earlier.ant, w);
            for (int m = 1; m <= TableLangs; ++m) {
                for (const std::string& w : record.trans[m])
                    AddOnce(earlier.trans[m], w);
            }
        }
    }

    std::vector<std::string> lines;
    std::string prevKey;
    std::string prevWordKey;
    for (const auto& [key, record] : records) {
        std::string line = Compose(table, record, lang);
        const std::string where = RowPrefix(table, record.rows.front()) + "the " + LanguageName(lang)
                                  + " record of line(s) " + RowList(record.rows);
        if (common::MakeRecordKey(lang, line) != key)
            throw TableError(where + " changes its record key when merged");
        // The loader's order check compares the word keys as well as the
        // record keys; a word key above 30 characters could break that order.
        common::RecLine[common::ScratchSlot] = line;
        common::ParseRecord(common::ScratchSlot);
        std::string wordKey = common::MakeSortKey(lang, common::RecWord[common::ScratchSlot]);
        if (!lines.empty() && (prevKey >= key || prevWordKey > wordKey))
            throw TableError(where + " would stand out of order");
        common::BuildRecLine(common::ScratchSlot, lang);
        if (common::RecLine[common::ScratchSlot] != line)
            throw TableError(where + " is not in normal form");
        if (line.empty() || line.front() == '#')
            throw TableError(where + " would read as a comment");
        prevKey = key;
        prevWordKey = wordKey;
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> ComposeDataFile(const WordTable& table, int lang)
{
    std::vector<std::string> records = BuildLanguage(table, lang);
    std::vector<std::string> lines;
    lines.push_back(std::string("# Zentolis sample dictionary, ") + LanguageName(lang) + ", "
                    + CodePageTitle(lang) + ": written by tools/mkdict from data/src/words.tsv, do not edit");
    lines.push_back("#R:" + std::to_string(records.size()));
    lines.insert(lines.end(), records.begin(), records.end());
    return lines;
}

LanguageStats CountHeadwords(const std::vector<std::string>& lines)
{
    LanguageStats stats;
    std::set<std::string> words;
    for (const std::string& line : lines) {
        ++stats.records;
        words.insert(line.substr(0, line.find(common::FieldSep)));
    }
    stats.headwords = static_cast<int>(words.size());
    return stats;
}

std::vector<LanguageStats> WriteDataFiles(const WordTable& table, const std::string& outDir)
{
    std::filesystem::create_directories(outDir);
    std::string dir = outDir;
    if (dir.back() != '/')
        dir += '/';
    std::vector<LanguageStats> stats(TableLangs + 1);
    for (int lang = 1; lang <= TableLangs; ++lang) {
        std::vector<std::string> lines = ComposeDataFile(table, lang);
        rtl::TextWriter writer;
        writer.Open(dir + DataFileName(lang));
        for (const std::string& line : lines)
            writer.WriteLine(line);
        writer.Close();
        stats[lang] = CountHeadwords(std::vector<std::string>(lines.begin() + 2, lines.end()));
    }
    return stats;
}

} // namespace datagen
