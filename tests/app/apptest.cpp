/*
 * Gives each application test the same starting point and takes it away again. SetUp empties the
 * global tables and routes error and question boxes into the test object, where a question is
 * answered with m_answer and no box waits for a user. TearDown detaches the globals from the test
 * object and its temporary folder before both go. The copy functions fill a program folder for the
 * code under test to read.
 */
#include "tests/app/apptest.h"

#include <filesystem>

#include "engine/common.h"
#include "platform/qt/fareast.h"
#include "platform/qt/guarded.h"
#include "texts/messtext.h"
#include "app/splash.h"

namespace apptest {

const std::initializer_list<const char*> AllFixtures = {"Zentorax.C01", "Zentorax.C02", "Zentorax.C06",
                                                        "Zentorax.D01", "Zentorax.D02", "Zentorax.D06"};

void CopyFixtures(const std::string& folder, std::initializer_list<const char*> names)
{
    // Folder and name are joined without a separator, so folder has to end with one.
    for (const char* name : names)
        testsupport::WriteBytes(folder + name, testsupport::ReadBytes(testsupport::Fixture(std::string("app/") + name)));
}

int CopySampleData(const std::string& folder)
{
    int n = 0;
    const std::filesystem::path data = std::filesystem::path(ZENTO_SOURCE_DIR) / "data";
    // directory_iterator throws on a missing folder; a source tree without sample data gives the
    // count 0 instead.
    if (!std::filesystem::is_directory(data))
        return 0;
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        // rfind limited to position 0 can match only at the start, which makes it a prefix test.
        if (entry.is_regular_file() && name.rfind("Zentorax.", 0) == 0) {
            std::filesystem::copy_file(entry.path(), folder + name);
            ++n;
        }
    }
    return n;
}

void AppTest::SetUp()
{
    messtext::ResetControlFiles();
    messtext::ExeDir.clear();
    common::EditionName.clear();
    common::ProductCode.clear();
    common::SplashShowing = false;
    common::ProgressMax = 0;
    common::ScreenLang = 0;
    common::LangA = 0;
    common::LangB = 0;
    common::IniFile.reset();
    common::ApplicationTitle = "Zentolis List Words";
    // Languages count from 1, so element 0 of these tables is left alone.
    for (int d = 1; d <= common::MaxLangs; ++d) {
        common::DataFile[d].clear();
        common::DataLine[d].Clear();
        common::RecCount[d] = 0;
    }
    platform::SetFarEastLocale(false);
    // Both hooks capture this, so TearDown has to remove them before the test object is destroyed.
    platform::SetErrorBoxHook([this](const QString& message) { m_errors << message; });
    platform::SetQuestionHook([this](const QString& title, const QString& text, QMessageBox::StandardButtons buttons) {
        m_questions.push_back(Question{title, text, static_cast<int>(buttons)});
        return m_answer;
    });
}

void AppTest::TearDown()
{
    RemoveSplash();
    common::IniFile.reset();
    common::CloseMainLog();
    platform::SetErrorBoxHook(nullptr);
    platform::SetQuestionHook(nullptr);
    platform::SetFarEastLocale(false);
    // The program folder goes with the test; nothing may still point into it.
    messtext::ResetControlFiles();
    messtext::ExeDir.clear();
    for (int d = 1; d <= common::MaxLangs; ++d)
        common::DataFile[d].clear();
}

void AppTest::WriteIni(const std::string& text, const std::string& name) const
{
    testsupport::WriteBytes(m_dir.File(name), text);
}

} // namespace apptest
