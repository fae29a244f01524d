#include "piping/dialogs/pipe_bounce_dlg.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

#include "app/vmx_app.h"
#include "piping/dialogs/bounce_part.h"
#include "piping/partdb/guide_library.h"
#include "piping/partdb/kvz_xdata.h"
#include "piping/partdb/profession_db.h"
#include "resbuf/resbuf16.h"
#include "shared/controls/delayed_wait.h"
#include "shared/controls/message_box_res.h"
#include "shared/controls/show_help.h"
#include "shared/rb/rb_chain.h"
#include "table/export2d_calls.h"

namespace {

constexpr UINT kQueryMessage = 0x7101;
constexpr UINT kDialogIcon = 103;
constexpr char kHelpTopic[] = "::/zdroje\\kanalizace-odskok.htm";
constexpr char kSettingsFile[] = "DAT\\VLTOOLS.INI";

// The texts of the module's resources.
enum : UINT {
  kNoDatabase = 145,        // the plumbing database cannot be opened
  kNoProducers = 146,       // its producers and materials cannot be read
  kGenericProducer = 147,   // the entry of all producers
  kNoGenerator = 148,       // the part generator cannot be loaded
  kNoElbow = 149,           // an elbow cannot be generated
  kNoPipe = 150,            // a straight piece cannot be generated
  kLongerThanPipe = 154,    // the bounce runs past the pipe's end
  kShortStart = 340,        // the bounce starts within 6 cm of the pipe's end
  kNegativeStart = 341,     // the bounce would start before the pipe
  kWaitText = 342,          // the wait window while the database is read
  kNoVerticalElement = 444, // placement at the vertical element without one
};

constexpr double kShortest = 0.06;     // metres: no shorter straight piece is drawn
constexpr double kSameAsStart = 0.001; // metres: a start this close is the pipe's end
constexpr double kNoOffset = -1e20;

const char* orNull(const CString& text) {
  return text.IsEmpty() ? nullptr : text.GetString();
}

// An angle brought into [0, 2 pi).
double fullTurn(double radians) {
  double turn = std::fmod(radians, 2.0 * std::numbers::pi);
  return turn < 0.0 ? turn + 2.0 * std::numbers::pi : turn;
}

// Queues one insert of the drawn chain with its bounce code and the
// further KVZ_DATA values given.
bool queuePart(const Export2D* table, const ltInsert2D& insert, const char* code,
               std::initializer_list<std::pair<const char*, const char*>> values = {}) {
  resbuf_16* data = insert.buildData();
  if (!data)
    return false;
  bool done = setDataValue("_BOUNCE_CODE", code, data) != 0;
  for (const auto& [key, value] : values)
    done = done && setDataValue(key, value, data) != 0;
  done = done && export2d::alt_entmake_bin(table, data) == 5100;
  rbFree(data);
  return done;
}

}  // namespace

BEGIN_MESSAGE_MAP(pipeBounceDlg, CDialog)
  ON_BN_CLICKED(pipeBounceDlg::helpId, &pipeBounceDlg::onHelp)
  ON_WM_HELPINFO()
  ON_CBN_SELCHANGE(pipeBounceDlg::producerListId, &pipeBounceDlg::onProducerChange)
  ON_CBN_SELCHANGE(pipeBounceDlg::materialListId, &pipeBounceDlg::onMaterialChange)
  ON_CBN_SELCHANGE(pipeBounceDlg::dimensionListId, &pipeBounceDlg::onDimensionChange)
  ON_CBN_SELCHANGE(pipeBounceDlg::angleListId, &pipeBounceDlg::onAngleChange)
  ON_MESSAGE(kQueryMessage, &pipeBounceDlg::onQuery)
END_MESSAGE_MAP()

pipeBounceDlg::pipeBounceDlg(CWnd* parent) : CDialog(IDD, parent), height_(20) {
  height_.setValueKind(comboEditBox::kindReal);
  height_.clearDoubleRange();
  CString file = CVMXApp::getUserFile(kSettingsFile);
  if (!file.IsEmpty()) {
    height_.setStoreKey(file, kSection);
    store_ = std::make_unique<prf_store2>(file.GetString(), kSection);
  }
}

