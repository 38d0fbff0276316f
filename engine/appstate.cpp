/*
 * Defines the engine's shared settings; while LangA is 0, loads apply no pair filter.
 */
#include "engine/appstate.h"

namespace common {

int LangA = 0;
int LangB = 0;
int ScreenLang = 0;
std::string EditionName;
std::string ProductCode;
std::string ApplicationTitle;
const std::string VersionText = "1.0";

} // namespace common
