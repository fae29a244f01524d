// The pipe route commands' driver (see route_command.h).
#include "piping/route/route_command.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "piping/partdb/kvz_xdata.h"
#include "piping/route/route_strings.h"
#include "platform/ui.h"
#include "shared/geometry/tol_scope.h"
#include "shared/rb/rb_chain.h"
#include "table/export2d_calls.h"
#include "table/result_codes.h"

namespace {

CString loaded(unsigned id) {
  CString text;
  text.LoadString(id);
  return text;
}

bool equalNoCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
      return false;
  return *a == *b;
}

// _POS_RISER of the first buffer entity, 0 without one.
int riserPositionOfFirst(const Export2D* table) {
  const resbuf_16* entity = export2d::alt_entnext(table, 1);
  const resbuf_16* node = entity;
  while (node && !(node->restype == 1001 && node->resval.rstring &&
                   equalNoCase(node->resval.rstring, "KVZ_DATA")))
    node = node->rbnext;
  for (; node; node = node->rbnext)
    if (node->restype == 1000 && node->resval.rstring &&
        equalNoCase(node->resval.rstring, "_POS_RISER"))
      return node->rbnext && node->rbnext->resval.rstring ? std::atoi(node->rbnext->resval.rstring)
                                                          : 0;
  return 0;
}

// The user's selection taken out of the drawing into the buffer.
bool selectRoute(pipeDrawData& data, const Export2D* table) {
  const CString prompt = loaded(kRouteSelectPrompt);
  if (data.profession != 'T') {
    return export2d::selectEntities(table, prompt, 2, 0) == RTNORM &&
           export2d::selectEntities(table, prompt, 0, 4) == RTNORM;
  }
  const CString pick = loaded(kRoutePickPrompt);
  const int picked = export2d::selectEntities(table, pick, 1, 0);
  if (picked == RTCAN) {
    export2d::selectEntities(table, pick, 0, 0);
    return false;
  }
  if (export2d::selectEntities(table, prompt, 2, picked == RTNORM ? 2 : 0) != RTNORM ||
      export2d::selectEntities(table, prompt, 0, 4) != RTNORM)
    return false;
  data.riserPosition = 0;
  data.riserPosition = riserPositionOfFirst(table);
  return true;
}

// Picks one object for the heating dialog: its riser number, or the pick
// state -1000.
void pickForDialog(routeCommandDialog& dialog, const Export2D* table) {
  const CString pick = loaded(kRoutePickPrompt);
  if (export2d::selectEntities(table, pick, 1, 0) == RTNORM &&
      export2d::selectEntities(table, pick, 0, 3) == RTNORM) {
    const resbuf_16* pairs = findKvzData(export2d::alt_entnext(table, 1));
    if (const char* number = pairs ? getDataValue("_NUM_RISER", pairs) : nullptr) {
      dialog.pickedRiserNumber = number;
      return;
    }
  }
  dialog.pickState = -kRoutePickResult;
}

// The dialog's final answer. The heating dialog is shown again after each
// pick; any answer but a pick ends it.
int runDialog(routeCommandDialog& dialog, char letter, const Export2D* table) {
  for (;;) {
    const int result = dialog.DoModal();
    if (letter != 'T' || result != kRoutePickResult)
      return result;
    pickForDialog(dialog, table);
  }
}

void writeRoute(pipeDrawData& data, const Export2D* table) {
  if (data.eraseSource)
    data.dropSourceChains();
  else
    data.changeTemplateInputLayer(routeSourceLayer(data.profession));
  data.emitKeptChains(table, data.profession != 'T');
  data.draw(nullptr, table, 0);
  if (data.branchDescDraw)
    data.drawBranchDescriptions(table);
  if (data.riserDescDraw)
    data.drawRiserDescriptions(table);
}

}  // namespace

unsigned routeSourceLayer(char letter) {
  switch (letter) {
    case 'E': return kRouteSourceLayerE;
    case 'T': return kRouteSourceLayerT;
    case 'V': return kRouteSourceLayerV;
    default: return kRouteSourceLayerZ;
  }
}

int runRouteCommand(char letter, const Export2D* table, const routeDialogMaker& makeDialog) {
  pipeDrawData data(letter);
  std::unique_ptr<routeCommandDialog> dialog =
      makeDialog ? makeDialog(data, export2d::getMainWindow(table)) : nullptr;
  const double unitsPerMetre = double(export2d::getDrawingUnits(table));
  geTolScope tolerance(unitsPerMetre / 1000.0, 1e-6);
  if (!dialog || !selectRoute(data, table))
    return 0;

  double centre[3] = {0.0, 0.0, 0.0};
  const bool centred =
      export2d::getBufferCenter(table, centre) && export2d::transformBuffer(table, centre, 0);
  export2d::DXF_HEADER_BIN(table);
  if (centred) {
    resbuf_16* transform = rbList(nullptr, 0, "TRANSFORM", 15, centre, kRbEnd);
    export2d::alt_entmake_bin(table, transform);
    rbFree(transform);
  }
  if (letter == 'E')
    data.branchDescDraw = false;

  if (runDialog(*dialog, letter, table) == IDOK)
    writeRoute(data, table);
  else
    data.emitKeptChains(table, true);
  export2d::DXF_EOF_BIN(table, 1);
  return 0;
}
