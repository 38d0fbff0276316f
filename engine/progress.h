// Load progress: the engine writes into the splash window's fields through
// this interface, so that it needs no window library. The application plugs
// in its splash window; tests plug in a recorder.
#pragma once

#include <cstdint>
#include <string>

namespace common {

class LoadProgress {
public:
    virtual ~LoadProgress() = default;
    // Caption of the splash's Label1 (plain ASCII text).
    virtual void SetLabel1(const std::string& text) = 0;
    // Progress1: 8-bit text written in language fontLang, shown in its font.
    virtual void SetProgress1(const std::string& text, int fontLang) = 0;
    // Progress2: "n/max" (ASCII), or empty.
    virtual void SetProgress2(const std::string& text) = 0;
    virtual void SetBarMax(int32_t max) = 0;
    virtual void SetBarPosition(int32_t position) = 0;
    // Lets pending window messages run.
    virtual void ProcessMessages() = 0;
};

// True from the splash window's creation until start-up removes it.
extern bool SplashShowing;
// Expected record count of the file being loaded.
extern int32_t ProgressMax;

// While SplashShowing: shows record n of count ("n/count" in Progress2, the
// bar at n) and lets pending window messages run. The loader and the sort
// report every record this way.
void ShowCount(int32_t n, int32_t count);

// Sets the receiver of progress (nullptr for none: progress is then dropped).
void SetLoadProgress(LoadProgress* progress);
// Returns the current receiver, never nullptr (a silent one when none is set).
LoadProgress& Progress();

} // namespace common
