// Code pages of the program's 8-bit text. The engine and the tables keep
// their text as bytes in the code page that a language's font character set
// names; text is converted only where it meets the screen.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Returns the iconv name of the code page that a font character set names.
// Only the low 8 bits of fontChar count. 0 and 1 give "CP1252"; 222 "CP874",
// 238 "CP1250", 204 "CP1251", 161 "CP1253", 162 "CP1254", 177 "CP1255",
// 178 "CP1256", 186 "CP1257", 163 "CP1258", 128 "CP932" (Shift-JIS),
// 129 "CP949" (Korean), 134 "GBK", 136 "BIG5"; every other value "CP1252".
std::string CodePageName(int fontChar);

// Converts 8-bit text in the code page of fontChar to UTF-8. A byte the code
// page leaves undefined, or a double-byte sequence cut short, becomes U+FFFD
// and the conversion goes on after it. Never fails.
std::string ToUtf8(int fontChar, std::string_view bytes);

// Converts UTF-8 text to 8-bit text in the code page of fontChar. A character
// the code page cannot hold, and each byte of malformed UTF-8, becomes "?".
// Never fails.
std::string FromUtf8(int fontChar, std::string_view utf8);

} // namespace platform
