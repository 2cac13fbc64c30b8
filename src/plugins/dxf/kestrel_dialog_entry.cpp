// The options dialog's entry point, in builds that have Qt Widgets.

#include "plugins/dxf/kestrel_options_dialog.h"

extern "C" __attribute__((visibility("default"))) int Addin_DlgOptions(void* parent)
{
    return kestrel::run_options_dialog(parent);
}
