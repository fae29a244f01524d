// The heating route dialog (see pipe_t_draw_dlg.h).
#include "piping/dialogs/pipe_t_draw_dlg.h"

#include <cstdlib>

#include "app/host_caption.h"
#include "piping/route/route_part.h"
#include "shared/controls/message_box_res.h"
#include "shared/preview/preview_scene.h"
#include "table/find_export2d.h"

namespace {

constexpr unsigned kNoRouteMessage = 333;
constexpr unsigned kNoTypeMessage = 339;
constexpr unsigned kBranchNotOneRunMessage = 337;  // takes the branch
constexpr unsigned kRouteFaultMessage = 338;       // takes the code
constexpr unsigned kTooManyConnectionsMessage = 343;
constexpr unsigned kUnconnectedMessage = 344;
constexpr unsigned kRiserNumbersMessage = 397;     // takes the number
constexpr unsigned kBranchLabelsMessage = 605;     // takes the label
constexpr unsigned kCrossingQuestion = 653;

// Preview ids of the crossing markers.
constexpr previewEntityId kFirstCrossingId = 1000;
constexpr previewEntityId kLastCrossingId = 10000;

constexpr char kBranchCharacters[] =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Enabled with the riser and object flags of the selection.
constexpr int kRoomLabelId = 1287, kObjectLabelId = 1288, kObject2LabelId = 1291,
              kRiserLengthLabelId = 1286, kRiserNumberLabelId = 1284,
              kRiserPositionLabelId = 1289, kFlowSideLabelId = 1282,
              kNbranchLabelId = 1285, kRiserPrefixLabelId = 1290;

CString formatted(unsigned id, const char* text) {
  CString pattern, out;
  pattern.LoadString(id);
  out.Format(pattern, text);
  return out;
}

CString formatted(unsigned id, int code) {
  CString pattern, out;
  pattern.LoadString(id);
  out.Format(pattern, code);
  return out;
}

}  // namespace

BEGIN_MESSAGE_MAP(pipeTdrawDlg, pipeRouteDlg)
  ON_BN_CLICKED(pipeRouteDlg::drawId, &pipeTdrawDlg::onDraw)
  ON_BN_CLICKED(pipeTdrawDlg::reductionPaintId, &pipeTdrawDlg::onReductionPaint)
  ON_BN_CLICKED(pipeTdrawDlg::pickRiserId, &pipeTdrawDlg::onPickRiser)
  ON_BN_CLICKED(pipeTdrawDlg::chosenSidesId, &pipeTdrawDlg::onChosenSides)
  ON_BN_CLICKED(pipeTdrawDlg::foundSidesId, &pipeTdrawDlg::onFoundSides)
  ON_BN_CLICKED(pipeTdrawDlg::firstSideId, &pipeTdrawDlg::onPropertyLeft)
  ON_BN_CLICKED(pipeTdrawDlg::secondSideId, &pipeTdrawDlg::onPropertyLeft)
  ON_CBN_KILLFOCUS(pipeTdrawDlg::unitBoxId, &pipeTdrawDlg::onUnitChange)
  ON_CBN_SELCHANGE(pipeTdrawDlg::unitBoxId, &pipeTdrawDlg::onUnitChange)
  ON_CBN_SELENDOK(pipeTdrawDlg::unitBoxId, &pipeTdrawDlg::onUnitChange)
  ON_CBN_KILLFOCUS(pipeTdrawDlg::dimensionBoxId, &pipeTdrawDlg::onPropertyLeft)
  ON_CBN_KILLFOCUS(pipeTdrawDlg::branchBoxId, &pipeTdrawDlg::onPropertyLeft)
  ON_CBN_KILLFOCUS(pipeTdrawDlg::heightBoxId, &pipeTdrawDlg::onPropertyLeft)
  ON_CBN_KILLFOCUS(pipeTdrawDlg::materialBoxId, &pipeTdrawDlg::onPropertyLeft)
  ON_CBN_KILLFOCUS(pipeTdrawDlg::underlineBoxId, &pipeTdrawDlg::onPropertyLeft)
  ON_CBN_KILLFOCUS(pipeTdrawDlg::riserLengthBoxId, &pipeTdrawDlg::onPropertyLeft)
  ON_CBN_KILLFOCUS(pipeTdrawDlg::riserNumberBoxId, &pipeTdrawDlg::onPropertyLeft)
  ON_CBN_KILLFOCUS(pipeTdrawDlg::objectBoxId, &pipeTdrawDlg::onPropertyLeft)
  ON_CBN_KILLFOCUS(pipeTdrawDlg::object2BoxId, &pipeTdrawDlg::onPropertyLeft)
  ON_CBN_KILLFOCUS(pipeTdrawDlg::roomBoxId, &pipeTdrawDlg::onPropertyLeft)
