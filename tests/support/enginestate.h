// The engine's per-language tables set back to a program that has loaded
// nothing yet. Header only: it needs the engine, which not every test
// program links.
#pragma once

#include <string>

#include "engine/common.h"

namespace testsupport {

// Names every language's data file by DataFileName and empties its lines,
// count, change marks, reason to keep the file and quick index. Call after
// ExeDir is set, as DataFileName depends on it.
inline void ResetDataFiles()
{
    for (int d = 1; d <= common::MaxLangs; ++d) {
        common::DataFile[d] = common::DataFileName(d);
        common::DataLine[d].assign(1, std::string());
        common::RecCount[d] = 0;
        common::DataChanged[d] = false;
        common::DataUnsorted[d] = false;
        common::DataKeepReason[d].clear();
        common::ClearQuickIndex(d);
    }
}

} // namespace testsupport
