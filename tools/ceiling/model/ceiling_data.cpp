#include "ceiling/model/ceiling_data.h"

#include <cstdio>
#include <memory>

#include "ceiling/library/library_files.h"
#include "platform/afx/afx.h"
#include "platform/messages.h"
#include "platform/ui.h"
#include "resbuf/resbuf16.h"
#include "shared/controls/arrow_block_handle.h"
#include "shared/controls/message_box_res.h"
#include "shared/preview/preview_scene.h"
#include "table/export2d_calls.h"
#include "table/find_export2d.h"

namespace {

constexpr int kFirstKind = kCeilingPrefaLibrary;
constexpr int kPathBufferSize = 4096;
constexpr int kRtNormal = 5100;
constexpr short kRtReal = 5001;
constexpr short kRtString = 5005;
constexpr short kRtPoint3d = 5009;

// The order in which the libraries are read and written.
constexpr int kFileOrder[] = {kCeilingPanelsLibrary, kCeilingActionPanelsLibrary,
                              kCeilingPrefaLibrary, kCeilingSteelLibrary, kCeilingFillingLibrary};

// The library's name in the messages.
UINT libraryText(int kind) {
  switch (kind) {
    case kCeilingPrefaLibrary: return ceilingDataText::kPrefaLibrary;
    case kCeilingSteelLibrary: return ceilingDataText::kSteelLibrary;
    case kCeilingFillingLibrary: return ceilingDataText::kFillingLibrary;
    case kCeilingPanelsLibrary: return ceilingDataText::kPanelsLibrary;
    default: return ceilingDataText::kActionsLibrary;
  }
}

int guardKind(int kind, bool panelsMode, bool beamsMode, int libType) {
  bool beams = kind <= kCeilingFillingLibrary;
  bool active = (beams ? beamsMode : panelsMode) || libType == kind;
  return active ? kind : -1;
}

std::string resourceString(UINT id) {
  CStringA text;
  text.LoadString(id);
  return text.GetString();
}

// The system's text of an error code, without its line break.
std::string systemErrorText(DWORD code) {
  char buffer[512] = {};
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                code, 0, buffer, sizeof buffer, nullptr);
  std::string text(buffer, length);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
    text.pop_back();
  return text;
}

// One line of a library message: its name and, for a system error, the
// system's text on the next line.
void addFailureLine(std::string& text, int kind, DWORD systemError) {
  if (!text.empty())
    text += "\n";
  text += resourceString(libraryText(kind));
  if (systemError != 0) {
    text += "\n";
    text += systemErrorText(systemError);
  }
}

void showLibraryMessage(const Export2D* table, UINT headline, const std::string& lines,
                        UINT icon) {
  std::string text = resourceString(headline) + "\n" + lines;
  const char* caption = table && table->GetCaption ? table->GetCaption() : nullptr;
  messageBoxRes(export2d::getMainWindow(table), text.c_str(), MB_OK | icon, caption);
}

std::string withoutTrailingSeparators(std::string path) {
  while (!path.empty() && (path.back() == '\\' || path.back() == '/'))
    path.pop_back();
  return path;
}

const resbuf_16* variable(const Export2D* table, const char* name, short type) {
  const resbuf_16* value = table && table->GetVarRb ? table->GetVarRb(name, type) : nullptr;
  return value && value->restype == type ? value : nullptr;
}

double realVariable(const Export2D* table, const char* name, double fallback) {
  const resbuf_16* value = variable(table, name, kRtReal);
  return value ? value->resval.rreal : fallback;
}

std::string textVariable(const Export2D* table, const char* name, const char* fallback) {
  const resbuf_16* value = variable(table, name, kRtString);
  return value && value->resval.rstring ? value->resval.rstring : fallback;
}

}  // namespace

// ---- construction ---------------------------------------------------------------

