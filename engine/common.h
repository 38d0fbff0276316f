// The unit Common: the dictionary engine.
#pragma once

#include "records.h"
#include "sortkeys.h"
#include "lists.h"
#include "appstate.h"
#include "progress.h"
