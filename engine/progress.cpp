/*
 * Routes progress reports to one replaceable receiver. The pointer starts at, and falls back to, a
 * receiver that ignores each call, so callers need no null check.
 */
#include "engine/progress.h"

#include <charconv>

namespace common {

bool SplashShowing = false;
int32_t ProgressMax = 0;

namespace {

class SilentProgress final : public LoadProgress {
public:
    void SetLabel1(const std::string&) override {}
    void SetProgress1(const std::string&, int) override {}
    void SetProgress2(const std::string&) override {}
    void SetBarMax(int32_t) override {}
    void SetBarPosition(int32_t) override {}
    void ProcessMessages() override {}
};

SilentProgress g_silent;
LoadProgress* g_progress = &g_silent;

} // namespace

void SetLoadProgress(LoadProgress* progress)
{
    g_progress = progress ? progress : &g_silent;
}

LoadProgress& Progress()
{
    return *g_progress;
}

void ShowCount(int32_t n, int32_t count)
{
    if (!SplashShowing)
        return;
    // Once per record: the text is put together without a string of its own.
    static std::string text;
    char digits[24];
    // The longest int32_t text, -2147483648, has 11 characters, so neither conversion can run out
    // of room: 11 + 1 + 11 is 23 of 24 places.
    char* end = std::to_chars(digits, digits + 11, n).ptr;
    *end++ = '/';
    end = std::to_chars(end, digits + sizeof digits, count).ptr;
    // The static string keeps its capacity between calls, which also makes this function unfit for
    // concurrent callers.
    text.assign(digits, end);
    LoadProgress& progress = *g_progress;
    progress.SetProgress2(text);
    progress.SetBarPosition(n);
    progress.ProcessMessages();
}

} // namespace common