ceilingData::ceilingData(bool panelsMode, bool beamsMode, int libType)
    : layerProperties(17),
      modeFlags((panelsMode ? kPanelsMode : 0) | (beamsMode ? kBeamsMode : 0)),
      libType(libType),
      guards{{guardKind(16, panelsMode, beamsMode, libType), findExport2D()},
             {guardKind(17, panelsMode, beamsMode, libType), findExport2D()},
             {guardKind(18, panelsMode, beamsMode, libType), findExport2D()},
             {guardKind(19, panelsMode, beamsMode, libType), findExport2D()},
             {guardKind(20, panelsMode, beamsMode, libType), findExport2D()}} {
  modeFlags |= kSaveLibraries;
  weightFactor = 2.5e-6;
  referenceCurveCount = 0;
  registerAllCeilingLibraryClasses();
  ceilingPosItem::registerClass();
  loadLibraries();
  reset();
}

ceilingData::~ceilingData() {
  saveLibraries();
  reset();
  // The tree drops its library references before the libraries go.
  positions.clear();
}

bool ceilingData::isActiveKind(int kind) const {
  return kind >= kFirstKind && kind <= kCeilingActionPanelsLibrary && guard(kind).kind == kind;
}

ceilingLibraryGuard& ceilingData::guard(int kind) { return guards[kind - kFirstKind]; }
const ceilingLibraryGuard& ceilingData::guard(int kind) const { return guards[kind - kFirstKind]; }

ceilingLibRoot& ceilingData::libraryRoot(int kind) {
  switch (kind) {
    case kCeilingPrefaLibrary: return prefaRoot;
    case kCeilingSteelLibrary: return steelRoot;
    case kCeilingFillingLibrary: return fillingRoot;
    case kCeilingPanelsLibrary: return panelsRoot;
    default: return panelActionsRoot;
  }
}

// ---- stores ---------------------------------------------------------------------

prf_store* ceilingData::openIniStore(const char* section) {
  return iniFile.open(iniPath.c_str(), section) ? &iniFile : nullptr;
}

prf_store2* ceilingData::openSettingsStore(const char* section) {
  settingsFile.setFile(iniPath.c_str(), section ? section : "");
  return settingsFile.isUsable() ? &settingsFile : nullptr;
}

bool ceilingData::loadSettings(prf_store2* store) {
  using namespace ceilingSettingsIo;
  if (!store)
    return false;
  auto readBit = [&](const char* key, std::uint32_t bit) {
    int value = (settingsBits & bit) ? 1 : 0;
    if (store->getInt(key, &value) < vl::store_unusable)
      settingsBits = value ? (settingsBits | bit) : (settingsBits & ~bit);
  };
  int value = int(settingsBits & kActiveBeamLibraryMask);
  if (store->getInt("BEAM_DATABASE_ACTUAL", &value) < vl::store_unusable && (value == 0 || value == 1))
    settingsBits = (settingsBits & ~kActiveBeamLibraryMask) | std::uint32_t(value);
  value = int((settingsBits & kActivePanelViewMask) >> 4);
  if (store->getInt("PANELS_DATABASE_ACTUAL", &value) < vl::store_unusable && value >= 0 && value <= 2)
    settingsBits = (settingsBits & ~kActivePanelViewMask) | (std::uint32_t(value) << 4);
  readBit("FILLING_LONGER_INTERVAL", kFillingLongerInterval);
  readBit("BEAMS_PREVIEW_FULL", kBeamsPreviewFull);
  readText(*store, "LAST_FILLING_TEMPLATE", lastFillingTemplate);
  readBit("PANELS_LONGER_INTERVAL", kPanelsLongerInterval);
  value = int((settingsBits & kPanelsTrimMask) >> 10);
  if (store->getInt("PANELS_TRIM", &value) < vl::store_unusable)
    settingsBits = (settingsBits & ~kPanelsTrimMask) | (value ? (1u << 10) : 0u);
  double tolerance = panelLengthTolerance;
  if (store->getDouble("PANELS_LENGTH_TOLERANCE", &tolerance) < vl::store_unusable &&
      tolerance >= 0)
    panelLengthTolerance = tolerance;
  std::string action;
  std::string none = "\x01";
  action = none;
  readText(*store, "PANELS_ACTIVE_ACTION", action);
  if (action != none) {
    for (dbItem* child = panelActionsRoot.firstChild(); child; child = child->next()) {
      auto* item = dynamic_cast<ceilingLibItem*>(child);
      if (item && item->name() == action) {
        activePanelAction = item;
        break;
      }
    }
  }
  bool ok = beamDesc.load(*store);
  ok = fillingDesc.load(*store) && ok;
  ok = panelDesc.load(*store) && ok;
  return ok;
}

