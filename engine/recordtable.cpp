#include "engine/recordtable.h"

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

} // namespace common