pipeBounceDlg::~pipeBounceDlg() = default;

void pipeBounceDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, placementStartId, placementStart_);
  DDX_Control(dx, placementVerticalId, placementVertical_);
  DDX_Control(dx, placementEndId, placementEnd_);
  DDX_Control(dx, straightListId, straightList_);
  DDX_Control(dx, heightBoxId, height_);
  DDX_Control(dx, angleListId, angleList_);
  DDX_Control(dx, elbowListId, elbowList_);
  DDX_Control(dx, dimensionListId, dimensionList_);
  DDX_Control(dx, materialListId, materialList_);
  DDX_Control(dx, producerListId, producerList_);
}

CString pipeBounceDlg::storedText(const char* key) {
  CString text;
  if (store_)
    store_->getString(key, &text);
  return text;
}

int pipeBounceDlg::message(UINT textId, UINT style) {
  return messageBoxRes(GetSafeHwnd(), textId, style);
}

BOOL pipeBounceDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  HICON icon = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kDialogIcon));
  SetIcon(icon, TRUE);
  SetIcon(icon, FALSE);
  table_ = findExport2D();

  delayedWait wait(CWnd::FromHandle(export2d::getMainWindow(table_)), kWaitText);
  wait.setIcon(icon);
  wait.start(500);

  char letter = 'Z';
  database_ = findProfessionDb(letter);
  if (!database_ || !database_->open(table_, letter)) {
    database_ = nullptr;
    wait.stop();
    message(kNoDatabase, MB_OK | MB_ICONERROR);
    EndDialog(3);
    return TRUE;
  }
  genericName_ = resourceText(MAKEINTRESOURCEA(kGenericProducer));
  if (producers_.load(database_->database, genericName_) != 0) {
    wait.stop();
    message(kNoProducers, MB_OK | MB_ICONERROR);
    EndDialog(3);
    return TRUE;
  }

  // The picked pipe's producer, material and dimension win over the last
  // choices; a material the producer lacks is looked for with all
  // producers.
  CString producer = producerIn;
  for (int pass = 0; pass < 2; ++pass) {
    fillProducers(producer.IsEmpty() ? storedText("LAST_PRODUCER") : producer);
    int found = fillMaterials(materialIn.IsEmpty() ? storedText("LAST_MATERIAL") : materialIn);
    if (found >= 0 || pass == 1) {
      fillDimensions(dimensionIn.IsEmpty() ? storedText("LAST_DIMENSION") : dimensionIn);
      break;
    }
    producer = genericName_;
  }
  onDimensionChange();

  int placement = 0;
  if (store_)
    store_->getInt("LAST_PLACEMENT", &placement);
  placementStart_.SetCheck(placement == 1 ? BST_CHECKED : BST_UNCHECKED);
  placementVertical_.SetCheck(placement == 2 ? BST_CHECKED : BST_UNCHECKED);
  placementEnd_.SetCheck(placement != 1 && placement != 2 ? BST_CHECKED : BST_UNCHECKED);

  int angle = angleList_.FindString(-1, storedText("LAST_ANGLE"));
  if (angle >= 0) {
    angleList_.SetCurSel(angle);
    fillElbows();
    enableOk();
  }
  return TRUE;
}

// --- The lists -------------------------------------------------------------

int pipeBounceDlg::chosenData(const CComboBox& list, INT_PTR size) {
  int selection = list.GetCurSel();
  if (selection < 0 || selection >= list.GetCount())
    return -1;
  DWORD_PTR data = list.GetItemData(selection);
  return data < DWORD_PTR(size) ? int(data) : -1;
}

PMDproducerData* pipeBounceDlg::chosenProducer() {
  int index = chosenData(producerList_, producers_.producers.GetSize());
  return index < 0 ? nullptr : &producers_.producers[index];
}

PMDmaterialData* pipeBounceDlg::chosenMaterial() {
  PMDproducerData* producer = chosenProducer();
  if (!producer || !producer->materials)
    return nullptr;
  int index = chosenData(materialList_, producer->materials->GetSize());
  if (index < 0 || !database_)
    return nullptr;
  return producer->getDimensions(index, database_->database);
}