bool ceilingData::saveSettings(prf_store2* store) {
  using namespace ceilingSettingsIo;
  if (!store)
    return false;
  auto bit = [&](std::uint32_t mask) { return (settingsBits & mask) != 0; };
  return writeInt(*store, "BEAM_DATABASE_ACTUAL", int(settingsBits & kActiveBeamLibraryMask)) &&
         writeInt(*store, "PANELS_DATABASE_ACTUAL",
                  int((settingsBits & kActivePanelViewMask) >> 4)) &&
         writeBool(*store, "FILLING_LONGER_INTERVAL", bit(kFillingLongerInterval)) &&
         writeBool(*store, "BEAMS_PREVIEW_FULL", bit(kBeamsPreviewFull)) &&
         writeText(*store, "LAST_FILLING_TEMPLATE", lastFillingTemplate) &&
         writeBool(*store, "PANELS_LONGER_INTERVAL", bit(kPanelsLongerInterval)) &&
         writeInt(*store, "PANELS_TRIM", ((settingsBits & kPanelsTrimMask) >> 10) == 1 ? 1 : 0) &&
         writeText(*store, "PANELS_ACTIVE_ACTION",
                   activePanelAction ? activePanelAction->name() : std::string()) &&
         writeDouble(*store, "PANELS_LENGTH_TOLERANCE", panelLengthTolerance) &&
         beamDesc.save(*store) && fillingDesc.save(*store) && panelDesc.save(*store);
}

// ---- libraries --------------------------------------------------------------------

void ceilingData::loadLibraries() {
  const Export2D* table = findExport2D();
  for (int kind = kFirstKind; kind <= kCeilingActionPanelsLibrary; ++kind)
    if (isActiveKind(kind))
      guard(kind).open(table);
  std::string failures;
  for (int kind : kFileOrder) {
    SetLastError(0);
    if (isActiveKind(kind)) {
      DWORD systemError = 0;
      std::string path = ceilingLibraryPath(guard(kind).folder, kind);
      // A kind without a folder has no file (not one at the root).
      libraryFileStatus status = guard(kind).folder.empty()
                                     ? libraryFileStatus::missing
                                     : readCeilingLibraryFile(libraryRoot(kind), path, &systemError);
      if (status != libraryFileStatus::ok) {
        // A file that is not there or cannot be opened has the system's
        // error; one that opens but is no tree has none.
        if (status == libraryFileStatus::readFailed)
          systemError = 0;
        else if (systemError == 0)
          systemError = ERROR_FILE_NOT_FOUND;
        addFailureLine(failures, kind, systemError);
      }
    }
    if (kind == kCeilingActionPanelsLibrary)
      setResidentFlags(&panelActionsRoot, true);
  }
  if (!failures.empty())
    showLibraryMessage(table, ceilingDataText::kLoadFailed, failures, MB_ICONERROR);
}

