#include "platform/qt/fareast.h"

#include <QLocale>

namespace platform {

namespace {

bool StartValue()
{
    const QLocale::Language language = QLocale::system().language();
    return language == QLocale::Chinese || language == QLocale::Japanese || language == QLocale::Korean;
}

bool& Flag()
{
    // The locale is read once, on first use, even when that use is a SetFarEastLocale that then
    // overwrites it.
    static bool flag = StartValue();
    return flag;
}

} // namespace

bool FarEastLocale() { return Flag(); }

void SetFarEastLocale(bool value) { Flag() = value; }

} // namespace platform
