// A deterministic generator of a realistic language pair for the engine's
// benchmarks: words of mixed length with accents, reflexive prefixes and
// bracketed groups, one to five categories (some neutral), one to twenty
// translations, synonyms and antonyms, and headwords with several senses.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace langgen {

// Categories that the generated pair treats as neutral.
constexpr int NeutralCats[] = {7, 12, 25};

// Marks NeutralCats neutral for languages a and b (control tables must be in
// place: NLang set).
void MarkNeutral(int a, int b);

// Returns count record lines of language d, with translations into language
// other, in record-key order and with pairwise different record keys. The
// same arguments give the same lines on every run and machine.
std::vector<std::string> MakeLanguage(int d, int other, int count, uint32_t seed);

// Returns lines in an order shuffled by seed, the same on every run.
std::vector<std::string> Shuffled(std::vector<std::string> lines, uint32_t seed);

// Writes lines as a data file (CR LF), with a "#R:" header when withCount.
void WriteDataFile(const std::string& path, const std::vector<std::string>& lines, bool withCount);

} // namespace langgen
