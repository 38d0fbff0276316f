// An INI file through the profile object, the stored window position,
// start-up's reading of the languages and the position and the settings
// dialog's reading of the server address, then one write.
// Input: the file; its last bytes also give the value written.
//
// Properties: every line of the file survives the profile's reading and
// writing unchanged (CR LF made its end), but for the one line a write
// replaces or the lines it adds; a value written reads back; the languages
// start-up takes are 1 to 8; a stored position is taken only where it lies
// on a screen and fits it, and never overflows (the sanitizers watch).

#include <cstdint>
#include <string>
#include <vector>

#include "app/settings.h"
#include "app/startup.h"
#include "engine/appstate.h"
#include "engine/winpos.h"
#include "platform/core/inifile.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

std::string Trimmed(std::string s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.pop_back();
    size_t from = 0;
    while (from < s.size() && (s[from] == ' ' || s[from] == '\t'))
        ++from;
    return s.substr(from);
}

// True when the lines of before stand in after in their order, all but at
// most one of them (the line a write replaced).
bool KeepsLines(const std::vector<std::string>& before, const std::vector<std::string>& after)
{
    if (before.size() == after.size()) {
        int differing = 0;
        for (size_t i = 0; i < before.size(); ++i)
            differing += before[i] != after[i] ? 1 : 0;
        return differing <= 1;
    }
    size_t j = 0;
    for (const std::string& line : after) {
        if (j < before.size() && line == before[j])
            ++j;
    }
    return j == before.size();
}

void CheckPosition(const common::TWinPos& pos)
{
    const common::Bounds design{247, 127, 273, 311};
    const std::vector<common::Bounds> screens{{0, 0, 1280, 1024}, {1280, -200, 800, 600}};
    common::Bounds result;
    const bool taken = common::BoundedWinPos({pos.Left, pos.Top, pos.Width, pos.Height}, design, screens, result);
    if (!taken) {
        FUZZ_CHECK(result == design, "a refused position gives the design bounds");
        return;
    }
    FUZZ_CHECK(result.width >= design.width && result.height >= design.height, "a taken size below the design");
    bool onScreen = false;
    for (const common::Bounds& s : screens) {
        onScreen = onScreen || (result.left < s.left + s.width && s.left < result.left + result.width &&
                                result.top < s.top + s.height && s.top < result.top + result.height &&
                                result.width <= std::max(s.width, design.width) &&
                                result.height <= std::max(s.height, design.height));
    }
    FUZZ_CHECK(onScreen, "a taken position off every screen or larger than it");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text = fuzzsupport::Bytes(data, size);
    const std::vector<std::string> lines = fuzzsupport::Lines(text, true);

    // The profile carries every line along.
    platform::Profile profile(text);
    std::string expected;
    for (const std::string& line : lines)
        expected += line + "\r\n";
    FUZZ_CHECK(profile.Text() == expected, "the profile's text differs from the file's lines");

    const std::string path = fuzzsupport::ScratchFolder() + "Zentoquennl.INI";
    fuzzsupport::WriteFile(path, text);
    common::EditionName = "Zentolisennl";
    common::ProductCode = "Zentoquennl";
    common::IniFileName = path;
    common::IniFile = std::make_unique<platform::TIniFile>(path);
    const platform::TIniFile& ini = *common::IniFile;

    const zapp::LangSettings langs = zapp::ReadLangSettings(ini, common::ProductCode);
    for (int lang : {langs.ScreenLang, langs.LangA, langs.LangB})
        FUZZ_CHECK(lang >= 1 && lang <= 8, "a language outside 1..8: " + std::to_string(lang));

    FUZZ_CHECK(!rtl::IsBlank(zapp::ReadWebBase(common::ProductCode)), "a blank server address");

    common::TWinPos pos;
    bool read = true;
    try {
        common::ReadWinPos("ListMenu", pos);
    } catch (const rtl::EConvertError&) {
        read = false;
    }
    if (read)
        CheckPosition(pos);

    // One write: a section and key of the program's, the value from the
    // input's last bytes (a value holds no line end).
    static const char* const sections[] = {"Zentoquennl", "ZENTOLISENNL", "New"};
    static const char* const keys[] = {"Lang", "langa", "ListMenu", "Other"};
    const std::string section = sections[size % 3];
    const std::string key = keys[(size / 3) % 4];
    std::string value = text.substr(text.size() > 12 ? text.size() - 12 : 0);
    std::erase_if(value, [](char c) { return c == '\r' || c == '\n'; });
    try {
        common::IniFile->WriteString(section, key, value);
    } catch (const platform::EIniFileException&) {
        fuzzsupport::Fail("a write to a writable file failed");
    }
    FUZZ_CHECK(ini.ReadString(section, key, "<none>") == Trimmed(value), "a value written does not read back");
    FUZZ_CHECK(KeepsLines(lines, fuzzsupport::Lines(fuzzsupport::ReadFile(path), true)),
               "a write changed lines it did not write");
    common::IniFile.reset();
    return 0;
}
