// Record lines and the current-record slots.
//
// A record line holds fields separated by FieldSep: 0 headword (with an
// optional "^variant" and "#mark"), 1 word type, 2 up to five categories,
// 3 gender, 4 auxiliary, 5 past tense, 6 past participle, 7 level,
// 8 synonyms, 9 antonyms, 10 translations (one "#"-separated group per
// language, items separated by "^"). See docs/record-line.md.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "texts/messtext.h"

namespace common {

constexpr char FieldSep = '`';
constexpr char ItemSep = '^';
constexpr char LangSep = '#';
constexpr int MaxCats = 5;
constexpr int MaxSyn = 20;
constexpr int MaxAnt = 20;
constexpr int MaxTrans = 20;
constexpr int MaxLangs = 8;
constexpr int ScratchSlot = 0;
constexpr int SlotCount = MaxLangs + 1; // slots 0..8

// A language slot, 1..MaxLangs, is a language column of the screen texts.
static_assert(messtext::MaxLang == MaxLangs);
using messtext::ValidLang;

// Returns the language count the slot loops run to: NLang, but never past
// the arrays, whatever state the control-file tables are in.
int LangLimit();

// Per-slot tables, indexed by slot 0..8; positions count from 1 (place 0 unused).
using CatList = std::array<int8_t, MaxCats + 1>;             // [1..5]
using WordList = std::array<std::string, MaxSyn + 1>;        // [1..20]
using TransLists = std::array<WordList, MaxLangs + 1>;       // [1..8][1..20]

extern std::array<std::string, SlotCount> RecLine;
extern std::array<std::string, SlotCount> RecWord;
extern std::array<std::string, SlotCount> RecVariant;
extern std::array<int8_t, SlotCount> RecMark;
extern std::array<int8_t, SlotCount> RecType;
extern std::array<int8_t, SlotCount> RecGender;
extern std::array<int8_t, SlotCount> RecAux;
extern std::array<std::string, SlotCount> RecPTense;
extern std::array<std::string, SlotCount> RecPPart;
extern std::array<int8_t, SlotCount> RecLevel;
extern std::array<CatList, SlotCount> RecCat;
extern std::array<WordList, SlotCount> RecSyn;
extern std::array<WordList, SlotCount> RecAnt;
extern std::array<TransLists, SlotCount> RecTrans;

// The save area: one copy of slots 1..8 (every field but RecLine), indexed
// by language 1..8 (place 0 unused).
using LangArray8 = std::array<int8_t, MaxLangs + 1>;
using LangArrayS = std::array<std::string, MaxLangs + 1>;
extern LangArrayS SavedWord;
extern LangArrayS SavedVariant;
extern LangArray8 SavedMark;
extern LangArray8 SavedType;
extern LangArray8 SavedGender;
extern LangArray8 SavedAux;
extern LangArrayS SavedPTense;
extern LangArrayS SavedPPart;
extern LangArray8 SavedLevel;
extern std::array<CatList, MaxLangs + 1> SavedCat;
extern std::array<WordList, MaxLangs + 1> SavedSyn;
extern std::array<WordList, MaxLangs + 1> SavedAnt;
extern std::array<TransLists, MaxLangs + 1> SavedTrans;

// Splits line at separator into fields[0..high]: every element is emptied
// first; k separators give k+1 fields. Text after field high is dropped;
// nothing is written beyond fields[high].
void SplitFields(std::string_view line, char separator, std::string* fields, int high);
// The same with views of line in place of copies: fields[0..high] get the
// very texts SplitFields gives, fields the line lacks empty. The views live
// as long as the text of line.
void SplitFieldViews(std::string_view line, char separator, std::string_view* fields, int high);

// The place of the first "^" or "#" in field 0, or its end: field 0 up to
// there is the word.
size_t WordEnd(std::string_view field);

// Field 0 of a record line taken apart as ParseRecord reads it: the word (up
// to WordEnd), then either "^variant" (which may carry "#mark") or "#mark";
// the mark is all that follows that "#". Views of field.
struct HeadField {
    std::string_view word, variant, mark;
};
HeadField SplitHeadField(std::string_view field);

// Calls item(k, text) for the items k = 1..MaxCats of a category field; a
// "^" ends an item, and so does the field's last character once taken in,
// so a trailing "^" adds no empty item.
template <typename ItemFn>
void ForEachCategoryItem(std::string_view field, ItemFn item)
{
    int k = 1;
    size_t start = 0;
    for (size_t i = 0; i < field.size(); ++i) {
        const bool sep = field[i] == ItemSep;
        if (sep || i + 1 == field.size()) {
            item(k, field.substr(start, (sep ? i : i + 1) - start));
            if (++k > MaxCats)
                return;
            start = i + 1;
        }
    }
}

// The fields of a record line that are read; fields after them play no part.
constexpr int RecordFields = 11;

// Fields 0..RecordFields - 1 of a line as views, located in one pass over
// it: Field(k) is the text SplitFieldViews(line, FieldSep, ...) gives at k.
// Nothing is copied; the views live as long as the text of line.
class LineFields {
public:
    explicit LineFields(std::string_view line);