int pipeBounceDlg::chosenDimension() {
  PMDmaterialData* material = chosenMaterial();
  if (!material || !material->dimensions)
    return -1;
  return chosenData(dimensionList_, material->dimensions->GetSize());
}

int pipeBounceDlg::chosenAngle() const {
  int selection = angleList_.GetCurSel();
  if (selection < 0 || selection >= angleList_.GetCount())
    return -1;
  return int(angleList_.GetItemData(selection));
}

const pipeBounceDlg::IPBitem* pipeBounceDlg::chosenItem(const CComboBox& list) const {
  if (!routeItems_)
    return nullptr;
  int index = chosenData(list, routeItems_->GetSize());
  return index < 0 ? nullptr : &routeItems_->ElementAt(index);
}

int pipeBounceDlg::fillProducers(const char* wanted) {
  producerList_.ResetContent();
  int selected = -1;
  for (INT_PTR i = 0; i < producers_.producers.GetSize(); ++i) {
    int at = producerList_.AddString(producers_.producers[i].name);
    producerList_.SetItemData(at, DWORD_PTR(i));
    if (selected < 0 && wanted && producers_.producers[i].name.CompareNoCase(wanted) == 0)
      selected = at;
  }
  if (selected < 0 && producerList_.GetCount() > 0)
    selected = 0;
  producerList_.SetCurSel(selected);
  return chosenData(producerList_, producers_.producers.GetSize());
}

int pipeBounceDlg::fillMaterials(const char* wanted) {
  materialList_.ResetContent();
  PMDproducerData* producer = chosenProducer();
  int exact = -1;
  if (producer && producer->materials && database_) {
    for (INT_PTR i = 0; i < producer->materials->GetSize(); ++i) {
      if (!producer->getDimensions(int(i), database_->database))
        continue;
      const CString& name = producer->materials->ElementAt(i).name;
      int at = materialList_.AddString(name);
      materialList_.SetItemData(at, DWORD_PTR(i));
      if (exact < 0 && wanted && name.CompareNoCase(wanted) == 0)
        exact = at;
    }
  }
  materialList_.SetCurSel(exact >= 0 ? exact : materialList_.GetCount() > 0 ? 0 : -1);
  return exact;
}

void pipeBounceDlg::fillDimensions(const char* wanted) {
  dimensionList_.ResetContent();
  PMDmaterialData* material = chosenMaterial();
  if (!material || !material->dimensions)
    return;
  const CStringArray& dimensions = *material->dimensions;
  for (INT_PTR i = 0; i < dimensions.GetSize(); ++i) {
    int at = dimensionList_.AddString(dimensions[i]);
    dimensionList_.SetItemData(at, DWORD_PTR(i));
  }
  dimensionList_.SetCurSel(bounce::chooseDimension(dimensions, wanted));
}

void pipeBounceDlg::loadRouteItems() {
  routeItems_ = nullptr;
  PMDproducerData* producer = chosenProducer();
  PMDmaterialData* material = chosenMaterial();
  int dimension = chosenDimension();
  if (!producer || !material || dimension < 0 || !database_)
    return;
  const CString& dimensionText = material->dimensions->GetAt(dimension);
  CString key;
  key.Format("%i-%s-%i", int(producer->id), material->name.GetString(),
             int(std::atol(dimensionText)));
  for (INT_PTR i = 0; i < routeKeys_.GetSize(); ++i)
    if (routeKeys_[i] == key) {
      routeItems_ = routeLists_[std::size_t(i)].get();
      return;
    }
  auto items = std::make_unique<IPBitemArray>();
  const char* materials[] = {material->name.GetString()};
  const char* dimensions[] = {dimensionText.GetString()};
  const unsigned producerIds[] = {producer->id};
  const unsigned types[] = {unsigned(bounce::kStraightPipe), unsigned(bounce::kElbow)};
  kvzDatabase::Database* database = database_->database;
  int result = database ? database->EnumRouteItems(producerIds, 1, materials, 1, dimensions, 1,
                                                    types, 2, bounce::routeItemCallback,
                                                    items.get(), false, false)
                        : -1;
  if (result != kvzDatabase::Database::eOk || items->GetSize() == 0)
    items.reset();
  routeKeys_.Add(key);
  routeLists_.push_back(std::move(items));
  routeItems_ = routeLists_.back().get();
}

