// ceilingDatabaseModify: the library editor on one ceiling library of the
// user's choice, with a holder of its own that saves the library when the
// editor closes with OK. Between runs of the editor the user picks a new
// shape from the drawing or places the selected item into it.
#include <cstring>
#include <memory>

#include "app/command_entry.h"
#include "app/ucs_matrices.h"
#include "ceiling/dialogs/ceiling_dlg.h"
#include "ceiling/dialogs/database/ceiling_database.h"
#include "ceiling/dialogs/database/ceiling_db_switch.h"
#include "ceiling/library/beam_items.h"
#include "ceiling/library/library_files.h"
#include "ceiling/library/panel_items.h"
#include "ceiling/model/ceiling_data.h"
#include "shared/controls/message_box_res.h"
#include "table/export2d_calls.h"
#include "table/result_codes.h"

namespace {

constexpr UINT kDialogIcon = 103;
constexpr UINT kBeamShapePrompt = 191, kFillingShapePrompt = 192;
constexpr UINT kPlacePoint = 384, kWidthDirection = 323, kLengthDirection = 324;
constexpr UINT kBeamRefused = 212, kFillingRefused = 213, kPanelRefused = 287;

bool isClass(const dbItem* item, const char* name) {
  return item && std::strcmp(item->typeName(), name) == 0;
}

CString text(UINT id) {
  CString out;
  out.LoadString(id);
  return out;
}

// A point from the user: kept in `user` (the next base), turned to world
// coordinates in `world`; false when it is not given or does not convert.
bool pointOf(const Export2D* table, const double* base, UINT prompt, double user[3], GcGePoint2d& world) {
  if (export2d::getPoint(table, base, text(prompt).GetString(), user) != RTNORM)
    return false;
  double converted[3] = {user[0], user[1], user[2]};
  if (export2d::ucsToWcs(table, converted) != RTNORM)
    return false;
  world = GcGePoint2d(converted[0], converted[1]);
  return true;
}

// The first saved selected item into the drawing: a beam by its axis (the
// first point and the length direction), a filling or a panel of a fixed
// length by the first point and the width direction, a panel cut to
// length by both directions. Drawn with its descriptions in one output
// cycle, then taken out of the layout again; a refusal names the code.
void placeItem(ceilingData& data, dbItem* item, const Export2D* table, HWND owner) {
  const bool beam = isClass(item, prefaBeam::className) || isClass(item, steelBeam::className);
  const bool filling = isClass(item, fillingItem::className);
  const auto* panel = isClass(item, panelsItem::className) ? static_cast<const panelsItem*>(item) : nullptr;
  if (!beam && !filling && !panel)
    return;
  const bool widthNeeded = !beam;
  const bool lengthNeeded = !filling && !(panel && panel->length() != 0);

  double a[3] = {0, 0, 0}, user[3] = {0, 0, 0};
  GcGePoint2d origin, widthEnd, lengthEnd;
  if (!pointOf(table, nullptr, kPlacePoint, a, origin))
    return;
  widthEnd = lengthEnd = origin;
  if (widthNeeded && !pointOf(table, a, kWidthDirection, user, widthEnd))
    return;
  if (lengthNeeded && !pointOf(table, a, kLengthDirection, user, lengthEnd))
    return;
  GcGeVector2d u = widthEnd - origin, v = lengthEnd - origin;
  if (beam)
    u = v.perpVector();
  else if (!lengthNeeded)
    v = u.perpVector();

  std::unique_ptr<ceilingPosItem> row(static_cast<ceilingPosItem*>(ceilingPosItem::create()));
  if (!row)
    return;
  int code = row->placeSingle(data, origin, u, v, item);
  if (code == 0)
    code = data.insertRow(row.get(), nullptr, false);
  if (code == 0) {
    data.prepareDrawing();
    export2d::DXF_HEADER_BIN(table);
    data.emitPositions(nullptr, table);
    data.outputDescriptions(nullptr, table);
    export2d::DXF_EOF_BIN(table, 1);
    row->unlink(false);
    return;
  }
  row->unlink(false);
  row.reset();
  CString message = text(beam ? kBeamRefused : filling ? kFillingRefused : kPanelRefused);
  message += "\n";
  message += positionErrorText(code).c_str();
  const char* caption = table && table->GetCaption ? table->GetCaption() : nullptr;
  messageBoxRes(owner, message.GetString(), MB_OK | MB_ICONERROR, caption);
}

}  // namespace

BEGIN_MESSAGE_MAP(ceilingDbSwitch, CDialog)
  ON_BN_CLICKED(ceilingDbSwitch::prefaId, &ceilingDbSwitch::onPrefa)
  ON_BN_CLICKED(ceilingDbSwitch::steelId, &ceilingDbSwitch::onSteel)
  ON_BN_CLICKED(ceilingDbSwitch::fillingId, &ceilingDbSwitch::onFilling)
  ON_BN_CLICKED(ceilingDbSwitch::panelsId, &ceilingDbSwitch::onPanels)
  ON_BN_CLICKED(ceilingDbSwitch::actionsId, &ceilingDbSwitch::onActions)
END_MESSAGE_MAP()

BOOL ceilingDbSwitch::OnInitDialog() {
  CDialog::OnInitDialog();
  HICON icon = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kDialogIcon));
  SetIcon(icon, TRUE);
  SetIcon(icon, FALSE);
  return TRUE;
}

void ceilingDbSwitch::choose(int kind) {
  kind_ = kind;
  EndDialog(IDOK);
}

VLTOOLS_COMMAND(ceilingDatabaseModify) {
  commandEntry entry(argc, argv);
  const Export2D* table = entry.table();
  HWND mainWindow = export2d::getMainWindow(table);
  CWnd* parent = CWnd::FromHandle(mainWindow);
  updateUcsMatrices(table);

  ceilingDbSwitch choice(parent);
  if (choice.DoModal() != IDOK)
    return -1;
  const int kind = choice.kind();
  if (kind < kCeilingPrefaLibrary || kind > kCeilingActionPanelsLibrary)
    return -1;

  auto data = std::make_unique<ceilingData>(false, false, kind);
  const bool readOnly = !data->guard(kind).isWritable();
  auto editor = std::make_unique<ceilingDatabase>(data.get(), &data->libraryRoot(kind), readOnly,
                                                  kind == kCeilingActionPanelsLibrary ? 7 : 6, parent);
  const UINT shapePrompt = kind == kCeilingPrefaLibrary || kind == kCeilingSteelLibrary ? kBeamShapePrompt
                           : kind == kCeilingFillingLibrary                              ? kFillingShapePrompt
                                                                                         : 0;
  data->warnReadOnlyLibraries();
  for (;;) {
    const INT_PTR result = editor->DoModal();
    if (result == IDOK)
      break;
    if (result == ceilingDatabase::resultItemShape || result == ceilingDatabase::resultGroupShape) {
      // The picked entities stay in the drawing; the editor keeps its saved
      // group and selection for the shape.
      if (selectIntoBuffer(table, MAKEINTRESOURCEA(shapePrompt), nullptr))
        editor->applyPickedShape(int(result), table);
      continue;
    }
    if (result == ceilingDatabase::resultPick) {
      placeItem(*data, editor->firstSelected(), table, mainWindow);
      continue;
    }
    data->modeFlags &= ~ceilingData::kSaveLibraries;
    break;
  }
  editor.reset();
  data.reset();
  return 0;
}
