/*
 * Turns the program's 8-bit text into Qt text and back, and puts together captions and hints from
 * the numbered screen texts. A language number selects both code page and font through messtext,
 * so text must be converted with the number of the language it was written in. The composing
 * functions return bytes still in the screen language's code page; the caller converts them with
 * ToQ or ToQLines.
 */
#include "app/screentext.h"

#include <QWidget>

#include "platform/core/rtl.h"
#include "platform/qt/qtext.h"
#include "texts/messtext.h"

namespace zapp {

QString ToQ(int lang, const std::string& bytes)
{
    return platform::CharsetToQ(messtext::FontChar(lang), bytes);
}

QString ToQLines(int lang, const std::string& bytes)
{
    QString text = ToQ(lang, bytes);
    text.replace("\r\n", "\n");
    return text;
}

std::string FromQ(int lang, const QString& text)
{
    return platform::CharsetFromQ(messtext::FontChar(lang), text);
}

QFont LangFont(const QFont& base, int lang)
{
    return platform::CharsetFont(base, messtext::FontName(lang), messtext::FontChar(lang));
}

void ApplyLangFont(QWidget* w, int lang)
{
    if (w != nullptr)
        w->setFont(LangFont(w->font(), lang));
}

void DrawCaptionText(QWidget* window, int lang, const std::string& text)
{
    if (window != nullptr)
        window->setWindowTitle(ToQ(lang, text));
}

std::string ReplaceNoCase(const std::string& text, const std::string& placeholder,
                          const std::string& replacement)
{
    // An empty placeholder would be found at every position without moving the search forward, and
    // the loop would never end.
    if (placeholder.empty())
        return text;
    // Matches are looked up in the lowered copies but cut from the original text, so the kept
    // parts retain their case. This relies on lowering leaving every byte at its place.
    const std::string lowText = rtl::LowerAscii(text);
    const std::string lowPlaceholder = rtl::LowerAscii(placeholder);
    std::string out;
    size_t from = 0;
    for (;;) {
        const size_t at = lowText.find(lowPlaceholder, from);
        if (at == std::string::npos)
            break;
        out.append(text, from, at - from);
        out += replacement;
        // The search resumes behind the placeholder in the source text, so a replacement that
        // itself contains the placeholder is not expanded again.
        from = at + placeholder.size();
    }
    out.append(text, from, std::string::npos);
    return out;
}

int OtherLang(int screenLang, int langA, int langB)
{
    // With langA 2 and langB 1, screen language 2 gives 1 and 1 gives 2; a screen language outside
    // the pair, such as 5, gives 2.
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
    // The placeholder is two characters, a backslash and an n, as written in the screen text, not
    // a line feed.
    return ReplaceNoCase(messtext::Msg(screenLang, 128), "\\n", "\r\n");
}

std::string RecordsText(int32_t count)
{
    return "Records:" + std::to_string(count);
}

std::string SearchCaption(int screenLang)
{
    return messtext::Msg(screenLang, 119) + " " + messtext::Msg(screenLang, 118);
}

} // namespace zapp
