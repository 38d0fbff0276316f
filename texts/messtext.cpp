#include "messtext.h"
