// The driver of the pipe route commands (kvzPipingE, kvzPipingT,
// kvzPipingZ, kvzPipingV): the selection taken out of the drawing into the
// selection buffer, centred near the origin, the route dialog, and on OK
// the route written in one builder run; on any other answer everything
// selected is made again as it was.
#pragma once

#include <functional>
#include <memory>

#include "piping/route/route_data.h"
#include "platform/afx/cstring.h"
#include "platform/win_types.h"
#include "table/export2d.h"

// The route dialog as the command sees it. The heating dialog also
// exchanges the pick state (it sets 1000 before it ends for a pick; the
// command sets minus the result when the pick fails) and the riser number
// of the picked object.
class routeCommandDialog {
 public:
  virtual ~routeCommandDialog() = default;
  // 1 draw, 2 cancel, 3 no route in the selection, 1000 pick (heating).
  virtual int DoModal() = 0;

  int pickState = 0;
  CString pickedRiserNumber;
};

// Makes the profession's dialog over the route data with the parent
// window (null without one).
using routeDialogMaker =
    std::function<std::unique_ptr<routeCommandDialog>(pipeDrawData& data, HWND parent)>;

// The prompts of the selection.
inline constexpr unsigned kRouteSelectPrompt = 331;  // the route axis
inline constexpr unsigned kRoutePickPrompt = 336;    // the start of a heating network
// The dialog's answer that asks for a pick in the drawing.
inline constexpr int kRoutePickResult = 1000;

// One run of a route command of the profession letter (E, T, V or Z) with
// the function table (the command's own when null is not meant: a null
// table selects nothing and ends at once). Always 0.
int runRouteCommand(char letter, const Export2D* table, const routeDialogMaker& makeDialog);

// The source layer string of the profession's kept source curves.
unsigned routeSourceLayer(char letter);
