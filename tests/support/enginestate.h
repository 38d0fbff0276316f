// The engine's per-language tables set back to a program that has loaded
// nothing yet, with every data file named. Header only: it needs the engine,
// which not every test program links.
#pragma once

#include "engine/datafiles.h"
#include "engine/recordtable.h"
#include "engine/records.h"

namespace testsupport {

// Resets the engine's tables (common::ResetDataFiles) and names every
// language's data file by DataFileName. Call after ExeDir is set, as
// DataFileName depends on it.
inline void ResetDataFiles()
{
    common::ResetDataFiles();
    for (int d = 1; d <= common::MaxLangs; ++d)
        common::DataFile[d] = common::DataFileName(d);
}

} // namespace testsupport
