/*
 * Turns record lines into per-slot tables and back. ParseRecord clears a slot, cuts its RecLine
 * into views and fills the parallel Rec arrays, which share one slot index; BuildRecLine tidies a
 * slot's lists and composes the line again. ReadListFields and ReadRecordHead read parts of a line
 * without touching a slot and follow ParseRecord's reading rules, so a change to one usually
 * concerns the others. The splitting rests on FindSeparators, which yields places instead of
 * copies, so views are good only while the line's text stays unchanged.
 */
#include "engine/records.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <string_view>
#include <vector>

#include "engine/appstate.h"
#include "engine/lists.h"
#include "platform/core/rtl.h"

namespace common {

std::array<std::string, SlotCount> RecLine;
std::array<std::string, SlotCount> RecWord;
std::array<std::string, SlotCount> RecVariant;
std::array<int8_t, SlotCount> RecMark{};
std::array<int8_t, SlotCount> RecType{};
std::array<int8_t, SlotCount> RecGender{};
std::array<int8_t, SlotCount> RecAux{};
std::array<std::string, SlotCount> RecPTense;
std::array<std::string, SlotCount> RecPPart;
std::array<int8_t, SlotCount> RecLevel{};
std::array<CatList, SlotCount> RecCat{};
std::array<WordList, SlotCount> RecSyn;
std::array<WordList, SlotCount> RecAnt;
std::array<TransLists, SlotCount> RecTrans;

LangArrayS SavedWord;
LangArrayS SavedVariant;
LangArray8 SavedMark{};
LangArray8 SavedType{};
LangArray8 SavedGender{};
LangArray8 SavedAux{};
LangArrayS SavedPTense;
LangArrayS SavedPPart;
LangArray8 SavedLevel{};
std::array<CatList, MaxLangs + 1> SavedCat{};
std::array<WordList, MaxLangs + 1> SavedSyn;
std::array<WordList, MaxLangs + 1> SavedAnt;
std::array<TransLists, MaxLangs + 1> SavedTrans;

namespace {

// Fields 0 to 3: word, type, categories and gender are all that ReadRecordHead needs.
constexpr int HeadFields = 4;

// A blank number field reads as 0 and is not converted.
int32_t ReadNumber(std::string_view text)
{
    if (rtl::IsBlank(text))
        return 0;
    return rtl::StrToInt(text);
}

// Reads a related-word field into positions 1..limit of list (emptied
// before): items after the limit-th are not read.
void ReadWordField(std::string_view field, WordList& list, int limit)
{
    if (rtl::IsBlank(field))
        return;
    // Empty items keep their position: "a^^c" sets places 1 and 3 and leaves place 2 empty.
    size_t pos = 0;
    for (int k = 1; k <= limit; ++k) {
        const size_t sep = field.find(ItemSep, pos);
        if (sep == std::string_view::npos) {
            list[k].assign(field.substr(pos));
            return;
        }
        list[k].assign(field.substr(pos, sep - pos));
        pos = sep + 1;
    }
}

std::string PositiveOrEmpty(int8_t v)
{
    // Zero and negative values become an empty field, which ReadNumber turns back into 0.
    return v > 0 ? std::to_string(v) : std::string();
}

// Items from position 1 up to the first blank one, joined by "^".
std::string JoinWords(const WordList& list, int limit)
{
    std::string out;
    for (int k = 1; k <= limit && !rtl::IsBlank(list[k]); ++k) {
        if (k > 1)
            out += ItemSep;
        out += list[k];
    }
    return out;
}

} // namespace

int LangLimit()
{
    return std::clamp(NLang, 0, MaxLangs);
}

size_t WordEnd(std::string_view field)
{
    size_t end = 0;
    while (end < field.size() && field[end] != ItemSep && field[end] != LangSep)
        ++end;
    return end;
}

HeadField SplitHeadField(std::string_view field)
{
    HeadField head;
    const size_t stop = WordEnd(field);
    head.word = field.substr(0, stop);
    if (stop == field.size())
        return head;
    // For "abc^v#1" stop is 3 and the search moves hash to 5, giving variant "v" and mark "1". For
    // "abc#1" hash stays at stop and the variant is empty. Without a "#", the variant runs to the
    // end of the field.
    size_t hash = stop;
    if (field[stop] == ItemSep) {
        hash = field.find(LangSep, stop + 1);
        head.variant = field.substr(stop + 1, hash == std::string_view::npos ? hash : hash - stop - 1);
    }
    if (hash != std::string_view::npos)
        head.mark = field.substr(hash + 1);
    return head;
}

namespace {

// Room past the count of places asked for that FindSeparators may write to.
constexpr size_t SeparatorSlack = 16;

// Writes to at[0..] the places of the first count bytes equal to separator
// in text and returns how many there are (at most count); at has room for
// count + SeparatorSlack places. A record's fields are a few bytes each:
// sixteen bytes are compared at a time, and the places of a block are
// written without a branch per separator.
size_t FindSeparators(std::string_view text, char separator, size_t* at, size_t count)
{
    size_t found = 0;
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi8(separator);
    auto maskAt = [&](size_t from) {
        // The unaligned load is needed because a view may begin at any address. It reads sixteen
        // bytes, so from + 16 must not pass the end of text.
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + from));
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, wanted)));
    };
    // Bit k of mask stands for the byte at base + k. Four places are always
    // written (a bit past the mask stands for none); more only in a block
    // with more separators.
    auto take = [&](unsigned mask, size_t base) {
        // out is fixed before found moves on, so write k lands at the old found + k. Since found
        // is below count on entry and a block has at most 16 separators, the writes stay within
        // the slack.
        size_t* out = at + found;
        for (size_t k = 0; k < 4 || mask != 0; ++k) {
            // The extra bit 16 keeps the argument of __builtin_ctz from being 0, for which its
            // result is undefined. With an empty mask the place written is meaningless, and the
            // next line does not count it.
            out[k] = base + static_cast<size_t>(__builtin_ctz(mask | 0x10000u));
            found += mask != 0;
            // Clears the lowest set bit; a mask of 0 stays 0, so the forced four rounds do no
            // harm.
            mask &= mask - 1;
        }
        return found >= count;
    };
    // A shorter text goes to the byte loop below, as a sixteen-byte load would read past its end.
    if (text.size() >= 16) {
        for (; i + 16 <= text.size(); i += 16) {
            // found may now exceed count, because a block is taken whole, so count itself is
            // returned.
            if (take(maskAt(i), i))
                return count;
        }
        // The rest is the end of the last sixteen bytes, whose start was seen.
        if (i < text.size()) {
            // With 37 bytes, i is 32 and from is 21: the shift by 11 drops bytes 21 to 31, which
            // were counted before, and bit 0 then stands for byte 32. Without the shift their
            // separators would be counted twice.
            const size_t from = text.size() - 16;
            if (take(maskAt(from) >> (i - from), i))
                return count;
        }
        return found;
    }
