#include "platform/qt/qtext.h"

#include "platform/core/codepage.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace platform {

namespace {

QFontDatabase::WritingSystem WritingSystemOf(int fontChar)
{
    // Only the low byte counts: 460 is 256 + 204 and still selects Cyrillic.
    switch (fontChar & 0xFF) {
    case 222: return QFontDatabase::Thai;
    case 204: return QFontDatabase::Cyrillic;
    case 161: return QFontDatabase::Greek;
    case 177: return QFontDatabase::Hebrew;
    case 178: return QFontDatabase::Arabic;
    case 163: return QFontDatabase::Vietnamese;
    case 128: return QFontDatabase::Japanese;
    case 129: return QFontDatabase::Korean;
    case 134: return QFontDatabase::SimplifiedChinese;
    case 136: return QFontDatabase::TraditionalChinese;
    default: return QFontDatabase::Latin; // 0, 1, 238, 162, 186 and the rest
    }
}

} // namespace

QString CharsetToQ(int fontChar, const std::string& bytes)
{
    return QString::fromStdString(ToUtf8(fontChar, bytes));
}

std::string CharsetFromQ(int fontChar, const QString& text)
{
    return FromUtf8(fontChar, text.toStdString());
}

QFont CharsetFont(const QFont& base, const std::string& face, int fontChar)
{
    QFont font = base;
    // The face name is decoded with character set 0, whatever fontChar is.
    QString family = face.empty() ? base.family() : QString::fromStdString(ToUtf8(0, face));
    QStringList families{family};
    const QFontDatabase::WritingSystem system = WritingSystemOf(fontChar);
    if (system != QFontDatabase::Latin) {
        // fontconfig answers for substituted faces too ("Arial" is Liberation
        // Sans here), so ask it what the face really covers.
        QFont probe(family);
        const QString actual = QFontInfo(probe).family();
        const QStringList covering = QFontDatabase::families(system);
        // With 222 and "Arial", a resolved family missing from the Thai list gives "Arial"
        // followed by the first Thai family. When no installed family covers the system, face
        // stays alone, as first() needs a non-empty list.
        if (!covering.contains(actual, Qt::CaseInsensitive) && !covering.isEmpty()) {
            families << covering.first();
        }
    }
    font.setFamilies(families);
    return font;
}

} // namespace platform
