// Settings of the run that the engine reads and the application sets at
// start-up: the language pair, the screen language and the names taken from
// the executable's file name.
#pragma once

#include <string>

#include "texts/messtext.h"

namespace common {

using messtext::ExeDir;   // folder of the program file, ending with "/"
using messtext::NLang;

// List language, translation language and screen language (1..8; 0 unset).
extern int LangA;
extern int LangB;
extern int ScreenLang;
// Edition name and product code, each followed by the two language codes of
// the executable's name.
extern std::string EditionName;
extern std::string ProductCode;
// The application title ("Zentolis List Words"), set by the main block.
extern std::string ApplicationTitle;
// The program's version text, shown by the About window and sent with the
// update check.
extern const std::string VersionText;

} // namespace common