void pipeBounceDlg::fillAngles(int wanted) {
  angleList_.ResetContent();
  std::vector<int> angles;
  if (routeItems_)
    angles = bounce::bounceAngles(*routeItems_);
  // bounceAngles runs from the largest down, as the list shows them.
  int selected = -1;
  for (int angle : angles) {
    CString text;
    text.Format("%i", angle);
    int at = angleList_.AddString(text);
    angleList_.SetItemData(at, DWORD_PTR(angle));
    if (angle == wanted)
      selected = at;
  }
  if (selected < 0 && angleList_.GetCount() > 0)
    selected = 0;
  angleList_.SetCurSel(selected);
  angleList_.EnableWindow(angleList_.GetCount() > 0);
}

void pipeBounceDlg::fillElbows() {
  elbowList_.ResetContent();
  int angle = chosenAngle();
  if (routeItems_ && angle > 0)
    for (int position : bounce::elbowsFor(*routeItems_, angle)) {
      int at = elbowList_.AddString(bounce::elbowText(routeItems_->ElementAt(position), angle));
      elbowList_.SetItemData(at, DWORD_PTR(position));
    }
  elbowList_.SetCurSel(elbowList_.GetCount() > 0 ? 0 : -1);
  elbowList_.EnableWindow(elbowList_.GetCount() > 0);
}

void pipeBounceDlg::fillStraightPipes() {
  straightList_.ResetContent();
  if (routeItems_)
    for (INT_PTR i = 0; i < routeItems_->GetSize(); ++i) {
      const IPBitem& item = routeItems_->ElementAt(i);
      if (item.itemType != bounce::kStraightPipe)
        continue;
      CString text;
      text.Format("\"%s\"", item.name.GetString());
      int at = straightList_.AddString(text);
      straightList_.SetItemData(at, DWORD_PTR(i));
    }
  straightList_.SetCurSel(straightList_.GetCount() > 0 ? 0 : -1);
  straightList_.EnableWindow(straightList_.GetCount() > 0);
}

void pipeBounceDlg::enableOk() {
  if (CWnd* ok = GetDlgItem(IDOK))
    ok->EnableWindow(angleList_.GetCount() > 0 && elbowList_.GetCount() > 0 &&
                     straightList_.GetCount() > 0);
}

void pipeBounceDlg::onProducerChange() {
  fillMaterials(nullptr);
  fillDimensions(nullptr);
  onDimensionChange();
}

void pipeBounceDlg::onMaterialChange() {
  fillDimensions(nullptr);
  onDimensionChange();
}

void pipeBounceDlg::onDimensionChange() {
  loadRouteItems();
  fillAngles(-1);
  fillElbows();
  fillStraightPipes();
  enableOk();
}

void pipeBounceDlg::onAngleChange() {
  fillElbows();
  enableOk();
}

void pipeBounceDlg::onHelp() {
  showHelp(kHelpTopic);
}

BOOL pipeBounceDlg::OnHelpInfo(HELPINFO*) {
  onHelp();
  return TRUE;
}

LRESULT pipeBounceDlg::onQuery(WPARAM, LPARAM) {
  return 1;
}

BOOL pipeBounceDlg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
    CWnd* focus = CWnd::GetFocus();
    int id = focus ? focus->GetDlgCtrlID() : 0;
    bool inList = false;
    for (int listId : {angleListId, elbowListId, dimensionListId, materialListId, producerListId,
                       straightListId})
      inList = inList || (focus && focus->GetParent() == this && id == listId);
    if (inList) {
      for (CWnd* next = focus->GetWindow(GW_HWNDNEXT); next && next != this;
           next = next->GetWindow(GW_HWNDNEXT)) {
        char name[64] = {};
        GetClassNameA(next->GetSafeHwnd(), name, int(sizeof name));
        CString kind(name);
        if (kind.CompareNoCase("Edit") == 0 || kind.CompareNoCase("ComboBox") == 0 ||
            kind.CompareNoCase("ComboBoxEx32") == 0) {
          GotoDlgCtrl(next);
          break;
        }
      }
      return TRUE;
    }
  }
  return CDialog::PreTranslateMessage(msg);
}

