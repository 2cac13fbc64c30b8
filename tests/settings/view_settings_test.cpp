#include "settings/view_settings_form.h"
