// Named exports that live in the service libraries. vlcore.irx refers to
// each of them here, so that the linker keeps them in the module whatever
// else of their library it takes.
#include "wrappers/block_reference_wrappers.h"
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
};

}  // namespace
