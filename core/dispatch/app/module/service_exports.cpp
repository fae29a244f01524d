// Named exports that live in the service libraries. vlcore.irx refers to
// each of them here, so that the linker keeps them in the module whatever
// else of their library it takes.
#include "dispatch/wrappers/block_reference_wrappers.h"
#include "dispatch/partdb/db_pointer_store.h"
#include "services/builders/builders.h"
#include "services/layerslots/layer_slots.h"
#include "services/settings/config_slots.h"
#include "services/splines/spline_data.h"
#include "dispatch/wrappers/command_wrappers.h"
#include "services/exports/command_sending.h"
#include "services/exports/host_environment.h"
#include "services/exports/layer_records.h"
#include "services/exports/small_exports.h"
#include "services/insert/insert_exports.h"
#include "services/layerstates/layer_states.h"
#include "services/menus/menu_strings.h"

namespace {

[[gnu::used]] const void* const kServiceExports[] = {
    reinterpret_cast<const void*>(&InsertBlock),
    reinterpret_cast<const void*>(&InsertBlockMulti),
    reinterpret_cast<const void*>(&InsertBlockText),
    reinterpret_cast<const void*>(&InsertBlockTextMulti),
    reinterpret_cast<const void*>(&MakeAndDragInsert),
    reinterpret_cast<const void*>(&GetVar),
    &bExplode,
    reinterpret_cast<const void*>(&VL_STATE_SAVE),
    reinterpret_cast<const void*>(&VL_STATE_RESTORE),
    reinterpret_cast<const void*>(&VL_STATE_DELETE),
    reinterpret_cast<const void*>(&VLE_ISOLATESTATE_SAVE),
    reinterpret_cast<const void*>(&VLE_ISOLATESTATE_RESTORE),
    reinterpret_cast<const void*>(&VLE_ISOLATESTATE_DELETE),
    reinterpret_cast<const void*>(&VL_LAYER_RESTORE),
    reinterpret_cast<const void*>(&acltRunMenuString),
    reinterpret_cast<const void*>(&GetDatabase),
    reinterpret_cast<const void*>(&GetProfilePath),
    reinterpret_cast<const void*>(&alt_layerfind),
    reinterpret_cast<const void*>(&lockDocument),
    reinterpret_cast<const void*>(&splineData),
    reinterpret_cast<const void*>(&DXF_HEADER),
    reinterpret_cast<const void*>(&DXF_header),
    reinterpret_cast<const void*>(&DXF_HEADER_BIN),
    reinterpret_cast<const void*>(&alt_entmake_txt),
    reinterpret_cast<const void*>(&alt_entmake_bin),
    reinterpret_cast<const void*>(&DXF_EOF),
    reinterpret_cast<const void*>(&DXF_EOF_BIN),
    reinterpret_cast<const void*>(&alt_blkmake),
    reinterpret_cast<const void*>(&alt_blkmake_bin),
    reinterpret_cast<const void*>(&alt_entmake),
    reinterpret_cast<const void*>(&GetLastHandle),
    reinterpret_cast<const void*>(&alt_entnext),
    reinterpret_cast<const void*>(&alt_blknext),
    reinterpret_cast<const void*>(&ext_send),
    reinterpret_cast<const void*>(&alt_send),
    reinterpret_cast<const void*>(&GetAcadEnvStr),
    reinterpret_cast<const void*>(&WriteAcadEnvStr),
    reinterpret_cast<const void*>(&WriteAcadEnvInt),
    reinterpret_cast<const void*>(&alt_layernext),
    reinterpret_cast<const void*>(&alt_prompt),
    reinterpret_cast<const void*>(&err_message),
    reinterpret_cast<const void*>(&getproperty),
    reinterpret_cast<const void*>(&GetAcadPath),
    reinterpret_cast<const void*>(&GetDimstyle),
    reinterpret_cast<const void*>(&GetBlockHandle),
    reinterpret_cast<const void*>(&GetAcadUnits),
    reinterpret_cast<const void*>(&RegAppBin),
    reinterpret_cast<const void*>(&CreateDefLineType),
    reinterpret_cast<const void*>(&RedrawEnts),
    reinterpret_cast<const void*>(&alt_acadbus),
    reinterpret_cast<const void*>(&SET_POSMODE),
    reinterpret_cast<const void*>(&unlink_DXF),
};

}  // namespace
