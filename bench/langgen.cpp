/*
 * Generates repeatable dictionary data: random headwords and record lines, sorted by record key,
 * shuffled on request and written as a data file. MakeLanguage draws a headword, lets MakeLine
 * build the other fields around it, and keeps the record when its key is new. MakeLanguage and
 * Shuffled each start a Draw of their own from the seed. Within a call the draws follow one
 * sequence, so adding, dropping or reordering one changes the records after it.
 */
#include "bench/langgen.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "engine/common.h"
#include "tests/support/draw.h"
#include "texts/messtext.h"
#include "platform/core/rtl.h"

namespace langgen {

namespace {

using testsupport::Draw;

// Syllables of Western languages in Windows-1252, accents included.
const char* const Syllables[] = {
    "ka", "lo", "mi", "re", "tu", "sa", "ber", "stra", "en", "ei", "sch", "ng", "qu", "an", "te",
    "vor", "ge", "la", "pe", "ri", "do", "ma", "ti", "ne", "ro", "hau", "ver", "zu", "cha", "mon",
    "\xE9t\xE9", "r\xE9", "t\xFC", "\xE7" "a", "\xF6n", "\xE4r", "\xDF", "gr\xFC\xDF", "fl\xFC", "c\xF4",
    "\xE8re", "\xEEle", "na\xEF", "\xF1o", "\xE5", "\xF8", "\xE0", "\xE2", "\xFB", "\xEA",
};

std::string MakeWord(Draw& draw, int maxSyllables)
{
    std::string word;
    const int n = draw.Range(1, maxSyllables);
    for (int i = 0; i < n; ++i)
        word += draw.Pick(Syllables);
    // Only a to z is raised, for example "k" (107) to "K" (75); a word starting with an accented
    // byte stays as it is.
    if (draw.Percent(15))
        word[0] = static_cast<char>(word[0] >= 'a' && word[0] <= 'z' ? word[0] - 32 : word[0]);
    return word;
}

// A headword: sometimes two words, a reflexive or verb prefix of the
// language, or a leading bracketed group.
std::string MakeHeadword(Draw& draw, int d)
{
    std::string word = MakeWord(draw, 5);
    if (draw.Percent(10)) {
        word += ' ';
        word += MakeWord(draw, 3);
    }
    if (draw.Percent(8)) {
        // Other languages keep the empty prefix. "s'" has no trailing space because it joins the
        // word directly.
        const char* prefix = "";
        switch (d) {
        case 1: prefix = "be "; break;
        case 2: prefix = "zich "; break;
        case 3: prefix = "sich "; break;
        case 4: prefix = draw.Percent(50) ? "se " : "s'"; break;
        default: break;
        }
        word.insert(0, prefix);
    }
    // Inserted last, so the group stands before any prefix, as in "(mi) sich kalo".
    if (draw.Percent(3)) {
        std::string group = "(";
        group += MakeWord(draw, 2);
        group += ") ";
        word.insert(0, group);
    }
    return word;
}

std::string JoinWords(Draw& draw, int count, int maxSyllables)
{
    std::string list;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            list += common::ItemSep;
        list += MakeWord(draw, maxSyllables);
    }
    return list;
}

std::string MakeLine(Draw& draw, int d, int other, const std::string& word, int type)
{
    const char s = common::FieldSep;
    // One to five different categories.
    std::string cats;
    std::vector<int> taken;
    const int catCount = draw.Range(1, 5);
    // A repeated category is drawn again. The loop ends because 1 to 40 offers far more than the
    // five values needed at most.
    while (static_cast<int>(taken.size()) < catCount) {
        const int c = draw.Percent(15) ? draw.Pick(NeutralCats) : draw.Range(1, 40);
        if (std::find(taken.begin(), taken.end(), c) != taken.end())
            continue;
        if (!taken.empty())
            cats += common::ItemSep;
        cats += std::to_string(c);
        taken.push_back(c);
    }
    // Gender is filled for type 1 only, the verb-like fields below for type 2 only; for other
    // types they stay empty but keep their separators.
    const std::string gender = type == 1 ? std::to_string(draw.Range(1, 3)) : "";
    const std::string aux = type == 2 && draw.Percent(50) ? std::to_string(draw.Range(1, 2)) : "";
    const std::string past = type == 2 && draw.Percent(40) ? MakeWord(draw, 3) : "";
    // A participle comes only with a past form; without one, no draw is spent on it.
    const std::string participle = past.empty() ? "" : MakeWord(draw, 3);
    const std::string level = std::to_string(draw.Range(1, 5));
    const std::string syn = draw.Percent(60) ? JoinWords(draw, draw.Range(1, 6), 4) : "";
    const std::string ant = draw.Percent(25) ? JoinWords(draw, draw.Range(1, 3), 4) : "";

    // One group per language 1..8; the other language always has a first
    // translation, English now and then too.
    std::string trans;
    // A separator is written for empty groups too, since a group's position tells its language.
    // With other = 4, three separators precede the translations.
    for (int lang = 1; lang <= 8; ++lang) {
        if (lang > 1)
            trans += common::LangSep;
        if (lang == other)
            trans += JoinWords(draw, draw.Percent(70) ? draw.Range(1, 4) : draw.Range(5, 20), 4);
        else if (lang == 1 && lang != d && draw.Percent(30))
            trans += JoinWords(draw, draw.Range(1, 3), 4);
    }
    // Eleven fields with ten separators, in an order that must match what the engine's record
    // parser and MakeRecordKey read.
    return word + s + std::to_string(type) + s + cats + s + gender + s + aux + s + past + s +
           participle + s + level + s + syn + s + ant + s + trans;
}

} // namespace