END_MESSAGE_MAP()

pipeTdrawDlg::pipeTdrawDlg(pipeDrawData& data, CWnd* parent)
    : pipeRouteDlg(IDD, data, parent, data.profession) {
  for (comboEditBox* box : {&units_, &material_, &underline_})
    box->setHistoryNewestFirst();
  dimension_.setHistoryAppend();
  branch_.setLengthRange(1, 10);
  branch_.setCharSet(kBranchCharacters);
  branch_.setText("A");
  height_.setValueKind(comboEditBox::kindReal);
  height_.setDouble(0.0);
  riserNumber_.setValueKind(comboEditBox::kindInt);
  riserNumber_.setIntRange(1, 10000);
  riserLength_.setValueKind(comboEditBox::kindReal);
  riserLength_.clearDoubleRange();
  riserLength_.setDouble(0.0);
  for (comboEditBox* box : {&room_, &object_, &object2_})
    box->setLengthRange(1, 10);
  nbranch_.setLengthRange(1, 10);
  nbranch_.setCharSet("0123456789");
  riserPrefix_.setLengthRange(0, 100);
  riserPrefix_.setText("");
  reductionOffset_.setValueKind(comboEditBox::kindReal);
  reductionOffset_.setDoubleRange(0.001, 10000000000.0);
}

void pipeTdrawDlg::DoDataExchange(CDataExchange* dx) {
  pipeRouteDlg::DoDataExchange(dx);
  DDX_Control(dx, unitBoxId, units_);
  DDX_Control(dx, materialBoxId, material_);
  DDX_Control(dx, dimensionBoxId, dimension_);
  DDX_Control(dx, underlineBoxId, underline_);
  DDX_Control(dx, branchBoxId, branch_);
  DDX_Control(dx, heightBoxId, height_);
  DDX_Control(dx, riserNumberBoxId, riserNumber_);
  DDX_Control(dx, riserLengthBoxId, riserLength_);
  DDX_Control(dx, roomBoxId, room_);
  DDX_Control(dx, objectBoxId, object_);
  DDX_Control(dx, object2BoxId, object2_);
  DDX_Control(dx, nbranchBoxId, nbranch_);
  DDX_Control(dx, riserPrefixBoxId, riserPrefix_);
  DDX_Control(dx, reductionOffsetId, reductionOffset_);
  DDX_Control(dx, branchDrawId, branchDraw_);
  DDX_Control(dx, riserDrawId, riserDraw_);
  DDX_Control(dx, reductionPaintId, reductionPaint_);
}

// --- Units and settings ------------------------------------------------------

void pipeTdrawDlg::switchUnits() {
  storeSettings(true, true);
  currentUnit_ = units_.shownText();
  storeSettings(false, true);
}

void pipeTdrawDlg::onUnitChange() {
  switchUnits();
  OnOK();
}

void pipeTdrawDlg::storeSettings(bool save) { storeSettings(save, false); }

