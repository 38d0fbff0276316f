#include "lookup.h"

namespace common {

int64_t FindRecordLinesScanned = 0;

void FindRecord(const std::string&, const std::string&, int32_t, int8_t, int, int32_t& found,
                int8_t, int8_t, int8_t, int8_t, int8_t)
{
    found = 0;
}

bool MatchCategories(const std::string&, int, int8_t, int8_t, int8_t, int8_t, int8_t, int8_t,
                     int8_t, int8_t, int8_t, int8_t)
{
    return true;
}

} // namespace common
