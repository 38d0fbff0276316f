// Conversion of the word table's UTF-8 text into the 8-bit code pages in
// which the program reads each language: Windows-1252 for the Western
// languages, Windows-874 for Thai (language 6).
#pragma once

#include <stdexcept>
#include <string>

namespace datagen {

// Raised for text that is no valid UTF-8 or has a character the language's
// code page lacks; the message names the text and the code page.
class EEncodingError : public std::runtime_error {
public:
    explicit EEncodingError(const std::string& message) : std::runtime_error(message) {}
};

// Returns the iconv name of the code page of dictionary language lang (1..8).
const char* CodePageName(int lang);

// Returns the usual name of that code page ("Windows-1252", "Windows-874").
const char* CodePageTitle(int lang);

// Returns utf8 converted into the code page of language lang. Raises
// EEncodingError when it cannot be converted exactly.
std::string EncodeForLanguage(int lang, const std::string& utf8);

} // namespace datagen