void pipeTdrawDlg::storeSettings(bool save, bool unitsOnly) {
  prf_store2* store = data_.iniStore(section_);
  if (!store)
    return;
  if (save) {
    if (!unitsOnly)
      units_.saveState(*store, "UNITS", true);
    dimension_.saveState(*store, dimensionKey(currentUnit_), true);
    if (unitsOnly)
      return;
    spacing_.saveState(*store, "OFFSET", false);
    reductionOffset_.saveState(*store, "REDUCTION_OFF", true);
    material_.saveState(*store, "MATERIAL", true);
    storeUnderline(underline_, true);
    height_.saveState(*store, "HEIGHT", true);
    branch_.saveState(*store, "BRANCH_DESCRIPTION", true);
    riserNumber_.saveState(*store, "RISER_NUMBER", true);
    data_.branchDescDraw = branchDraw_.GetCheck() == BST_CHECKED;
    data_.riserDescDraw = riserDraw_.GetCheck() == BST_CHECKED;
    riserLength_.saveState(*store, "RISER_HEIGHT", true);
    nbranch_.saveState(*store, "BRANCH_NDESCRIPTION", true);
    riserPrefix_.saveState(*store, "RISER_DESC", true);
    room_.saveState(*store, "ROOM_NUM", true);
    object_.saveState(*store, "OBJECT_NUM", true);
    object2_.saveState(*store, "OBJECT2_NUM", true);
    return;
  }
  if (!unitsOnly)
    currentUnit_ = loadUnits(*store, units_);
  loadDimension(*store, dimension_, currentUnit_);
  if (unitsOnly)
    return;
  spacing_.loadState(*store, "OFFSET", false);
  reductionOffset_.loadState(*store, "REDUCTION_OFF", true);
  material_.loadState(*store, "MATERIAL", true);
  material_.setHistory(data_.elements.getMaterials());
  storeUnderline(underline_, false);
  height_.loadState(*store, "HEIGHT", true);
  branch_.loadState(*store, "BRANCH_DESCRIPTION", true);
  riserNumber_.loadState(*store, "RISER_NUMBER", true);
  branchDraw_.SetCheck(data_.branchDescDraw ? BST_CHECKED : BST_UNCHECKED);
  riserDraw_.SetCheck(data_.riserDescDraw ? BST_CHECKED : BST_UNCHECKED);
  riserLength_.loadState(*store, "RISER_HEIGHT", true);
  nbranch_.loadState(*store, "BRANCH_NDESCRIPTION", true);
  riserPrefix_.loadState(*store, "RISER_DESC", true);
  room_.loadState(*store, "ROOM_NUM", true);
  object_.loadState(*store, "OBJECT_NUM", true);
  object2_.loadState(*store, "OBJECT2_NUM", true);
}

// --- Opening -----------------------------------------------------------------

BOOL pipeTdrawDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  initIcon();
  reductionPaint_.SetCheck(data_.reductionPaint ? BST_CHECKED : BST_UNCHECKED);
  onReductionPaint();
  reductionOffset_.setDouble(data_.reductionOffset);
  spacingToBox();
  nbranch_.setText("1");
  for (int i = 0; i < 3; ++i)
    CheckDlgButton(riserPosition0Id + i, data_.riserPosition == i ? BST_CHECKED : BST_UNCHECKED);
  storeSettings(false);
  data_.fillTypeList(types_);
  CheckDlgButton(firstSideId, BST_CHECKED);
  CheckDlgButton(secondSideId, BST_UNCHECKED);

  if (!initialised_) {
    readControls(defaults_);
    if (data_.readSelection(findExport2D(), defaults_, nullptr) != kRouteOk) {
      messageBoxRes(m_hWnd, kNoRouteMessage, MB_ICONINFORMATION);
      EndDialog(3);
      return TRUE;
    }
    if (data_.hasParts())
      data_.assignFlowSides(0, 0);
  } else if (pickState == kRoutePickResult) {
    routeObjectIdList picked;
    for (previewEntityId id : savedSelection_)
      picked.append(routeObjectId(id));
    pipeDrawData::pieceList pieces;
    GcGeCurve2dPtrArray curves;
    data_.findPieces(picked, pieces, curves);
    for (pipeDrawData::piece* p : pieces) {
      pipeDrawData::routePartList carriers;
      data_.collectParts(p, carriers, true, false);
      if (!carriers.isEmpty()) {
        p->riserNumber = pickedRiserNumber;
        break;
      }
    }
  }

  for (comboEditBox* box : {&units_, &material_, &underline_, &height_, &dimension_, &branch_})
    box->setKeepEnter(false);
  if (!data_.hasParts()) {
    nbranch_.EnableWindow(FALSE);
    riserPrefix_.EnableWindow(FALSE);
    riserDraw_.EnableWindow(FALSE);
    enable({kNbranchLabelId, kRiserPrefixLabelId}, false);
  }
  erase_.SetCheck(data_.eraseSource ? BST_CHECKED : BST_UNCHECKED);
  branchDraw_.SetCheck(data_.branchDescDraw ? BST_CHECKED : BST_UNCHECKED);
  refreshPreview(7);
  initialised_ = true;
  selectOnly(savedSelection_);
  onSelectionChanged(0, 0);
  return TRUE;
}

