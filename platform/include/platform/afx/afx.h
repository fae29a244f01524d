// The whole framework stand-in: strings, collections, files, windows,
// dialogs, controls, property sheets, menus, file dialogs and the driver.
#pragma once

#include "platform/afx/cfile.h"
#include "platform/afx/collections.h"
#include "platform/afx/controls.h"
#include "platform/afx/cstring.h"
#include "platform/afx/dialog.h"
#include "platform/afx/dialog_driver.h"
#include "platform/afx/file_dialog.h"
#include "platform/afx/image_list.h"
#include "platform/afx/input_state.h"
#include "platform/afx/menu.h"
#include "platform/afx/property_sheet.h"
#include "platform/afx/wnd.h"
#include "platform/mfc.h"
