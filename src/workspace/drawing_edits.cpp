#include "drawing_edits.h"