void ceilingData::saveLibraries() {
  const Export2D* table = findExport2D();
  std::string failures;
  for (int kind : kFileOrder) {
    if (!isActiveKind(kind) || !(modeFlags & kSaveLibraries) || !guard(kind).isWritable())
      continue;
    DWORD systemError = 0;
    std::string path = ceilingLibraryPath(guard(kind).folder, kind);
    if (writeCeilingLibraryFile(libraryRoot(kind), path, &systemError) != libraryFileStatus::ok)
      addFailureLine(failures, kind, systemError);
  }
  if (!failures.empty())
    showLibraryMessage(table, ceilingDataText::kSaveFailed, failures, MB_ICONERROR);
  for (int kind = kFirstKind; kind <= kCeilingActionPanelsLibrary; ++kind)
    if (isActiveKind(kind))
      guard(kind).close(table);
}

void ceilingData::warnReadOnlyLibraries() {
  std::string names;
  for (int kind = kFirstKind; kind <= kCeilingActionPanelsLibrary; ++kind)
    if (isActiveKind(kind) && !guard(kind).isWritable())
      names += resourceString(libraryText(kind));
  if (!names.empty()) {
    const Export2D* table = findExport2D();
    std::string text = resourceString(ceilingDataText::kReadOnlyLibraries) + names;
    const char* caption = table && table->GetCaption ? table->GetCaption() : nullptr;
    messageBoxRes(export2d::getMainWindow(table), text.c_str(), MB_OK | MB_ICONINFORMATION,
                  caption);
  }
}

// ---- a new ceiling ------------------------------------------------------------------

void ceilingData::reset() {
  const Export2D* table = findExport2D();
  auto buffer = std::make_unique<char[]>(kPathBufferSize);
  buffer[0] = '\0';
  if (table && table->GetProfilePath && !table->GetProfilePath(0, buffer.get(), kPathBufferSize))
    buffer[0] = '\0';
  buffer[kPathBufferSize - 1] = '\0';
  std::string root = withoutTrailingSeparators(buffer.get());
  iniPath = root + "\\DAT\\ceiling.ini";
  templatePath = root + "\\DAT\\ceiling_filling_template.dat";
  if (fillingTemplates.empty())
    loadFillingTemplates(fillingTemplates, templatePath);
  boundaries.clear();
  boundaryNest.clear();
  origin = GcGePoint2d(0, 0);
  xAxis = GcGeVector2d(1, 0);
  panelLengthTolerance = 500;
  settingsBits &= ~(0x1FFu | (7u << 10));
  settingsBits |= kPanelsLongerInterval;
  lastFillingTemplate.clear();
  drawingUnits = export2d::getDrawingUnits(table);
  drawingScale = export2d::getDrawingScale(table);
  unitsPerMm = drawingUnits / 1000.0;
  ltScale = realVariable(table, "LTSCALE", drawingUnits * 0.01);
  celtScale = realVariable(table, "CELTSCALE", 1.0);
  beamDesc.reset();
  fillingDesc.reset();
  panelDesc.reset();
  clearBoundaryUndo();
  activePanelAction = dynamic_cast<ceilingLibItem*>(panelActionsRoot.firstChild());
  axisReversed = false;
}

bool ceilingData::fitOriginToBoundaries() {
  GcGeBoundBlock2d box;
  bool first = true;
  for (const auto& boundary : boundaries) {
    if (!boundary || boundary->outline.numCurves() == 0)
      continue;
    GcGeBoundBlock2d curveBox = boundary->outline.orthoBoundBlock();
    if (first)
      box = curveBox;
    else
      box.extend(curveBox);
    first = false;
  }
  GcGePoint2d low = box.getMinPoint(), high = box.getMaxPoint();
  origin = low;
  xAxis = GcGeVector2d(high.x - low.x, 0);
  return true;
}

