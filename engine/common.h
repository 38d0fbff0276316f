// The unit Common: the dictionary engine.
#pragma once

#include "records.h"
#include "sortkeys.h"
#include "lists.h"
#include "appstate.h"
#include "progress.h"
#include "datafiles.h"
#include "sorting.h"
#include "quickindex.h"
#include "lookup.h"
#include "winpos.h"
