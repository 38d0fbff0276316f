// The unit Common: the dictionary engine.
#pragma once

#include "engine/records.h"
#include "engine/sortkeys.h"
#include "engine/lists.h"
#include "engine/appstate.h"
#include "engine/progress.h"
#include "engine/recordtable.h"
#include "engine/datafiles.h"
#include "engine/sorting.h"
#include "engine/quickindex.h"
#include "engine/lookup.h"
#include "engine/winpos.h"