// --- Boxes -------------------------------------------------------------------

int pipeTdrawDlg::flowSideOfRadios() const {
  if (IsDlgButtonChecked(firstSideId) == BST_CHECKED)
    return 0;
  if (IsDlgButtonChecked(secondSideId) == BST_CHECKED)
    return 1;
  return kVariesFlowSide;
}

void pipeTdrawDlg::readControls(pipeDrawData::piece& p) {
  p.fillVaries(data_.variesText, -1, kVariesReal);
  units_.getText(p.unitOfMeasure);
  material_.getText(p.material);
  underline_.getText(p.underlineDesc);
  dimension_.getText(p.dimension);
  branch_.getText(p.branchDesc);
  height_.getDouble(p.height);
  int number = 0;
  if (riserNumber_.getInt(number))
    p.riserNumber.Format("%i", number);
  riserLength_.getDouble(p.riserLength);
  room_.getText(p.roomNumber);
  object_.getText(p.objectNumber);
  object2_.getText(p.objectNumber2);
  p.flowSide = flowSideOfRadios();
  p.riserPosition = kVariesRiserPosition;
  for (int i = 0; i < 3; ++i)
    if (IsDlgButtonChecked(riserPosition0Id + i) == BST_CHECKED)
      p.riserPosition = i;
}

