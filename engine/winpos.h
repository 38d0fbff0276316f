// Window positions kept in the INI file: Left,Top,Width,Height in decimal
// under a window's key in section [EditionName].
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/inifile.h"

namespace common {

// A window's outer rectangle in screen pixels; a field of 0 means that
// nothing is stored for it and the window leaves that property alone.
struct TWinPos {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;
};

// Full name of the INI file and the profile object opened on it; the
// application sets both at start-up before reading or writing a position.
extern std::string IniFileName;
extern std::unique_ptr<platform::TIniFile> IniFile;

// Reads the text under ident in section [EditionName] into pos: all zeros
// for no value, a text shorter than 2 characters, no IniFile or any error
// while reading. Up to four comma-separated parts go to Left, Top, Width and
// Height (a fourth "," ends the text); a blank part leaves its field 0.
// Raises rtl::EConvertError for a part that is not an integer; the fields
// before it keep their values, the later ones stay 0.
void ReadWinPos(const std::string& ident, TWinPos& pos);

// Stores pos as "Left,Top,Width,Height" under ident in section
// [EditionName]. Raises the profile object's write error ("Unable to write
// to <file>"), also when IniFile is not set up.
void WriteWinPos(const std::string& ident, const TWinPos& pos);

// Puts the four values into pos, in this order.
void SetWinPos(TWinPos& pos, int32_t left, int32_t top, int32_t width, int32_t height);

// A rectangle on the desktop, in 64 bits so that no sum of stored values
// can overflow.
struct Bounds {
    int64_t left = 0;
    int64_t top = 0;
    int64_t width = 0;
    int64_t height = 0;
    bool operator==(const Bounds&) const = default;
};

// Decides where a window goes from its stored position: each field of
// stored that is not 0 replaces that of design (the window's design place
// and size). The result is taken only when it lies at least partly on one
// of screens and each stored width and height is at least the design's and
// at most that of a screen the window lies on; otherwise the window takes
// its design place and size, so that no stored text can put it out of
// reach or make it unusably small. Returns true when the stored fields were
// taken; result holds the bounds in either case.
bool BoundedWinPos(const Bounds& stored, const Bounds& design, const std::vector<Bounds>& screens,
                   Bounds& result);

} // namespace common
