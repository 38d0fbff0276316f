/*
 * Stores window positions in the ini file as "left,top,width,height" and decides whether a stored
 * one still suits the present screens. Reading treats a missing file or entry as no position,
 * while writing without an open ini file raises.
 */
#include "engine/winpos.h"

#include "engine/appstate.h"
#include "platform/core/rtl.h"

namespace common {

std::string IniFileName;
std::unique_ptr<platform::TIniFile> IniFile;

void ReadWinPos(const std::string& ident, TWinPos& pos)
{
    pos = TWinPos{};
    std::string text;
    try {
        if (IniFile)
            text = IniFile->ReadString(EditionName, ident, std::string());
    } catch (const std::exception&) {
        text.clear(); // a stored position that cannot be read counts as none
    }
    if (text.size() < 2)
        return;

    std::string parts[4];
    int k = 0;
    for (char c : text) {
        if (c == ',') {
            // Stopping at the fourth comma keeps k within parts; "10,20,300,200,5" loses its 5.
            if (++k == 4)
                break;
        } else {
            parts[k] += c;
        }
    }

    int32_t* fields[4] = {&pos.Left, &pos.Top, &pos.Width, &pos.Height};
    for (int i = 0; i < 4; ++i) {
        // A blank part leaves its field at the default set above.
        if (!rtl::IsBlank(parts[i]))
            *fields[i] = rtl::StrToInt(parts[i]);
    }
}

void WriteWinPos(const std::string& ident, const TWinPos& pos)
{
    if (!IniFile)
        throw platform::EIniFileException(IniFileName);
    IniFile->WriteString(EditionName, ident,
                         std::to_string(pos.Left) + "," + std::to_string(pos.Top) + "," +
                             std::to_string(pos.Width) + "," + std::to_string(pos.Height));
}

void SetWinPos(TWinPos& pos, int32_t left, int32_t top, int32_t width, int32_t height)
{
    pos.Left = left;
    pos.Top = top;
    pos.Width = width;
    pos.Height = height;
}

namespace {

// Ranges that merely touch do not overlap: 0 with size 100 misses one starting at 100. The 64-bit
// sums leave room for 32-bit coordinates.
bool Overlap(int64_t from, int64_t size, int64_t otherFrom, int64_t otherSize)
{
    return from < otherFrom + otherSize && otherFrom < from + size;
}

} // namespace

// A zero in stored means the design value applies. On false, result is the design position.
bool BoundedWinPos(const Bounds& stored, const Bounds& design, const std::vector<Bounds>& screens,
                   Bounds& result)
{
    result = design;
    Bounds wanted = design;
    if (stored.left != 0)
        wanted.left = stored.left;
    if (stored.top != 0)
        wanted.top = stored.top;
    if (stored.width != 0)
        wanted.width = stored.width;
    if (stored.height != 0)
        wanted.height = stored.height;
    if (wanted.width < design.width || wanted.height < design.height)
        return false;
    for (const Bounds& screen : screens) {
        if (screen.width <= 0 || screen.height <= 0)
            continue;
        if (!Overlap(wanted.left, wanted.width, screen.left, screen.width) ||
            !Overlap(wanted.top, wanted.height, screen.top, screen.height))
            continue;
        // Only a stored size must fit: the design size is the window's own.
        if ((stored.width != 0 && wanted.width > screen.width) || (stored.height != 0 && wanted.height > screen.height))
            continue;
        // The first screen that fits decides, and partial overlap is enough: left 900 with width
        // 400 passes on a screen 1024 wide starting at 0, if the heights agree too.
        result = wanted;
        return true;
    }
    return false;
}

} // namespace common
