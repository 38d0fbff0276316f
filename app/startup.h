// Start-up and shut-down rules that need no window: the names taken from the
// executable's file name, the languages read from the INI file and what
// shut-down writes back.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/inifile.h"
#include "engine/winpos.h"

namespace zapp {

// The maker's caption, shown by the label Copyright of the splash and the
// main window. Windows-1252.
extern const std::string OwnerCaption;

// The application hint, set by the main block just before the message loop.
extern std::string ApplicationHint;

// Sets the application title that the splash heading and the load progress
// are built from (common::ApplicationTitle), and gives it to the application
// object as its name, which the error box uses as its title.
void SetApplicationTitle(const std::string& title);

// The names that the executable's file name gives the run.
struct ExeNames {
    std::string EditionName;
    std::string ProductCode;
    std::string LangCodeA;
    std::string LangCodeB;
};

// Derives the names from file name f (no folder). The first eight
// characters, with A-Z lower-cased, choose "Zentolis"/"Zentomek" as edition
// and "Zentoqu" as product code; any other name serves as both. The two
// language codes are characters 9-10 and 11-12, lower-cased, when the 13th
// character is "." or the name is exactly 12 characters long without any
// "." (programs here carry no extension); otherwise "th" and "po". Both
// codes are appended to both names.
ExeNames NamesFromFileName(const std::string& f);

// Splits a full executable path into its folder (with the closing "/") and
// its file name.
void SplitExePath(const std::string& path, std::string& folder, std::string& fileName);

// The three languages of the run.
struct LangSettings {
    int ScreenLang = 0;
    int LangA = 0;
    int LangB = 0;
    bool operator==(const LangSettings&) const = default;
};

// Completes the values read from the INI file (0 for missing or not a
// number): a list or translation language outside 1..8 makes the pair 1 and
// 2; a screen language outside 1..8 becomes the list language.
LangSettings MendLangSettings(int32_t lang, int32_t langA, int32_t langB);

// Reads "Lang", "LangA" and "LangB" from section [productCode] of ini as
// integers with default 0 and mends them with MendLangSettings.
LangSettings ReadLangSettings(const platform::TIniFile& ini, const std::string& productCode);

// What shut-down writes to the INI file.
enum class ShutdownWriteKind {
    Nothing,                // nothing moved, no language changed
    Languages,              // the three languages
    PositionAndLanguages,   // the window position and the three languages
};

// Decides what shut-down writes: everything after a move by the user, the
// languages when one of them differs from its start value, else nothing.
ShutdownWriteKind ShutdownWrite(bool windowMoved, const LangSettings& start, const LangSettings& now);

// Carries out a shut-down write decided by ShutdownWrite: points
// common::IniFile at a fresh object on common::IniFileName, writes the
// position pos under "ListMenu" in section [EditionName] when asked, then
// "Lang", "LangA" and "LangB" into section [productCode], and frees the
// object again (also on failure). Raises the INI file's "Unable to write to"
// error when a write fails.
void WriteShutdownSettings(ShutdownWriteKind what, const common::TWinPos& pos, const LangSettings& now,
                           const std::string& productCode);

} // namespace zapp
