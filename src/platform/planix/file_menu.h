// The drawing window's context menu: import a file as an underlay and export
// the drawing, through the interfaces of the loaded file plug-ins.
#pragma once

#include "planix.h"

#include <QMenu>
#include <QPoint>

namespace planix {

// One entry per import and export interface; errors are shown in a message box.
QMenu* make_file_menu(QWidget* parent, PXHANDLE drawing);
void popup_file_menu(QWidget* parent, PXHANDLE drawing, QPoint at);

}  // namespace planix
