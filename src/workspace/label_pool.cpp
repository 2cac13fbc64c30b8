#include "label_pool.h"