void ceilingData::prepareDrawing() {
  const Export2D* table = findExport2D();
  if (table && table->isLtHost) {
    double centre[3] = {0, 0, 0};
    if (const resbuf_16* value = variable(table, "VIEWCTR", kRtPoint3d))
      for (int i = 0; i < 3; ++i)
        centre[i] = value->resval.rpoint[i];
    char command[256];
    std::snprintf(command, sizeof command, "_-insert\n_VARLEK_APPL\n%f,%f,%f\n1\n\n0\n", centre[0],
                  centre[1], centre[2]);
    if (export2d::execCommand(table, command) != kRtNormal)
      return;
    if (export2d::selectEntities(table, nullptr, 4, 0) != kRtNormal)
      return;
    if (export2d::selectEntities(table, nullptr, 0, 4) != kRtNormal)
      return;
  }
  beamDesc.arrowBlock = arrowBlockHandle(beamDesc.arrowSymbol.c_str(), table).GetString();
  fillingDesc.arrowBlock = arrowBlockHandle(fillingDesc.arrowSymbol.c_str(), table).GetString();
  beamDesc.dimStyle = textVariable(table, "DIMSTYLE", "VARLEK");
  fillingDesc.dimStyle = beamDesc.dimStyle;
  panelDesc.textStyle = textVariable(table, "TEXTSTYLE", "STANDARD");
}

const ceilingData::key_properties& ceilingData::layerPropertiesOf(const std::string& layer) {
  auto found = layerProperties.find(layer);
  if (found != layerProperties.end())
    return found->second;
  key_properties properties;
  properties.lineType = "CONTINUOUS";
  const Export2D* table = findExport2D();
  char name[256] = {}, lineType[128] = {}, description[256] = {};
  int colour = 256, flags = 0, lineWeight = 1, plot = 0, internal = 0;
  if (table && table->GetLayerRecord &&
      table->GetLayerRecord(layer.c_str(), name, sizeof name, lineType, sizeof lineType,
                            description, sizeof description, &colour, &flags, &lineWeight, &plot,
                            &internal, 1)) {
    lineType[sizeof lineType - 1] = '\0';
    properties.lineType = lineType[0] ? lineType : "CONTINUOUS";
    properties.colour = colour;
    properties.lineWeight = lineWeight;
  }
  return layerProperties.emplace(layer, std::move(properties)).first->second;
}

// ---- the layout tree -----------------------------------------------------------------

bool ceilingData::isLayoutEmpty() const {
  for (const ceilingPosItem* frame = positions.firstChildPos(); frame; frame = frame->nextPos())
    if (frame->kind == posFrame && frame->firstChild())
      return false;
  return true;
}

void ceilingData::rowInsertPoint(const ceilingPosItem* selected, ceilingPosItem*& predecessor,
                                 GcGePoint2d& point, GcGeVector2d& direction) const {
  predecessor = nullptr;
  if (selected) {
    predecessor = selected->prevPos();
  } else {
    const ceilingPosItem* frame = positions.firstChildPos();
    while (frame && !frame->isFrameAt(origin, xAxis))
      frame = frame->nextPos();
    if (!frame || !frame->firstChild()) {
      point = origin;
      direction = xAxis;
      return;
    }
    predecessor = static_cast<ceilingPosItem*>(frame->lastChild());
  }
  if (predecessor) {
    predecessor->nextStart(point, direction);
    return;
  }
  for (const ceilingPosItem* p = selected; p; p = p->parentPos())
    if (p->kind == posFrame) {
      p->getFrame(point, direction);
      return;
    }
  point = origin;
  direction = xAxis;
}

bool ceilingData::selectionInfo(previewScene& scene,
                                const std::vector<ceilingPosItem*>& selection) const {
  scene.clearDebugLog();
  if (selection.empty() || !selection.front())
    return false;
  std::vector<std::string> lines;
  selection.front()->infoLines(*this, lines);
  if (lines.empty())
    return false;
  if (selection.size() > 1) {
    for (std::size_t i = 1; i < selection.size(); ++i) {
      std::vector<std::string> other;
      if (selection[i])
        selection[i]->infoLines(*this, other);
      if (other != lines)
        return false;
    }
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "%ix ", int(selection.size()));
    lines.front() = prefix + lines.front();
  }
  for (const std::string& line : lines)
    scene.debugLog(kLogNotes, -1, "%s", line.c_str());
  return true;
}
