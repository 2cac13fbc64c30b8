#pragma once
// A model header that reaches up into the window: the checker must refuse it.
#include "record_parts.h"
#include "workspace/window.h"
