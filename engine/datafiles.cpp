#include "datafiles.h"

#include "appstate.h"

namespace common {

std::array<std::vector<std::string>, MaxLangs + 1> DataLine = [] {
    std::array<std::vector<std::string>, MaxLangs + 1> t;
    for (auto& v : t)
        v.resize(1);
    return t;
}();
std::array<int32_t, MaxLangs + 1> RecCount{};
std::array<std::string, MaxLangs + 1> DataFile;
std::array<bool, MaxLangs + 1> DataChanged{};
std::array<bool, MaxLangs + 1> DataUnsorted{};
std::array<std::string, MaxLangs + 1> DataKeepReason;

std::string DataFileName(int d)
{
    return ExeDir + "Zentorax.D0" + std::to_string(d);
}

std::string LinePrefix(const std::string& fileName, int64_t lineNo)
{
    return fileName + " line " + std::to_string(lineNo) + ": ";
}

int32_t ReadRecordCount(int)
{
    return 0;
}

void LoadLangData(int)
{
}

} // namespace common
