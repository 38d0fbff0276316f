#include "app/startup.h"

#include <QCoreApplication>

#include "engine/appstate.h"
#include "texts/messtext.h"
#include "platform/qt/qtext.h"
#include "platform/core/rtl.h"

namespace zapp {

const std::string OwnerCaption = "\xA9 Zentorax";

std::string ApplicationHint;

void SetApplicationTitle(const std::string& title)
{
    common::ApplicationTitle = title;
    QCoreApplication::setApplicationName(platform::CharsetToQ(0, title));
}

ExeNames NamesFromFileName(const std::string& f)
{
    ExeNames names;
    const std::string head = rtl::LowerAscii(f.substr(0, 8));
    const bool zentolis = head == "zentolis";
    const bool zentomek = head == "zentomek";
    names.ProductCode = (zentolis || zentomek) ? "Zentoqu" : f;
    names.EditionName = zentolis ? "Zentolis" : zentomek ? "Zentomek" : f;
    // Program files carry no extension here, so a 12-character name without
    // one holds its codes where a name with ".exe" would.
    const bool bareTwelve = f.size() == 12 && f.find('.') == std::string::npos;
    if ((f.size() >= 13 && f[12] == '.') || bareTwelve) {
        names.LangCodeA = rtl::LowerAscii(f.substr(8, 2));
        names.LangCodeB = rtl::LowerAscii(f.substr(10, 2));
    } else {
        names.LangCodeA = "th";
        names.LangCodeB = "po";
    }
    names.ProductCode += names.LangCodeA + names.LangCodeB;
    names.EditionName += names.LangCodeA + names.LangCodeB;
    return names;
}

void SplitExePath(const std::string& path, std::string& folder, std::string& fileName)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        folder.clear();
        fileName = path;
    } else {
        // "/opt/demo/run" gives "/opt/demo/" and "run"; the kept slash lets a file name be
        // appended directly.
        folder = path.substr(0, slash + 1);
        fileName = path.substr(slash + 1);
    }
}

LangSettings MendLangSettings(int32_t lang, int32_t langA, int32_t langB)
{
    LangSettings s;
    // Every per-language table is indexed with these numbers, so a pair that
    // is not two languages is taken as no pair at all.
    if (!messtext::ValidLang(langA) || !messtext::ValidLang(langB)) {
        s.LangA = 1;
        s.LangB = 2;
    } else {
        s.LangA = langA;
        s.LangB = langB;
    }
    s.ScreenLang = messtext::ValidLang(lang) ? lang : s.LangA;
    return s;
}

LangSettings ReadLangSettings(const platform::TIniFile& ini, const std::string& productCode)
{
    const int32_t lang = ini.ReadInteger(productCode, "Lang", 0);
    const int32_t langA = ini.ReadInteger(productCode, "LangA", 0);
    const int32_t langB = ini.ReadInteger(productCode, "LangB", 0);
    return MendLangSettings(lang, langA, langB);
}

ShutdownWriteKind ShutdownWrite(bool windowMoved, const LangSettings& start, const LangSettings& now)
{
    if (windowMoved)
        return ShutdownWriteKind::PositionAndLanguages;
    if (!(start == now))
        return ShutdownWriteKind::Languages;
    return ShutdownWriteKind::Nothing;
}

void WriteShutdownSettings(ShutdownWriteKind what, const common::TWinPos& pos, const LangSettings& now,
                           const std::string& productCode)
{
    if (what == ShutdownWriteKind::Nothing)
        return;
    common::IniFile = std::make_unique<platform::TIniFile>(common::IniFileName);
    struct FreeAtEnd {
        ~FreeAtEnd() { common::IniFile.reset(); }
    } freeAtEnd;
    if (what == ShutdownWriteKind::PositionAndLanguages)
        common::WriteWinPos("ListMenu", pos);
    common::IniFile->WriteInteger(productCode, "Lang", now.ScreenLang);
    common::IniFile->WriteInteger(productCode, "LangA", now.LangA);
    common::IniFile->WriteInteger(productCode, "LangB", now.LangB);
}

} // namespace zapp
