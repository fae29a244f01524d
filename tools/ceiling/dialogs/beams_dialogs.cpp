// The description settings and filling template dialogs.
#include "ceiling/dialogs/beams_dialogs.h"

#include <cstdlib>
#include <memory>

#include "shared/controls/message_box_res.h"

namespace {

constexpr const char* kArrowNames[] = {".",         "_NONE",       "_DOT",         "_DOTBLANK",  "_DOTSMALL",
                                       "_CLOSED",   "_CLOSEDBLANK", "_OBLIQUE",    "_ARCHTICK",  "_OPEN",
                                       "_OPEN90",   "_OPEN30",     "_ORIGIN",      "_BOXFILLED", "_BOXBLANK",
                                       "_DATUMFILLED", "_DATUMBLANK", "_INTEGRAL"};

constexpr int kBoxIds[6] = {ceilingBeamAndFillingDesc::kBeamHeightId,    ceilingBeamAndFillingDesc::kBeamWidthId,
                            ceilingBeamAndFillingDesc::kBeamArrowSizeId, ceilingBeamAndFillingDesc::kFillingHeightId,
                            ceilingBeamAndFillingDesc::kFillingWidthId,
                            ceilingBeamAndFillingDesc::kFillingArrowSizeId};

// The controls of each group that its check box enables.
constexpr int kBeamGroup[] = {
    ceilingBeamAndFillingDesc::kBeamHeightId,    ceilingBeamAndFillingDesc::kBeamWidthId,
    ceilingBeamAndFillingDesc::kBeamArrowSizeId, ceilingBeamAndFillingDesc::kBeamArrowId,
    ceilingBeamAndFillingDesc::kBeamColourId,    ceilingBeamAndFillingDesc::kBeamLowOneId,
    ceilingBeamAndFillingDesc::kBeamLowZeroId,   ceilingBeamAndFillingDesc::kBeamHighZeroId,
    ceilingBeamAndFillingDesc::kBeamHighOneId,   ceilingBeamAndFillingDesc::kBeamTypeZeroId,
    ceilingBeamAndFillingDesc::kBeamTypeOneId,   ceilingBeamAndFillingDesc::kBeamFrameId};
constexpr int kFillingGroup[] = {
    ceilingBeamAndFillingDesc::kFillingHeightId,    ceilingBeamAndFillingDesc::kFillingWidthId,
    ceilingBeamAndFillingDesc::kFillingArrowSizeId, ceilingBeamAndFillingDesc::kFillingArrowId,
    ceilingBeamAndFillingDesc::kFillingColourId,    ceilingBeamAndFillingDesc::kFillingLowOneId,
    ceilingBeamAndFillingDesc::kFillingLowZeroId,   ceilingBeamAndFillingDesc::kFillingHighZeroId,
    ceilingBeamAndFillingDesc::kFillingHighOneId,   ceilingBeamAndFillingDesc::kFillingUpId,
    ceilingBeamAndFillingDesc::kFillingDownId,      ceilingBeamAndFillingDesc::kFillingFrameId};

// The low four bits of the text flags 1 or 0, the next four 0 or 1.
int withFlags(int flags, bool lowOne, bool highOne) {
  return (flags & ~0xFF) | (lowOne ? 1 : 0) | (highOne ? 0x10 : 0);
}

}  // namespace

bool processHeapDamaged() {
  // The allocator aborts on a damaged heap itself; a block that can be
  // taken and given back says the heap is sound.
  std::unique_ptr<char[]> probe(new (std::nothrow) char[64]);
  return probe == nullptr;
}

// ---- description settings ----------------------------------------------------------

BEGIN_MESSAGE_MAP(ceilingBeamAndFillingDesc, CDialog)
  ON_BN_CLICKED(ceilingBeamAndFillingDesc::kBeamEnableId, &ceilingBeamAndFillingDesc::onEnable)
  ON_BN_CLICKED(ceilingBeamAndFillingDesc::kFillingEnableId, &ceilingBeamAndFillingDesc::onEnable)
END_MESSAGE_MAP()