#endif
    for (; i < text.size(); ++i) {
        if (text[i] == separator) {
            at[found++] = i;
            if (found == count)
                return found;
        }
    }
    return found;
}

} // namespace

LineFields::LineFields(std::string_view line)
    : m_line(line)
{
    // The header's Slack is a separate constant, so this check ties it to the room FindSeparators
    // may write to.
    static_assert(Slack >= SeparatorSlack);
    // The eleventh separator is wanted too, since it ends field 10; what follows it is never
    // looked at.
    m_found = FindSeparators(line, FieldSep, m_ends, RecordFields);
}

void SplitFieldViews(std::string_view line, char separator, std::string_view* fields, int high)
{
    if (high < 0)
        return;
    // The last field wanted ends at the separator after it, if any, any
    // other at the end of the line; the fields after it stay empty.
    constexpr int Inline = 16;
    // Up to 16 fields are split without a heap allocation, which covers the record fields.
    size_t inlineEnds[Inline + SeparatorSlack];
    std::vector<size_t> moreEnds;
    size_t* ends = inlineEnds;
    if (high >= Inline) {
        moreEnds.resize(static_cast<size_t>(high) + 1 + SeparatorSlack);
        ends = moreEnds.data();
    }
    const size_t found = FindSeparators(line, separator, ends, static_cast<size_t>(high) + 1);
    size_t pos = 0;
    for (size_t index = 0; index <= static_cast<size_t>(high); ++index) {
        if (index < found) {
            fields[index] = line.substr(pos, ends[index] - pos);
            pos = ends[index] + 1;
        } else if (index == found) {
            // After a trailing separator pos equals the line's length, which substr accepts and
            // answers with an empty view.
            fields[index] = line.substr(pos);
        } else {
            fields[index] = std::string_view();
        }
    }
}

