#include "sorting.h"

#include "appstate.h"

namespace common {

bool MainLogOpen = false;

void SaveLangData(int) {}
void SortLangData(int) {}
void WriteDataFile(int) {}
void WriteLog(int, int32_t, const std::string&, const std::string&) {}
void WriteCsvLog(int, int32_t, const std::string&, const std::string&) {}
void CloseMainLog() { MainLogOpen = false; }
std::string MainLogName() { return ExeDir + "Zentorax.log"; }
std::string CsvLogName() { return ExeDir + "Zentorax.csv"; }
std::string DateText() { return {}; }
std::string TimeText() { return {}; }
std::string MainLogStamp(const std::string&, const std::string&) { return {}; }
std::string CsvLogStamp(const std::string&, const std::string&) { return {}; }

} // namespace common
