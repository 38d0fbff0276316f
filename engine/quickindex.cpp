#include "quickindex.h"

namespace common {

std::array<IndexCube<std::string>, MaxLangs + 1> IndexKey;
std::array<IndexCube<int32_t>, MaxLangs + 1> IndexPos{};

std::string MakeIndexKey(int, const std::string&) { return {}; }
void BuildQuickIndex(int) {}
int32_t FindIndexStart(int, const std::string&) { return 1; }

} // namespace common
