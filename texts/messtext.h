// The unit MessText: the control files of the eight screen languages and the
// tables filled from them (screen texts, language, word-type and category
// names, category marks, fonts). Filled once at start-up, read-only after.
//
// Every table is read through a bounds-checked accessor whose first argument
// is the language (the column): a read outside a table's rows or columns
// gives the empty text, 0 or false and never touches memory outside it.
#pragma once

#include <string>

namespace messtext {

constexpr int MaxLang = 8;        // columns 1..8
constexpr int MsgRows = 145;      // Msg rows 1..145
constexpr int LangNameRows = 8;   // LangName rows 1..8
constexpr int WordTypeRows = 15;  // WordTypeName rows 0..15
constexpr int CatRows = 99;       // CatName / CatFlag rows 0..99

// Returns true when lang is a language column, 1..MaxLang.
constexpr bool ValidLang(int lang) { return lang >= 1 && lang <= MaxLang; }

// Number of dictionary languages: 0 before the control files are read, 8 after.
extern int NLang;
// Number of "WT" records in the last existing control file read.
extern int WordTypeCount;
// Largest number of "C" records in any control file read.
extern int CatCount;
// Largest number of "M" records in any control file read.
extern int MsgCount;
// Folder the control files are read from; ends with "/".
extern std::string ExeDir;

// Screen text row (1..145) in screen language lang.
const std::string& Msg(int lang, int row);
// Name of dictionary language k (1..8) written in screen language lang.
const std::string& LangName(int lang, int k);
// Name of word type t (0..15; row 0 is empty) in screen language lang.
const std::string& WordTypeName(int lang, int t);
// Name of category c (0..99; row 0 is empty) in screen language lang.
const std::string& CatName(int lang, int c);
// True when the control file of language lang marks category c neutral.
bool CatFlag(int lang, int c);
// Font face of text written in language lang ("" outside 1..8).
const std::string& FontName(int lang);
// Windows font character set of text written in language lang (0 outside 1..8).
int FontChar(int lang);

// Reads Zentorax.C01..C08 from ExeDir into the tables, once per run (a second
// call returns at once). A missing file is skipped. Raises rtl::EConvertError
// for a malformed "FONTCHAR=" value and rtl::EInOutError for a file that
// exists but cannot be read; what was read until then stays, NLang holds the
// number of the file being read, and the English fallback is not applied.
void LoadControlFiles();

// Returns every table, count and the once-only flag to the state before the
// first LoadControlFiles, so that tests can load another set of files.
void ResetControlFiles();

// Setters for tests and tools that need tables without control files.
void SetFontChar(int lang, int value);
void SetCatFlag(int lang, int c, bool value);

} // namespace messtext
