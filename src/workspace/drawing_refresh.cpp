#include "drawing_refresh.h"