void SplitFields(std::string_view line, char separator, std::string* fields, int high)
{
    if (high < 0)
        return;
    // The views point into line until the copies are made, so line must not refer to a string in
    // fields: assigning one field would change text that later views still need.
    std::vector<std::string_view> views(static_cast<size_t>(high) + 1);
    SplitFieldViews(line, separator, views.data(), high);
    for (int i = 0; i <= high; ++i)
        fields[i].assign(views[i]);
}

void ClearCurRecord(int s)
{
    // RecLine[s] is left alone because ParseRecord clears the slot before reading that very line.
    RecWord[s].clear();
    RecVariant[s].clear();
    RecMark[s] = 0;
    RecType[s] = 0;
    RecGender[s] = 0;
    RecAux[s] = 0;
    RecPTense[s].clear();
    RecPPart[s].clear();
    RecLevel[s] = 0;
    RecCat[s].fill(0);
    for (auto& w : RecSyn[s])
        w.clear();
    for (auto& w : RecAnt[s])
        w.clear();
    for (auto& lang : RecTrans[s])
        for (auto& w : lang)
            w.clear();
}

namespace {

// True when text reads as a number the way ParseRecord reads one: blank,
// or an integer for the run-time library; value gets what it reads.
bool ReadsAsNumber(std::string_view text, int32_t& value)
{
    value = 0;
    return rtl::IsBlank(text) || rtl::TryStrToInt(text, value);
}

} // namespace

std::string_view FirstTranslation(std::string_view trans, int into)
{
    if (into < 1 || into > MaxLangs || rtl::IsBlank(trans))
        return std::string_view();
    // The first item of group into runs from the "#" before it to the next
    // "^" or "#".
    const int langs = LangLimit();
    int lang = 1;
    int k = 1;
    size_t start = 0;
    // For "a^b#c^d" and into 2, the "#" at place 3 sets start to 4 and the result is "c". For into
    // 1 the loop does not run and start stays 0. A field that ends before the group begins gives
    // an empty view.
    for (size_t i = 0; lang < into; ++i) {
        if (i == trans.size())
            return std::string_view();
        if (trans[i] == LangSep) {
            if (++lang > langs)
                return std::string_view();
            k = 1;
            start = i + 1;
        } else if (trans[i] == ItemSep && ++k > MaxTrans) {
            return std::string_view();
        }
    }
    size_t end = start;
    while (end < trans.size() && trans[end] != ItemSep && trans[end] != LangSep)
        ++end;
    return trans.substr(start, end - start);
}

bool ReadListFields(const LineFields& field, int into, ListFields& fields)
{
    const std::string_view head = field.Field(0);
    fields.word = head.substr(0, WordEnd(head));
    int32_t value = 0;
    if (!ReadsAsNumber(field.Field(1), value))
        return false;
    fields.type = rtl::Low8(value);
    // The caller may reuse one ListFields for many lines, so categories of the previous line must
    // not remain.
    fields.cats.fill(0);
    const std::string_view cats = field.Field(2);
    if (!rtl::IsBlank(cats)) {
        bool read = true;
        ForEachCategoryItem(cats, [&](int k, std::string_view item) {
            int32_t cat = 0;
            // The callback cannot stop the iteration; after a first failure the short circuit
            // skips further conversions and keeps read false.
            read = read && ReadsAsNumber(item, cat);
            fields.cats[k] = rtl::Low8(cat);
        });
        if (!read)
            return false;
    }
    // These three values are thrown away. They are converted only so that a line ParseRecord would
    // raise an error for is refused here as well.
    if (!ReadsAsNumber(field.Field(3), value) || !ReadsAsNumber(field.Field(4), value) ||
        !ReadsAsNumber(field.Field(7), value))
        return false;
    fields.firstTrans = FirstTranslation(field.Field(10), into);
    return true;
}

bool ReadListFields(std::string_view line, int into, ListFields& fields)
{
    return ReadListFields(LineFields(line), into, fields);
}

