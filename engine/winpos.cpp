#include "winpos.h"

namespace common {

std::string IniFileName;
std::unique_ptr<platform::TIniFile> IniFile;

void ReadWinPos(const std::string&, TWinPos& pos) { pos = TWinPos{}; }
void WriteWinPos(const std::string&, const TWinPos&) {}
void SetWinPos(TWinPos& pos, int32_t left, int32_t top, int32_t width, int32_t height)
{
    pos.Left = left;
    pos.Top = top;
    pos.Width = width;
    pos.Height = height;
}

} // namespace common