    std::string_view Field(int k) const
    {
        const size_t at = static_cast<size_t>(k);
        if (at > m_found)
            return std::string_view();
        const size_t from = at == 0 ? 0 : m_ends[at - 1] + 1;
        return at < m_found ? m_line.substr(from, m_ends[at] - from) : m_line.substr(from);
    }

private:
    // Room for the places of a block of separators written past the last
    // one wanted.
    static constexpr size_t Slack = 16;
    std::string_view m_line;
    size_t m_found; // separators found, at most RecordFields
    size_t m_ends[RecordFields + Slack]; // their places, the first m_found set
};

// What the word list reads of a record, without a slot: the values that
// ParseRecord gives RecWord, RecType and RecCat[1..5] of a slot and
// RecTrans[..][into][1], the words as views of the line.
struct ListFields {
    std::string_view word;
    int8_t type = 0;
    CatList cats{};
    std::string_view firstTrans;
};

// Reads fields from line for the translation language into (1..8; any
// other number gives an empty firstTrans). Returns false where ParseRecord
// would raise a conversion error for the line (a malformed number in fields
// 1, 2, 3, 4 or 7); fields are then unspecified.
bool ReadListFields(std::string_view line, int into, ListFields& fields);
// The same from the line's fields.
bool ReadListFields(const LineFields& field, int into, ListFields& fields);

// Returns the first translation into language into of a translation field
// (field 10) as ParseRecord reads it into RecTrans[..][into][1]: empty when
// the field is blank or its group of into is never reached (beyond NLang,
// or after a 21st translation of an earlier language).
std::string_view FirstTranslation(std::string_view trans, int into);

// Fills slot s (0..8) from RecLine[s], replacing every other field of it.
// Raises rtl::EConvertError for a malformed number; the slot then keeps what
// was read before the failing field, everything after it cleared.
void ParseRecord(int s);

// Reads the head of a record line without touching any slot: the word,
// the word type as the whole 32-bit value, gender and categories c1..c5 as
// low 8 bits. d is the line's language and does not change the result.
// Raises rtl::EConvertError for a malformed number.
void ReadRecordHead(int d, std::string_view line, std::string& word, int32_t& wordType,
                    int8_t& gender, int8_t& c1, int8_t& c2, int8_t& c3, int8_t& c4, int8_t& c5);

// Normalises the lists of slot s in place (related words cleaned and
// ordered by the sort key of language d, categories ascending) and puts the
// composed line into RecLine[s]; the line ends with a FieldSep.
void BuildRecLine(int s, int d);

// Empties slot s except its RecLine.
void ClearCurRecord(int s);

// Copies slots 1..NLang into the save area, and back.
void SaveCurRecords();
void RestoreCurRecords();

} // namespace common