void ParseRecord(int s)
{
    // Clearing comes first because the steps below write only what the line holds, and because a
    // conversion error may leave the function midway: fields not yet reached must not show the
    // previous record.
    ClearCurRecord(s);
    std::string_view f[RecordFields];
    SplitFieldViews(RecLine[s], FieldSep, f, RecordFields - 1);

    const HeadField head = SplitHeadField(f[0]);
    RecWord[s].assign(head.word);
    RecVariant[s].assign(head.variant);
    // Only the first character of the mark counts, so "1x" sets it and "01" does not.
    if (!head.mark.empty() && head.mark.front() == '1')
        RecMark[s] = 1;

    RecType[s] = rtl::Low8(ReadNumber(f[1]));

    if (!rtl::IsBlank(f[2])) {
        ForEachCategoryItem(f[2], [s](int k, std::string_view item) {
            // A blank item keeps its position as 0, so "3^^5" gives 3, 0, 5.
            if (!rtl::IsBlank(item))
                RecCat[s][k] = rtl::Low8(rtl::StrToInt(item));
        });
    }

    RecGender[s] = rtl::Low8(ReadNumber(f[3]));
    RecAux[s] = rtl::Low8(ReadNumber(f[4]));
    RecPTense[s].assign(f[5]);
    RecPPart[s].assign(f[6]);
    RecLevel[s] = rtl::Low8(ReadNumber(f[7]));

    ReadWordField(f[8], RecSyn[s], MaxSyn);
    ReadWordField(f[9], RecAnt[s], MaxAnt);

    const std::string_view trans = f[10];
    if (!rtl::IsBlank(trans)) {
        // find_first_of takes this as a C string, so the closing zero is required.
        static constexpr char TransSeps[] = {LangSep, ItemSep, '\0'};
        const int langs = LangLimit();
        int lang = 1;
        int k = 1;
        size_t pos = 0;
        while (true) {
            const size_t sep = trans.find_first_of(TransSeps, pos);
            // The slot was cleared above, so appending equals assigning here. "a^b#c" fills
            // [1][1], [1][2] and [2][1].
            RecTrans[s][lang][k].append(trans.substr(pos, sep == std::string_view::npos ? sep : sep - pos));
            if (sep == std::string_view::npos)
                break;
            pos = sep + 1;
            if (trans[sep] == LangSep) {
                // LangLimit is at most MaxLangs, so this test also keeps lang inside RecTrans;
                // text of later groups is dropped.
                if (++lang > langs)
                    break;
                k = 1;
            } else if (++k > MaxTrans) {
                // A 21st translation ends the whole field, later languages included.
                break;
            }
        }
    }
}

void ReadRecordHead(int /*d*/, std::string_view line, std::string& word, int32_t& wordType,
                    int8_t& gender, int8_t& c1, int8_t& c2, int8_t& c3, int8_t& c4, int8_t& c5)
{
    // The outputs are reset before line is read, so line must not be a view of word.
    word.clear();
    wordType = 0;
    gender = c1 = c2 = c3 = c4 = c5 = 0;
    std::string_view f[HeadFields];
    SplitFieldViews(line, FieldSep, f, HeadFields - 1);
    word.assign(f[0].substr(0, WordEnd(f[0])));
    wordType = ReadNumber(f[1]);
    if (!f[2].empty()) {
        // Items count from 1, so place 0 is a filler that is never dereferenced;
        // ForEachCategoryItem stops at MaxCats, the last pointer.
        int8_t* cats[MaxCats + 1] = {nullptr, &c1, &c2, &c3, &c4, &c5};
        ForEachCategoryItem(f[2], [&cats](int k, std::string_view item) {
            if (!rtl::IsBlank(item))
                *cats[k] = rtl::Low8(rtl::StrToInt(item));
        });
    }
    gender = rtl::Low8(ReadNumber(f[3]));
}