ceilingBeamAndFillingDesc::ceilingBeamAndFillingDesc(ceilingData& ceiling, CWnd* parent)
    : CDialog(IDD, parent), data(ceiling), beam(ceiling.beamDesc), filling(ceiling.fillingDesc) {
  for (comboEditBox& box : boxes) {
    box.setValueKind(comboEditBox::kindReal);
    box.setDoubleRange(0.001, 1000);
    box.setPrecision(3);
  }
  for (colorCombo& combo : colours)
    combo.showByLayer(true);
}

void ceilingBeamAndFillingDesc::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  for (int i = 0; i < 6; ++i)
    DDX_Control(dx, kBoxIds[i], boxes[i]);
  DDX_Control(dx, kBeamArrowId, arrows[0]);
  DDX_Control(dx, kFillingArrowId, arrows[1]);
  DDX_Control(dx, kBeamColourId, colours[0]);
  DDX_Control(dx, kFillingColourId, colours[1]);
}

BOOL ceilingBeamAndFillingDesc::OnInitDialog() {
  CDialog::OnInitDialog();
  HICON icon = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kIconId));
  SetIcon(icon, TRUE);
  SetIcon(icon, FALSE);
  for (auto [id, iconId] : {std::pair<int, int>{kFillingUpId, 177}, {kFillingDownId, 174}})
    if (auto* button = static_cast<CButton*>(GetDlgItem(id)))
      button->SetIcon(LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(iconId)));
  for (arrowCombo& combo : arrows)
    for (const char* name : kArrowNames)
      combo.AddString(name);
  // Only the histories come back; the values are the ceiling's.
  if (prf_store2* store = data.openSettingsStore(kSection))
    for (comboEditBox& box : boxes)
      box.loadState(*store, nullptr, false);
  exchange(false);
  return TRUE;
}

void ceilingBeamAndFillingDesc::exchange(bool save) {
  const bool window = m_hWnd != nullptr;
  auto radio = [&](int id) { return window && IsDlgButtonChecked(id) == BST_CHECKED; };
  auto setRadio = [&](int first, int second, bool firstOn) {
    CheckDlgButton(first, firstOn ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(second, firstOn ? BST_UNCHECKED : BST_CHECKED);
  };
  if (save) {
    boxes[0].getDouble(beam.textHeight);
    boxes[1].getDouble(beam.widthFactor);
    boxes[2].getDouble(beam.arrowSize);
    boxes[3].getDouble(filling.textHeight);
    boxes[4].getDouble(filling.widthFactor);
    boxes[5].getDouble(filling.arrowSize);
    CString name;
    if (arrows[0].getArrowName(name))
      beam.arrowSymbol = name.GetString();
    if (arrows[1].getArrowName(name))
      filling.arrowSymbol = name.GetString();
    if (window) {
      beam.colour = colours[0].getColor();
      filling.colour = colours[1].getColor();
      beam.enable = radio(kBeamEnableId);
      filling.enable = radio(kFillingEnableId);
      beam.textFlags = withFlags(beam.textFlags, radio(kBeamLowOneId), !radio(kBeamHighZeroId));
      filling.textFlags = withFlags(filling.textFlags, radio(kFillingLowOneId), !radio(kFillingHighZeroId));
      beam.type = radio(kBeamTypeZeroId) ? 0 : 1;
      filling.llToUr = radio(kFillingUpId);
    }
  } else {
    boxes[0].setDouble(beam.textHeight);
    boxes[1].setDouble(beam.widthFactor);
    boxes[2].setDouble(beam.arrowSize);
    boxes[3].setDouble(filling.textHeight);
    boxes[4].setDouble(filling.widthFactor);
    boxes[5].setDouble(filling.arrowSize);
    arrows[0].selectArrow(beam.arrowSymbol.c_str());
    arrows[1].selectArrow(filling.arrowSymbol.c_str());
    colours[0].setByLayerText(beam.layer.c_str());
    colours[1].setByLayerText(filling.layer.c_str());
    colours[0].fill();
    colours[1].fill();
    colours[0].setColor(beam.colour);
    colours[1].setColor(filling.colour);
    if (window) {
      CheckDlgButton(kBeamEnableId, beam.enable ? BST_CHECKED : BST_UNCHECKED);
      CheckDlgButton(kFillingEnableId, filling.enable ? BST_CHECKED : BST_UNCHECKED);
      setRadio(kBeamLowOneId, kBeamLowZeroId, (beam.textFlags & 0x0F) == 1);
      setRadio(kBeamHighZeroId, kBeamHighOneId, (beam.textFlags & 0xF0) == 0);
      setRadio(kBeamTypeZeroId, kBeamTypeOneId, beam.type == 0);
      setRadio(kFillingLowOneId, kFillingLowZeroId, (filling.textFlags & 0x0F) == 1);
      setRadio(kFillingHighZeroId, kFillingHighOneId, (filling.textFlags & 0xF0) == 0);
      setRadio(kFillingUpId, kFillingDownId, filling.llToUr);
    }
  }
  if (!window)
    return;
  for (int id : kBeamGroup)
    if (CWnd* control = GetDlgItem(id))
      control->EnableWindow(beam.enable);
  for (int id : kFillingGroup)
    if (CWnd* control = GetDlgItem(id))
      control->EnableWindow(filling.enable);
  for (int id : {int(kBeamEnableId), int(kFillingEnableId)})
    if (CWnd* box = GetDlgItem(id))
      box->Invalidate();
}

void ceilingBeamAndFillingDesc::saveBoxes() {
  if (prf_store2* store = data.openSettingsStore(kSection))
    for (comboEditBox& box : boxes)
      box.saveState(*store, nullptr, true);
}

void ceilingBeamAndFillingDesc::OnOK() {
  exchange(true);
  saveBoxes();
  data.beamDesc = beam;
  data.fillingDesc = filling;
  EndDialog(IDOK);
}

void ceilingBeamAndFillingDesc::OnCancel() {
  saveBoxes();
  EndDialog(IDCANCEL);
}

// ---- filling template ----------------------------------------------------------------

BEGIN_MESSAGE_MAP(ceilingChangeFilling, CDialog)
  ON_CBN_SELCHANGE(ceilingChangeFilling::kTemplatesId, &ceilingChangeFilling::onTemplateChange)
END_MESSAGE_MAP()

ceilingChangeFilling::ceilingChangeFilling(ceilingData& ceiling, dbItem* item, CWnd* parent)
    : CDialog(IDD, parent), data(ceiling), filling(item) {
  preview.scene.colorMap.setMode(1, 0);
}

void ceilingChangeFilling::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kPreviewId, preview);
  DDX_Control(dx, kTemplatesId, templates);
}

