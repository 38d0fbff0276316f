// A loading environment for the engine's tests: a temporary program folder
// with an English control file, the language pair English (1) and Dutch (2),
// a recorder of the splash's progress and helpers that compose record lines.
#pragma once

#include <string>
#include <vector>

#include "engine/common.h"
#include "tests/support/enginestate.h"
#include "texts/messtext.h"
#include "platform/core/rtl.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

namespace loadenv {

// Writes what the splash would show, one entry per call, in order.
class ProgressRecorder final : public common::LoadProgress {
public:
    std::vector<std::string> events;
    void SetLabel1(const std::string& text) override { events.push_back("Label1=" + text); }
    void SetProgress1(const std::string& text, int fontLang) override
    {
        events.push_back("Progress1[" + std::to_string(fontLang) + "]=" + text);
    }
    void SetProgress2(const std::string& text) override { events.push_back("Progress2=" + text); }
    void SetBarMax(int32_t max) override { events.push_back("BarMax=" + std::to_string(max)); }
    void SetBarPosition(int32_t position) override
    {
        events.push_back("Bar=" + std::to_string(position));
    }
    void ProcessMessages() override { events.push_back("Process"); }
};

using testsupport::CrLf;

// A record line: word, type, categories, then the translation groups
// (field 10) and the synonyms. Fields 3 to 7 and 9 stay empty.
inline std::string Rec(const std::string& word, const std::string& type = "",
                       const std::string& cats = "", const std::string& trans = "",
                       const std::string& syn = "")
{
    const char s = common::FieldSep;
    return word + s + type + s + cats + s + s + s + s + s + s + syn + s + s + trans;
}

// The English record of word with the Dutch translation dutch.
inline std::string En(const std::string& word, const std::string& dutch, const std::string& cats = "",
                      const std::string& type = "1")
{
    return Rec(word, type, cats, "#" + dutch);
}

// Category names: 7 is neutral (marked "*"), the rest are not.
inline std::string ControlFile()
{
    std::vector<std::string> lines = {"FONTCHAR=0", "FONTNAME=Arial"};
    const char* names[] = {"English", "Dutch", "German", "French", "Spanish", "Thai", "Portuguese",
                           "Italian"};
    for (const char* name : names)
        lines.push_back(std::string("LD,") + name);
    for (int c = 1; c <= 9; ++c)
        lines.push_back(c == 7 ? "C,*Neutral" : "C,Cat" + std::to_string(c));
    for (int m = 1; m <= 124; ++m)
        lines.push_back(m == 11 ? "M,words" : m == 124 ? "M,Loading" : "M,Text" + std::to_string(m));
    return CrLf(lines);
}

class LoadTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    ProgressRecorder progress;

    void SetUp() override
    {
        common::CloseMainLog();
        messtext::ResetControlFiles();
        messtext::ExeDir = dir.Path();
        testsupport::WriteBytes(dir.File("Zentorax.C01"), ControlFile());
        messtext::LoadControlFiles();
        common::LangA = 1;
        common::LangB = 2;
        common::ScreenLang = 1;
        common::EditionName = "Zentorax.exe";
        common::ProductCode = "Zentorax.exe";
        common::ApplicationTitle = "Zentolis List Words";
        common::SplashShowing = false;
        common::ProgressMax = 0;
        common::SetLoadProgress(&progress);
        testsupport::ResetDataFiles();
        for (int s = 0; s < common::SlotCount; ++s) {
            common::RecLine[s].clear();
            common::ClearCurRecord(s);
        }
    }

    void TearDown() override
    {
        common::CloseMainLog();
        common::SetLoadProgress(nullptr);
        common::SplashShowing = false;
        messtext::ResetControlFiles();
        messtext::ExeDir.clear();
    }

    std::string DataPath(int d) const { return common::DataFile[d]; }
    void WriteData(int d, const std::string& bytes) const { testsupport::WriteBytes(DataPath(d), bytes); }
    void CopyFixture(int d, const std::string& name) const
    {
        WriteData(d, testsupport::ReadBytes(testsupport::Fixture("load/" + name)));
    }
    // The record lines of language d, places 1..RecCount.
    static std::vector<std::string> Lines(int d)
    {
        std::vector<std::string> lines;
        for (int32_t i = 1; i <= common::RecCount[d]; ++i)
            lines.emplace_back(common::DataLine[d][i]);
        return lines;
    }
    // The headwords of language d in stored order.
    static std::vector<std::string> Words(int d)
    {
        std::vector<std::string> words;
        std::string fields[1];
        for (const std::string& line : Lines(d)) {
            common::SplitFields(line, common::FieldSep, fields, 0);
            words.push_back(fields[0]);
        }
        return words;
    }
    std::string MainLog() const { return testsupport::ReadBytes(common::MainLogName()); }
    std::string CsvLog() const { return testsupport::ReadBytes(common::CsvLogName()); }
};

} // namespace loadenv
