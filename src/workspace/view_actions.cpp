#include "view_actions.h"
