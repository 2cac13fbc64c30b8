#include "text_entry_form.h"