void BuildRecLine(int s, int d)
{
    WordList& syn = RecSyn[s];
    WordList& ant = RecAnt[s];
    for (int i = 1; i <= MaxSyn; ++i) {
        // A word is not its own synonym. The comparison is exact, so a different spelling or
        // letter case stays.
        if (syn[i] == RecWord[s])
            syn[i].clear();
        if (rtl::IsBlank(syn[i]))
            continue;
        // A word in both lists is kept as a synonym and removed from the antonyms. Blank entries
        // were skipped above, so they cannot match each other.
        for (int j = 1; j <= MaxAnt; ++j)
            if (!rtl::IsBlank(ant[j]) && ant[j] == syn[i])
                ant[j].clear();
    }
    // Passing the address of place 1 keeps the unused place 0 out of the sort. The joins below
    // stop at the first blank word or non-positive category, so they depend on the used entries
    // standing in front after sorting.
    SortStrList(d, &syn[1], MaxSyn - 1);
    SortStrList(d, &ant[1], MaxAnt - 1);
    SortNumList(&RecCat[s][1], MaxCats - 1);

    std::string line = RecWord[s];
    if (!rtl::IsBlank(RecVariant[s]))
        line += ItemSep + RecVariant[s];
    line += FieldSep;
    // The type is written even when it is 0, while gender, auxiliary and level are left empty
    // then.
    line += std::to_string(RecType[s]);
    line += FieldSep;
    for (int k = 1; k <= MaxCats && RecCat[s][k] > 0; ++k) {
        if (k > 1)
            line += ItemSep;
        line += std::to_string(RecCat[s][k]);
    }
    line += FieldSep;
    line += PositiveOrEmpty(RecGender[s]);
    line += FieldSep;
    line += PositiveOrEmpty(RecAux[s]);
    line += FieldSep;
    line += RecPTense[s];
    line += FieldSep;
    line += RecPPart[s];
    line += FieldSep;
    line += PositiveOrEmpty(RecLevel[s]);
    line += FieldSep;
    line += JoinWords(syn, MaxSyn);
    line += FieldSep;
    line += JoinWords(ant, MaxAnt);
    line += FieldSep;
    const int langs = LangLimit();
    for (int lang = 1; lang <= langs; ++lang) {
        if (lang > 1)
            line += LangSep;
        const WordList& trans = RecTrans[s][lang];
        // The first translation is written even when blank, so that the
        // groups keep their places.
        line += trans[1];
        // Translations are not sorted, so a blank one ends its group: with places 1 and 3 filled
        // and 2 blank, only the first is written.
        for (int k = 2; k <= MaxTrans && !rtl::IsBlank(trans[k]); ++k) {
            line += ItemSep;
            line += trans[k];
        }
    }
    // This is the eleventh separator, the one that closes field 10 when the line is split again.
    line += FieldSep;
    RecLine[s] = std::move(line);
}

void SaveCurRecords()
{
    // Only slots up to LangLimit are copied; the save area beyond them keeps what it held before.
    const int langs = LangLimit();
    for (int l = 1; l <= langs; ++l) {
        SavedWord[l] = RecWord[l];
        SavedVariant[l] = RecVariant[l];
        SavedMark[l] = RecMark[l];
        SavedType[l] = RecType[l];
        SavedGender[l] = RecGender[l];
        SavedAux[l] = RecAux[l];
        SavedPTense[l] = RecPTense[l];
        SavedPPart[l] = RecPPart[l];
        SavedLevel[l] = RecLevel[l];
        SavedCat[l] = RecCat[l];
        SavedSyn[l] = RecSyn[l];
        SavedAnt[l] = RecAnt[l];
        SavedTrans[l] = RecTrans[l];
    }
}

void RestoreCurRecords()
{
    // The limit is worked out afresh, so NLang should be the same as at the save: a larger one
    // would bring back older or initial values for the added slots. RecLine is not restored and
    // may differ from the fields until BuildRecLine composes it again.
    const int langs = LangLimit();
    for (int l = 1; l <= langs; ++l) {
        RecWord[l] = SavedWord[l];
        RecVariant[l] = SavedVariant[l];
        RecMark[l] = SavedMark[l];
        RecType[l] = SavedType[l];
        RecGender[l] = SavedGender[l];
        RecAux[l] = SavedAux[l];
        RecPTense[l] = SavedPTense[l];
        RecPPart[l] = SavedPPart[l];
        RecLevel[l] = SavedLevel[l];
        RecCat[l] = SavedCat[l];
        RecSyn[l] = SavedSyn[l];
        RecAnt[l] = SavedAnt[l];
        RecTrans[l] = SavedTrans[l];
    }
}

} // namespace common