// --- Building --------------------------------------------------------------

void pipeBounceDlg::OnOK() {
  int placement = placementStart_.GetCheck() == BST_CHECKED      ? 1
                  : placementEnd_.GetCheck() == BST_CHECKED      ? 0
                  : placementVertical_.GetCheck() == BST_CHECKED ? 2
                                                                 : 1;
  if (store_)
    store_->setInt("LAST_PLACEMENT", placement);

  double p = startDistance;
  if (p < kShortest) {
    if (std::fabs(p) <= kSameAsStart)
      p = 0.0;
    else if (message(kShortStart, MB_YESNO | MB_ICONQUESTION) == IDYES)
      p = 0.0;
  }
  bool asked = false;
  if (placement != 1) {
    double extent = 0.0, verticalOffset = kNoOffset;
    if (!buildBounce(p, &extent, &asked, &verticalOffset))
      return;
    if (placement == 2) {
      if (verticalOffset == kNoOffset) {
        message(kNoVerticalElement, MB_OK | MB_ICONINFORMATION);
        return;
      }
      p -= verticalOffset;
    } else {
      p -= extent;
    }
    if (p < 0.0) {
      if (message(kNegativeStart, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
      p = 0.0;
    }
  }
  double extent = 0.0;
  if (buildBounce(p, &extent, &asked, nullptr))
    CDialog::OnOK();
}

bool pipeBounceDlg::buildBounce(double p, double* extent, bool* asked, double* verticalOffset) {
  PMDproducerData* producer = chosenProducer();
  PMDmaterialData* material = chosenMaterial();
  int dimensionIndex = chosenDimension();
  CString dimension = dimensionIndex >= 0 ? material->dimensions->GetAt(dimensionIndex) : "";
  export2d::DXF_HEADER_BIN(table_);
  const double u = export2d::getDrawingUnits(table_);
  const double L = pipeVector.length() / u;
  const int alpha = chosenAngle();

  if (store_) {
    store_->setString("LAST_PRODUCER", producer ? producer->name.GetString() : "");
    store_->setString("LAST_MATERIAL", material ? material->name.GetString() : "");
    store_->setString("LAST_DIMENSION", dimension);
    CString angleText;
    angleText.Format("%i", alpha);
    store_->setString("LAST_ANGLE", angleText);
  }
  double height = 0.0;
  height_.getDouble(height);

  const IPBitem* K = chosenItem(elbowList_);
  const IPBitem* S = chosenItem(straightList_);
  // Nothing chosen builds nothing (OK is disabled then).
  if (!K || !S || !producer || !material || dimensionIndex < 0 || alpha <= 0 || K->angle == 0)
    return true;
  const int n = alpha / std::abs(K->angle);

  guideLibrary binding;
  if (!binding.open()) {
    message(kNoGenerator, MB_OK | MB_ICONERROR);
    return false;
  }
  kvzDatabase::Database* database = database_->database;
  const char* producerName = producer->id != 0 ? producer->name.GetString() : nullptr;
  const char* slope = orNull(slopeIn);
  const char* layer = orNull(layerIn);

  bouncePart measuringElbow, planElbow, verticalElement;
  for (auto [part, view] : {std::pair{&measuringElbow, bouncePart::measuringView},
                            std::pair{&planElbow, bouncePart::planView},
                            std::pair{&verticalElement, bouncePart::verticalElement}})
    if (!part->load(database, K->itemIndex, view, nullptr, 0, "#DN", dimension, producerName,
                    nullptr, false, binding, table_)) {
      message(kNoElbow, MB_OK | MB_ICONERROR);
      return false;
    }
  // A straight piece of S of the length (metres), along the pipe or not.
  auto pipePiece = [&](bouncePart& part, double length, bool alongPipe) {
    CString values;
    values.Format("%s/%f", dimension.GetString(), length * 1000.0);
    if (part.load(database, S->itemIndex, bouncePart::measuringView, nullptr, 0, "#DN/#L", values,
                  producerName, alongPipe ? slope : nullptr, false, binding, table_))
      return true;
    message(kNoPipe, MB_OK | MB_ICONERROR);
    return false;
  };

  const bool E = fullTurn(measuringElbow.directionA().angle() -
                          measuringElbow.directionB().angle()) >= std::numbers::pi;
  bounceChain measuring{start + GcGeVector2d(0.0, u), pipeVector};
  bounceChain drawn{start, pipeVector};
  ltInsert2D insert;

  bouncePart first;
  if (!pipePiece(first, p, true))
    return false;
  measuring.advance(first, insert, false, layer, table_);
  drawn.advance(first, insert, false, layer, table_);
  if (p >= kShortest && !queuePart(table_, insert, "1"))
    return false;

  const GcGePoint2d beforeBend = measuring.point;
  const double chainAngle = measuring.direction.angle();
  for (int i = 0; i < n; ++i) {
    measuring.advance(measuringElbow, insert, E, layer, table_);
    drawn.advance(planElbow, insert, E, layer, table_);
    if (!queuePart(table_, insert, "2"))
      return false;
  }

  GcGeVector2d d = beforeBend - measuring.point;
  d.rotateBy(-chainAngle);
  const double firstOffset = std::fabs(d.y);
  d.rotateBy(alpha * std::numbers::pi / 180.0);
  d.y = -d.y;
  const double secondOffset = std::fabs(d.y);
  double hOff = height - (firstOffset + secondOffset) / u;
  if (hOff < 0.0)
    hOff = 0.0;
  if (hOff < kShortest)
    hOff = kShortest;
  const double delta = K->directionB.angle() - K->directionA.angle();
  const double theta = n * (delta >= 0.0 ? std::numbers::pi - delta : -std::numbers::pi - delta);
  const double inclined = std::fabs(hOff / std::sin(theta));
  const double plan = alpha == 90 ? hOff : std::cos(theta) * inclined;

  bouncePart inclinedPiece;
  if (!pipePiece(inclinedPiece, inclined, false))
    return false;
  measuring.advance(inclinedPiece, insert, false, layer, table_);

  bouncePart planPiece;
  if (plan >= 0.0) {
    CString length;
    if (alpha == 90) {
      if (verticalOffset)
        *verticalOffset = (drawn.point - start).length() / u - p;
      drawn.advance(verticalElement, insert, !E, layer, table_);
      CString id;
      kvzDatabase::vlString textId;
      if (database->GoIndexIDI(unsigned(S->itemIndex)) == kvzDatabase::Database::eOk &&
          database->GetIndexID(textId) == kvzDatabase::Database::eOk)
        id = textId.c_str();
      length.Format("%f", inclined * 1000.0);
      if (!queuePart(table_, insert, "4",
                     {{"_BOUNCE_LENGTH", length}, {"_BOUNCE_REPLACE_ID", id}}))
        return false;
    } else {
      if (!pipePiece(planPiece, plan, false))
        return false;
      drawn.advance(planPiece, insert, false, layer, table_);
      length.Format("%f", inclined / plan);
      if (!queuePart(table_, insert, "3", {{"_BOUNCE_LENGTH", length}}))
        return false;
    }
  }

  for (int i = 0; i < n; ++i) {
    measuring.advance(measuringElbow, insert, !E, layer, table_);
    if (alpha == 90 && i == 0)
      continue;
    drawn.advance(planElbow, insert, !E, layer, table_);
    if (!queuePart(table_, insert, "5"))
      return false;
  }

  const double along = (drawn.point - start).length() / u;
  const double remaining = L - along;
  if (extent)
    *extent = L - remaining - p;
  if (remaining < 0.0 && asked && !*asked) {
    if (message(kLongerThanPipe, MB_YESNO | MB_ICONQUESTION) != IDYES)
      return false;
    *asked = true;
  }
  if (remaining > 0.0) {
    bouncePart last;
    if (!pipePiece(last, remaining, true))
      return false;
    drawn.advance(last, insert, false, layer, table_);
    if (!queuePart(table_, insert, "1"))
      return false;
  }
  return true;
}