BOOL ceilingChangeFilling::OnInitDialog() {
  CDialog::OnInitDialog();
  int selected = -1;
  for (std::size_t i = 0; i < data.fillingTemplates.size(); ++i) {
    const int entry = templates.AddString(data.fillingTemplates[i].name.c_str());
    templates.SetItemData(entry, DWORD_PTR(i));
    if (i == 0 || data.fillingTemplates[i].name == data.lastFillingTemplate)
      selected = entry;
  }
  templates.SetCurSel(selected);
  if (processHeapDamaged())
    messageBoxRes(m_hWnd, "HEAP CORRUPTED", MB_OK);
  if (CWnd* owner = GetOwner()) {
    CString caption;
    owner->GetWindowText(caption);
    SetWindowText(caption.GetString());
  }
  onTemplateChange();
  return TRUE;
}

void ceilingChangeFilling::onTemplateChange() {
  const int entry = templates.GetCurSel();
  templateIndex = entry >= 0 ? int(templates.GetItemData(entry)) : -1;
  showTemplate();
}

void ceilingChangeFilling::showTemplate() {
  preview.scene.clear(false);
  if (templateIndex >= 0 && std::size_t(templateIndex) < data.fillingTemplates.size()) {
    auto sample = std::make_unique<ceilingPosItem>();
    if (sample->fillingSample(data, filling, templateIndex) == 0) {
      sample->paintItem(data, &preview.scene, nullptr, 0, nullptr);
      preview.zoomExtents(0.05);
    }
  }
  preview.redraw();
}

void ceilingChangeFilling::OnOK() {
  if (templateIndex >= 0 && std::size_t(templateIndex) < data.fillingTemplates.size())
    data.lastFillingTemplate = data.fillingTemplates[std::size_t(templateIndex)].name;
  EndDialog(IDOK);
}
