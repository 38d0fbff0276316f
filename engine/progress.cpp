#include "engine/progress.h"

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

} // namespace common
