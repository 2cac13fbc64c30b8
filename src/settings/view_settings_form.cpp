#include "view_settings_form.h"
