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

namespace {

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string LowerAscii(const std::string& s)
{
    std::string out = s;
    for (char& c : out)
        c = LowerAscii(c);
    return out;
}

} // namespace

ExeNames NamesFromFileName(const std::string& f)
{
    ExeNames names;
    const std::string head = LowerAscii(f.substr(0, 8));
    const bool zentolis = head == "zentolis";
    const bool zentomek = head == "zentomek";
    names.ProductCode = (zentolis || zentomek) ? "Zentoqu" : f;
    names.EditionName = zentolis ? "Zentolis" : zentomek ? "Zentomek" : f;
    // Program files carry no extension here, so a 12-character name without
    // one holds its codes where a name with ".exe" would.
    const bool bareTwelve = f.size() == 12 && f.find('.') == std::string::npos;
    if ((f.size() >= 13 && f[12] == '.') || bareTwelve) {
        names.LangCodeA = LowerAscii(f.substr(8, 2));
        names.LangCodeB = LowerAscii(f.substr(10, 2));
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
        folder = path.substr(0, slash + 1);
        fileName = path.substr(slash + 1);
    }
}

namespace {

bool IsLanguage(int32_t n)
{
    return n >= 1 && n <= messtext::MaxLang;
}

} // namespace

LangSettings MendLangSettings(int32_t lang, int32_t langA, int32_t langB)
{
    LangSettings s;
    // Every per-language table is indexed with these numbers, so a pair that
    // is not two languages is taken as no pair at all.
    if (!IsLanguage(langA) || !IsLanguage(langB)) {
        s.LangA = 1;
        s.LangB = 2;
    } else {
        s.LangA = langA;
        s.LangB = langB;
    }
    s.ScreenLang = IsLanguage(lang) ? lang : s.LangA;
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

std::string ReplaceNoCase(const std::string& text, const std::string& placeholder,
                          const std::string& replacement)
{
    if (placeholder.empty())
        return text;
    const std::string lowText = LowerAscii(text);
    const std::string lowPlaceholder = LowerAscii(placeholder);
    std::string out;
    size_t from = 0;
    for (;;) {
        const size_t at = lowText.find(lowPlaceholder, from);
        if (at == std::string::npos)
            break;
        out.append(text, from, at - from);
        out += replacement;
        from = at + placeholder.size();
    }
    out.append(text, from, std::string::npos);
    return out;
}

int OtherLang(int screenLang, int langA, int langB)
{
    return screenLang == langA ? langB : langA;
}

std::string ComposeCaption(const std::string& editionName, int screenLang, int langA)
{
    return editionName + " " + messtext::Msg(screenLang, 2) + " " + messtext::LangName(screenLang, langA) + "-" +
           messtext::Msg(screenLang, 11);
}

std::string LangButtonHint(int screenLang, int other)
{
    return ReplaceNoCase(messtext::Msg(screenLang, 126), "<lang>", messtext::LangName(screenLang, other));
}

std::string SwitchButtonHint(int screenLang, int langB)
{
    return ReplaceNoCase(messtext::Msg(screenLang, 125), "<lang>", messtext::LangName(screenLang, langB));
}

std::string SearchButtonHint(int screenLang)
{
    return ReplaceNoCase(messtext::Msg(screenLang, 128), "\\n", "\r\n");
}

std::string RecordsText(int32_t count)
{
    return "Records:" + std::to_string(count);
}

std::string SearchLabelText(int screenLang, const std::string& searchText)
{
    if (rtl::IsBlank(searchText))
        return std::string();
    return messtext::Msg(screenLang, 119) + " " + messtext::Msg(screenLang, 118) + ": " + searchText;
}

} // namespace zapp