void pipeTdrawDlg::showPiece(const pipeDrawData::piece& p) {
  units_.setText(p.unitOfMeasure);
  switchUnits();
  material_.setText(p.material);
  dimension_.setText(p.dimension);
  branch_.setText(p.branchDesc);
  underline_.setText(p.underlineDesc);
  if (p.height == kVariesReal)
    height_.setText(data_.variesText);
  else
    height_.setDouble(p.height);
  if (p.riserNumber == data_.variesText)
    riserNumber_.setText(data_.variesText);
  else
    riserNumber_.setInt(int(std::atol(p.riserNumber)));
  CheckDlgButton(firstSideId, p.flowSide == 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(secondSideId, p.flowSide == 1 ? BST_CHECKED : BST_UNCHECKED);
  room_.setText(p.roomNumber);
  if (p.riserLength == kVariesReal)
    riserLength_.setText(data_.variesText);
  else
    riserLength_.setDouble(p.riserLength);
  object_.setText(p.objectNumber);
  object2_.setText(p.objectNumber2);
  for (int i = 0; i < 3; ++i)
    CheckDlgButton(riserPosition0Id + i, p.riserPosition == i ? BST_CHECKED : BST_UNCHECKED);
}

void pipeTdrawDlg::enable(std::initializer_list<int> ids, bool on) {
  for (int id : ids)
    if (CWnd* control = GetDlgItem(id))
      control->EnableWindow(on ? TRUE : FALSE);
}

// --- Selection ---------------------------------------------------------------

bool pipeTdrawDlg::askMarkedCrossing(const std::vector<previewEntityId>& ids) {
  if (ids.size() != 1 || ids[0] < kFirstCrossingId || ids[0] > kLastCrossingId)
    return false;
  if (messageBoxRes(m_hWnd, MAKEINTRESOURCEA(kCrossingQuestion), MB_YESNO | MB_ICONQUESTION,
                    hostCaption()) != IDYES)
    return false;
  const int index = int(ids[0] - kFirstCrossingId);
  GcGePoint2d point;
  const bool known = index < data_.crossings.length();
  if (known)
    point = data_.crossings[index];
  if (data_.readSelection(findExport2D(), defaults_, known ? &point : nullptr) != kRouteOk) {
    messageBoxRes(m_hWnd, kNoRouteMessage, MB_ICONINFORMATION);
    EndDialog(3);
  } else {
    refreshPreview(7);
  }
  return true;
}

LRESULT pipeTdrawDlg::onSelectionChanged(WPARAM, LPARAM) {
  const std::vector<previewEntityId> ids = selectedIds();
  if (askMarkedCrossing(ids))
    return 0;

  pipeDrawData::pieceList pieces;
  GcGeCurve2dPtrArray curves;
  selectedPieces(pieces, curves);
  int cleared = 0;
  for (const pipeDrawData::piece* p : pieces)
    cleared += data_.clearConflictsOf(p);
  if (cleared > 0) {
    data_.draw(&preview_.scene, nullptr, 14);
    selectOnly(ids);
  }

  showSelection(14);

  pieces.removeAll();
  curves.removeAll();
  selectedPieces(pieces, curves);
  enableSelectionControls(pieces);
  return 0;
}

void pipeTdrawDlg::enableSelectionControls(const pipeDrawData::pieceList& pieces) {
  bool partFlag = false, firstObject = false, secondObject = false, riser = false;
  if (!pieces.isEmpty()) {
    partFlag = data_.hasParts();
    pipeDrawData::routePartList carriers;
    data_.collectPartsOf(pieces, carriers, false, false);
    for (const pipeDrawData::routePart* part : carriers) {
      if (part->kind == 0)
        firstObject = true;
      else if (part->kind == 1)
        secondObject = true;
    }
    data_.collectPartsOf(pieces, carriers, true, false);
    riser = !carriers.isEmpty();
    if (data_.hasParts() && !data_.bundle.isEmpty())
      firstObject = secondObject = riser = false;
  }
  enable({kFlowSideLabelId, firstSideId, secondSideId}, partFlag);
  enable({kRoomLabelId, roomBoxId}, firstObject || secondObject);
  enable({kObjectLabelId, objectBoxId}, firstObject);
  enable({kObject2LabelId, object2BoxId}, secondObject);
  enable({kRiserLengthLabelId, riserLengthBoxId, kRiserNumberLabelId, riserNumberBoxId,
          kRiserPositionLabelId, riserPosition0Id, riserPosition1Id, riserPosition2Id,
          pickRiserId},
         riser);
}

void pipeTdrawDlg::afterSelectionCleared() {
  if (!data_.hasParts())
    return;
  const bool on = data_.bundle.isEmpty();
  enable({chosenSidesId, foundSidesId, 1429, unitBoxId, 1275, materialBoxId, 1278, heightBoxId,
          1277, dimensionBoxId, 1274, branchBoxId, 1276, IDOK, straightRunsId, applyAllId,
          firstSideId, secondSideId, kFlowSideLabelId, riserLengthBoxId, roomBoxId, objectBoxId,
          object2BoxId, kRiserLengthLabelId, kRoomLabelId, kObjectLabelId, kObject2LabelId,
          kRiserNumberLabelId, riserNumberBoxId},
         on);
}

// --- Buttons -----------------------------------------------------------------

void pipeTdrawDlg::endForPick(int code) {
  readControls(defaults_);
  savedSelection_ = selectedIds();
  pickState = code;
  pickedRiserNumber.Empty();
  EndDialog(code);
}

void pipeTdrawDlg::onChosenSides() {
  if (data_.hasParts())
    data_.assignFlowSides(IsDlgButtonChecked(secondSideId) == BST_CHECKED ? 1 : 0, 1);
}

void pipeTdrawDlg::onFoundSides() {
  if (data_.hasParts())
    data_.assignFlowSides(0, 0);
}

void pipeTdrawDlg::onReductionPaint() {
  const BOOL on = reductionPaint_.GetCheck() == BST_CHECKED;
  if (CWnd* label = GetDlgItem(reductionLabelId))
    label->EnableWindow(on);
  reductionOffset_.EnableWindow(on);
}

// Riser, room and object numbers and riser lengths belong to each piece:
// apply to all leaves them.
void pipeTdrawDlg::onApplyToAll() {
  pipeDrawData::piece values(0);
  readControls(values);
  values.objectNumber = data_.variesText;
  values.roomNumber = data_.variesText;
  values.riserNumber = data_.variesText;
  values.riserLength = kVariesReal;
  data_.applyToPieces(values, data_.variesText, -1, kVariesReal);
}

void pipeTdrawDlg::onDraw() {
  if (data_.bundle.isEmpty()) {
    messageBoxRes(m_hWnd, kNoTypeMessage, MB_ICONINFORMATION);
    return;
  }
  CString name;
  const int routeCode = data_.checkRoute(name);
  if (routeCode != kRouteOk) {
    CString text;
    switch (routeCode) {
      case kRouteNotOneRun: text = formatted(kBranchNotOneRunMessage, name); break;
      case kRouteRiserNumbers: text = formatted(kRiserNumbersMessage, name); break;
      case kRouteBranchLabels: text = formatted(kBranchLabelsMessage, name); break;
      default: text = formatted(kRouteFaultMessage, routeCode); break;
    }
    data_.repaintAfterCheck(&preview_.scene);
    preview_.redraw();
    messageBoxRes(m_hWnd, text, MB_ICONERROR);
    return;
  }
  const int networkCode = data_.checkHeatingNetwork();
  if (networkCode != kRouteOk) {
    CString text;
    switch (networkCode) {
      case 8: text = formatted(kTooManyConnectionsMessage, ""); break;
      case 7: text = formatted(kUnconnectedMessage, ""); break;
      case kRouteNotOneRun: text = formatted(kBranchNotOneRunMessage, ""); break;
      default: text = formatted(kRouteFaultMessage, networkCode); break;
    }
    messageBoxRes(m_hWnd, text, MB_ICONERROR);
    return;
  }
  data_.markReductions();
  data_.reductionPaint = reductionPaint_.GetCheck() == BST_CHECKED;
  double offset = 0.0;
  if (!reductionOffset_.getDouble(offset)) {
    GotoDlgCtrl(&reductionOffset_);
    return;
  }
  data_.reductionOffset = offset;
  preview_.scene.select(previewScene::kSelectClear, box2d(), nullptr, false);
  onSelectionChanged(0, 0);
  readControls(defaults_);
  data_.eraseSource = erase_.GetCheck() == BST_CHECKED;
  data_.branchDescDraw = branchDraw_.GetCheck() == BST_CHECKED;
  CDialog::OnOK();
}

// --- The command's maker -----------------------------------------------------

routeDialogMaker heatingRouteDialogMaker() {
  return [](pipeDrawData& data, HWND parent) -> std::unique_ptr<routeCommandDialog> {
    struct runner : routeCommandDialog {
      runner(pipeDrawData& d, HWND p) : dialog(d, CWnd::FromHandle(p)) {}
      int DoModal() override {
        dialog.pickState = pickState;
        dialog.pickedRiserNumber = pickedRiserNumber;
        const int result = int(dialog.DoModal());
        pickState = dialog.pickState;
        pickedRiserNumber = dialog.pickedRiserNumber;
        return result;
      }
      pipeTdrawDlg dialog;
    };
    return std::make_unique<runner>(data, parent);
  };
}