void MarkNeutral(int a, int b)
{
    for (int c : NeutralCats) {
        messtext::SetCatFlag(a, c, true);
        messtext::SetCatFlag(b, c, true);
    }
}

std::vector<std::string> MakeLanguage(int d, int other, int count, uint32_t seed)
{
    Draw draw(seed);
    std::set<std::string> keys;
    std::set<std::string> words; // sort keys of the headwords so far
    std::vector<std::pair<std::string, std::string>> records; // key, line
    std::string lastWord;
    int attempts = 0;
    while (static_cast<int>(records.size()) < count) {
        // Refused attempts count as well, so a request for 16000 records gives up after 320000
        // tries instead of looping forever.
        if (++attempts > count * 20)
            throw std::runtime_error("langgen: too many equal record keys");
        // About one record in eight is a further sense of the headword
        // before; other headwords differ from each other in their sort keys,
        // as the headwords of a dictionary mostly do.
        const bool sense = !lastWord.empty() && draw.Percent(12);
        const std::string word = sense ? lastWord : MakeHeadword(draw, d);
        // A further sense skips this test, as its sort key is already in the set. A new headword
        // stays in the set even if its record is refused below.
        if (!sense && !words.insert(common::MakeSortKey(d, word)).second)
            continue;
        const std::string line = MakeLine(draw, d, other, word, draw.Range(1, 12));
        std::string key = common::MakeRecordKey(d, line);
        // The key set covers further senses too: one that repeats an earlier record's key is
        // dropped and another attempt follows.
        if (!keys.insert(key).second)
            continue;
        records.emplace_back(std::move(key), line);
        lastWord = word;
    }
    // Orders by key, not by line text, comparing bytes. The keys are all different here, so no
    // ties arise.
    std::stable_sort(records.begin(), records.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> lines;
    lines.reserve(records.size());
    for (auto& r : records)
        lines.push_back(std::move(r.second));
    return lines;
}

std::vector<std::string> Shuffled(std::vector<std::string> lines, uint32_t seed)
{
    Draw draw(seed);
    // Swaps the last open place with a random one among the first i, then shrinks the range. Lists
    // of zero or one line pass through unchanged.
    for (size_t i = lines.size(); i > 1; --i)
        std::swap(lines[i - 1], lines[draw.Engine()() % i]);
    return lines;
}

void WriteDataFile(const std::string& path, const std::vector<std::string>& lines, bool withCount)
{
    rtl::TextWriter writer;
    writer.Open(path);
    // The count precedes the records, for example "#R:16000", and excludes its own line.
    if (withCount)
        writer.WriteLine("#R:" + std::to_string(lines.size()));
    for (const std::string& line : lines)
        writer.WriteLine(line);
    writer.Close();
}

} // namespace langgen
