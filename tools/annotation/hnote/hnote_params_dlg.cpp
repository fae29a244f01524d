#include "annotation/hnote/hnote_params_dlg.h"

#include <cfloat>
#include <cstdlib>
#include <memory>

#include "annotation/hnote/hnote_format.h"
#include "app/tool_dialog_help.h"
#include "shared/entities/ent_builders.h"
#include "shared/preview/color_map.h"
#include "shared/rb/rb_chain.h"
#include "shared/rb/rb_container.h"
#include "table/export2d_calls.h"

namespace {

constexpr UINT kQueryMessage = 0x7101;
constexpr UINT kDialogIcon = 0x67;
constexpr unsigned kMixedText = 260;
constexpr unsigned kKindNames[3] = {394, 395, 396};
constexpr const char* kHistory = "HNOTE_HISTORY";
constexpr double kZoomMargin = 0.05;

// Value-note controls besides the real boxes.
enum : int {
  kLayerId = 1286, kColorTextId = 1496, kColorDimId = 1495, kDelimId = 1337, kPlusId = 1336,
  kPlusMinusId = 1351, kMarkId = 1422, kStyleId = 1287, kSymbolsId = 1439, kUnderlineId = 1459,
  kFrameLayerId = 1122, kFrameStyleId = 1289, kFrameColorTextId = 1494, kFrameColorDimId = 1493, kArrowId = 1440,
};

// The arrow heads the frame's leader may end in.
constexpr const char* kArrowNames[] = {"_NONE",     "_DOT",        "_DOTBLANK",   "_DOTSMALL",    "_CLOSED",
                                       ".",         "_CLOSEDBLANK", "_OBLIQUE",    "_ARCHTICK",    "_OPEN",
                                       "_OPEN90",   "_OPEN30",     "_ORIGIN",     "_BOXFILLED",   "_BOXBLANK",
                                       "_DATUMFILLED", "_DATUMBLANK", "_INTEGRAL"};

}  // namespace

BEGIN_MESSAGE_MAP(hnoteParamsDlg, CDialog)
  ON_CBN_SELCHANGE(hnoteParamsDlg::kindId, &hnoteParamsDlg::onKindChange)
  ON_CONTROL_RANGE(CBN_EDITCHANGE, 1336, 1352, &hnoteParamsDlg::onValueEditRange)
  ON_CONTROL_RANGE(CBN_KILLFOCUS, 1336, 1352, &hnoteParamsDlg::onValueEditRange)
  ON_CONTROL_RANGE(CBN_SELCHANGE, 1336, 1352, &hnoteParamsDlg::onValueEditRange)
  ON_CBN_SELCHANGE(kSymbolsId, &hnoteParamsDlg::onValueEdit)
  ON_BN_CLICKED(kPlusId, &hnoteParamsDlg::onValueEdit)
  ON_BN_CLICKED(kPlusMinusId, &hnoteParamsDlg::onValueEdit)
  ON_BN_CLICKED(kMarkId, &hnoteParamsDlg::onValueEdit)
  ON_BN_CLICKED(kUnderlineId, &hnoteParamsDlg::onValueEdit)
  ON_CBN_KILLFOCUS(kArrowId, &hnoteParamsDlg::onFrameEdit)
  ON_CBN_SELCHANGE(kArrowId, &hnoteParamsDlg::onFrameEdit)
  ON_BN_CLICKED(hnoteParamsDlg::defaultsId, &hnoteParamsDlg::onDefaults)
  ON_BN_CLICKED(hnoteParamsDlg::helpId, &hnoteParamsDlg::onHelp)
  ON_WM_TIMER()
  ON_MESSAGE(kQueryMessage, &hnoteParamsDlg::onQuery)
END_MESSAGE_MAP()

hnoteParamsDlg::hnoteParamsDlg(CWnd* parent, const Export2D* table) : CDialog(IDD, parent), table_(table) {
  using d = hnoteData;
  using namespace hnoteMask;
  kindZeroBoxes_ = {{1339, &d::lHorzLen, kLHorzLen, false, &lHorzLen_},
                    {1338, &d::lVertLen, kLVertLen, false, &lVertLen_},
                    {1352, &d::underlineLength, kUnderlineLength, true, &underlineLength_}};
  valueBoxes_ = {{1350, &d::numAlign, kNumAlign, true, &numAlign_},     {1342, &d::textHeight, kTextHeight, true, &textHeight_},
                 {1343, &d::textWidth, kTextWidth, true, &textWidth_},  {1344, &d::textDistX, kTextDistX, false, &textDistX_},
                 {1340, &d::hxLen, kHxLen, false, &hxLen_},             {1341, &d::hyLen, kHyLen, false, &hyLen_}};
  frameBoxes_ = {{1345, &d::cxSize, kCxSize, false, &cxSize_},          {1346, &d::cySize, kCySize, false, &cySize_},
                 {1347, &d::hSize, kHSize, false, &hSize_},             {1348, &d::textHeight, kTextHeight, true, &frameTextHeight_},
                 {1349, &d::textWidth, kTextWidth, true, &frameTextWidth_}};
  for (auto* boxes : {&kindZeroBoxes_, &valueBoxes_, &frameBoxes_})
    for (realBox& r : *boxes) {
      r.box->setValueKind(comboEditBox::kindReal);
      if (r.rangeA)
        r.box->setDoubleRange(0.001, 1000.0);
      else
        r.box->clearDoubleRange();
    }
}

void hnoteParamsDlg::loadTextStyles() {
  int count = 0;
  char** names = table_ && table_->GetTextStyles ? table_->GetTextStyles(&count) : nullptr;
  for (int i = 0; names && i < count; ++i)
    if (names[i]) textStyles.push_back(names[i]);
}

void hnoteParamsDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, kindId, kind_);
  DDX_Control(dx, kLayerId, layer_);
  DDX_Control(dx, kColorTextId, colorText_);
  DDX_Control(dx, kColorDimId, colorDim_);
  DDX_Control(dx, kDelimId, delim_);
  DDX_Control(dx, kStyleId, textStyle_);
  DDX_Control(dx, kSymbolsId, symbols_);
  DDX_Control(dx, kFrameLayerId, frameLayer_);
  DDX_Control(dx, kFrameStyleId, frameTextStyle_);
  DDX_Control(dx, kFrameColorTextId, frameColorText_);
  DDX_Control(dx, kFrameColorDimId, frameColorDim_);
  DDX_Control(dx, kArrowId, arrow_);
  DDX_Control(dx, valuePreviewId, valuePreview_);
  DDX_Control(dx, framePreviewId, framePreview_);
  for (auto* boxes : {&kindZeroBoxes_, &valueBoxes_, &frameBoxes_})
    for (realBox& r : *boxes) DDX_Control(dx, r.id, *r.box);
}

void hnoteParamsDlg::fillTextCombo(CComboBox& combo) {
  combo.ResetContent();
  for (const CString& style : textStyles) combo.AddString(style.GetString());
}

bool hnoteParamsDlg::exchangeReal(realBox& r, hnoteData& d, int& mask, bool toRecord, bool strict) {
  if (!toRecord) {
    if (mask & r.mask)
      r.box->setText(mixed_.GetString());
    else
      r.box->setDouble(d.*r.field);
    return true;
  }
  double value = 0.0;
  if (r.box->getDouble(value)) {
    d.*r.field = value;
    mask &= ~r.mask;
    return true;
  }
  if (r.box->shownText() == mixed_) {
    mask |= r.mask;
    return true;
  }
  if (strict) {
    GotoDlgCtrl(r.box);
    return false;
  }
  return true;
}

bool hnoteParamsDlg::exchangeCheck(int id, int& field, int bit, int& mask, bool toRecord) {
  CButton* box = static_cast<CButton*>(GetDlgItem(id));
  if (!box) return true;
  if (!toRecord) {
    if (mask & bit) {
      box->SetButtonStyle(BS_AUTO3STATE);
      box->SetCheck(BST_INDETERMINATE);
    } else {
      box->SetCheck(field ? BST_CHECKED : BST_UNCHECKED);
    }
    return true;
  }
  const int state = box->GetCheck();
  if (state == BST_INDETERMINATE) {
    mask |= bit;
  } else {
    field = state == BST_CHECKED ? 1 : 0;
    mask &= ~bit;
  }
  return true;
}

bool hnoteParamsDlg::exchangeText(CComboBox& combo, CString& field, int bit, int& mask, bool toRecord, bool strict) {
  if (!toRecord) {
    const CString shown = (mask & bit) ? mixed_ : field;
    int index = combo.FindStringExact(-1, shown.GetString());
    if (index < 0) index = combo.AddString(shown.GetString());
    combo.SetCurSel(index);
    return true;
  }
  const int index = combo.GetCurSel();
  if (index < 0) {
    if (!strict) return true;
    GotoDlgCtrl(&combo);
    return false;
  }
  CString text;
  combo.GetLBText(index, text);
  if (text == mixed_) {
    mask |= bit;
  } else {
    field = text;
    mask &= ~bit;
  }
  return true;
}

bool hnoteParamsDlg::exchangeLayer(comboLayerKeys& combo, CString& field, int bit, int& mask, bool toRecord,
                                   bool strict) {
  if (!toRecord) {
    if (mask & bit)
      combo.addHistoryItem(mixed_.GetString(), kMixedKey, true);
    else if (field == "*")
      combo.selectDefaultItem();
    else
      combo.SetWindowText(field.GetString());
    return true;
  }
  CString text;
  short key = 0;
  if (!combo.getSelection(&text, &key)) {
    if (!strict) return true;
    GotoDlgCtrl(&combo);
    return false;
  }
  if (WORD(key) == currentLayerKey) {
    field = "*";
    mask &= ~bit;
  } else if (WORD(key) == kMixedKey) {
    mask |= bit;
  } else {
    field = text;
    mask &= ~bit;
  }
  return true;
}

void hnoteParamsDlg::updateEnabling() {
  const bool csn = currentKind == 0;
  for (int id : {1339, 1338, 1439, 1510})
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(csn);
  const bool underline = underlineEditable && csn;
  for (int id : {1459, 1513})
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(underline);
  const bool length = underline && IsDlgButtonChecked(kUnderlineId) != BST_UNCHECKED;
  for (int id : {1352, 1507})
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(length);
}

bool hnoteParamsDlg::exchange(int kind, bool toRecord, bool strict) {
  if (!settings || kind < 0 || kind > 3) return false;
  hnoteData& d = settings->records[kind];
  int& mask = settings->masks[kind];
  using namespace hnoteMask;
  if (kind == 3) {
    if (!exchangeLayer(frameLayer_, d.layer, kLayer, mask, toRecord, strict)) return false;
    for (int i = 0; i < 3; ++i)
      if (!exchangeReal(frameBoxes_[std::size_t(i)], d, mask, toRecord, strict)) return false;
    if (!exchangeText(frameTextStyle_, d.textStyle, kTextStyle, mask, toRecord, strict)) return false;
    for (int i = 3; i < 5; ++i)
      if (!exchangeReal(frameBoxes_[std::size_t(i)], d, mask, toRecord, strict)) return false;
    if (toRecord) {
      frameColorText_.getColorValue(&d.colorText);
      frameColorDim_.getColorValue(&d.colorDim);
      CString name;
      if (arrow_.getArrowName(name))
        d.arrowName = name, mask &= ~kArrowName;
      else
        mask |= kArrowName;
    } else {
      frameColorText_.selectColor(d.colorText);
      frameColorDim_.selectColor(d.colorDim);
      arrow_.selectArrow(d.arrowName.GetString());
    }
    return true;
  }
  if (kind == 0) {
    for (realBox& r : kindZeroBoxes_)
      if (!exchangeReal(r, d, mask, toRecord, strict)) return false;
    int underline = d.underlineDraw ? 1 : 0;
    exchangeCheck(kUnderlineId, underline, kUnderlineDraw, mask, toRecord);
    d.underlineDraw = underline != 0;
    if (toRecord) {
      if (dxfPreviewItem* item = symbols_.getSelectedItem()) {
        d.arrowIndex = int(std::atol(item->name().GetString()));
        mask &= ~kArrowIndex;
      } else {
        mask |= kArrowIndex;
      }
    } else if (mask & kArrowIndex) {
      symbols_.SetCurSel(-1);
    } else {
      CString name;
      name.Format("%d", d.arrowIndex);
      symbols_.selectByName(name.GetString());
    }
  }
  updateEnabling();
  if (toRecord) {
    colorText_.getColorValue(&d.colorText);
    colorDim_.getColorValue(&d.colorDim);
  } else {
    colorText_.selectColor(d.colorText);
    colorDim_.selectColor(d.colorDim);
  }
  if (!exchangeLayer(layer_, d.layer, kLayer, mask, toRecord, strict)) return false;
  if (!exchangeReal(valueBoxes_[0], d, mask, toRecord, strict)) return false;
  if (!exchangeText(delim_, d.delim, kDelim, mask, toRecord, strict)) return false;
  if (!exchangeCheck(kPlusId, d.positivePlus, kPositivePlus, mask, toRecord)) return false;
  if (!exchangeCheck(kPlusMinusId, d.plusMinusZero, kPlusMinusZero, mask, toRecord)) return false;
  if (!exchangeCheck(kMarkId, d.roundingMark, kRoundingMark, mask, toRecord)) return false;
  for (std::size_t i = 1; i < valueBoxes_.size(); ++i)
    if (!exchangeReal(valueBoxes_[i], d, mask, toRecord, strict)) return false;
  return exchangeText(textStyle_, d.textStyle, kTextStyle, mask, toRecord, strict);
}

void hnoteParamsDlg::refreshPreview(int kind, bool zoom) {
  if (!previewsOn || !settings) return;
  previewBtn& preview = kind == 3 ? framePreview_ : valuePreview_;
  settings->records[kind].draw(table_, nullptr, &preview.scene, false, false);
  if (zoom) preview.zoomExtents(kZoomMargin);
  preview.redraw();
}

void hnoteParamsDlg::drawFramePreview(bool zoom) { refreshPreview(3, zoom); }

void hnoteParamsDlg::animate() {
  if (!previewsOn || !settings) return;
  for (int kind = 0; kind < 3; ++kind) {
    hnoteData& d = settings->records[kind];
    d.formatValue(table_, GcGePoint2d(previewValue, previewValue), nullptr);
  }
  for (hnoteData& d : settings->records) d.angle = previewAngle;
  if (previewValue > 0.0)
    previewValue = -previewValue;
  else if (previewValue < 0.0)
    previewValue = 0.0;
  else
    previewValue = 1.234 * export2d::getDrawingUnits(table_);
}

void hnoteParamsDlg::storeHistory(bool save) {
  const CString file = hnoteSettingsPath(table_);
  if (save) {
    {
      // The layer histories go through a store of the first family, which
      // writes the file when it closes: before the boxes' states.
      prf_store history;
      history.open(file.GetString(), kHistory);
      frameLayer_.saveHistory(history);
      layer_.saveHistory(history);
    }
    prf_store2 store(file.GetString(), kHistory);
    store.setInt("LAST_TYPE", currentKind);
    for (realBox& r : frameBoxes_) r.box->saveState(store, nullptr, true);
    for (auto* boxes : {&valueBoxes_, &kindZeroBoxes_})
      for (realBox& r : *boxes) r.box->saveState(store, nullptr, true);
    return;
  }
  prf_store2 store(file.GetString(), kHistory);
  prf_store history;
  history.open(file.GetString(), kHistory);
  int kind = currentKind;
  if (store.getInt("LAST_TYPE", kind) == 0) currentKind = kind;
  frameLayer_.addCurrentLayerEntry();
  frameLayer_.loadHistory(history);
  for (realBox& r : frameBoxes_) r.box->loadState(store, nullptr, true);
  fillTextCombo(frameTextStyle_);
  layer_.addCurrentLayerEntry();
  layer_.loadHistory(history);
  delim_.ResetContent();
  delim_.AddString(".");
  delim_.AddString(",");
  for (auto* boxes : {&valueBoxes_, &kindZeroBoxes_})
    for (realBox& r : *boxes) r.box->loadState(store, nullptr, true);
  fillTextCombo(textStyle_);
  kind_.ResetContent();
  for (int k = 0; k < 3; ++k) {
    CString name;
    name.LoadString(kKindNames[k]);
    kind_.SetItemData(kind_.AddString(name.GetString()), DWORD_PTR(k));
  }
  kind_.SetCurSel(0);
}

BOOL hnoteParamsDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  mixed_.LoadString(kMixedText);
  // The six symbols of the CSN note, drawn as the preview record draws them.
  for (int variant = 0; variant < 6; ++variant) {
    hnoteData symbol;
    symbol.initPreview();
    GcGeCurve2dPtrArray outlines, fills;
    symbol.buildSymbolCurves(variant, outlines, fills);
    std::vector<T_rb_container> lists;
    entProps props;
    for (GcGeCurve2d* curve : outlines) {
      T_rb_container list;
      list.attach(entBuilder2D::curve(props, *curve));
      lists.push_back(list);
      delete curve;
    }
    for (GcGeCurve2d* fill : fills) {
      T_rb_container list;
      list.attach(entBuilder2D::solid(props, *static_cast<GcGeCompositeCurve2d*>(fill)));
      lists.push_back(list);
      delete fill;
    }
    CString name;
    name.Format("%d", variant);
    symbols_.addItem(new dxfPreviewItem(name.GetString(), std::move(lists)));
  }
  symbols_.fillList();
  for (const char* name : kArrowNames) arrow_.AddString(name);
  colorText_.fill();
  colorDim_.fill();
  frameColorText_.fill();
  frameColorDim_.fill();
  for (previewBtn* preview : {&valuePreview_, &framePreview_}) {
    preview->scene.colorMap.setMode(1, RGB(0, 0, 0));
    preview->scene.penCache()->setOutline(6, 2, 0xAAFFFF);
    preview->setIdleMode();
    preview->enableHover(false);
    preview->loadDragCursors(AfxGetResourceHandle());
  }
  HICON icon = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kDialogIcon));
  SetIcon(icon, TRUE);
  SetIcon(icon, FALSE);
  storeHistory(false);
  for (int i = 0; i < kind_.GetCount(); ++i)
    if (int(kind_.GetItemData(i)) == currentKind) kind_.SetCurSel(i);
  currentKind = kind_.GetCurSel() >= 0 ? int(kind_.GetItemData(kind_.GetCurSel())) : 0;
  exchange(currentKind, false, false);
  exchange(3, false, false);
  if (settings) {
    settings->records[3].valueText = "%%p0.000";
    settings->records[0].labelText = "OZNA\xC8" "EN\xCD";
  }
  animate();
  drawFramePreview(true);
  refreshPreview(currentKind, true);
  SetTimer(timerId, timerPeriod, nullptr);
  return TRUE;
}

void hnoteParamsDlg::onKindChange() {
  const int index = kind_.GetCurSel();
  if (index < 0) return;
  const int kind = int(kind_.GetItemData(index));
  if (kind == currentKind) return;
  if (!exchange(currentKind, true, true)) {
    for (int i = 0; i < kind_.GetCount(); ++i)
      if (int(kind_.GetItemData(i)) == currentKind) kind_.SetCurSel(i);
    return;
  }
  currentKind = kind;
  exchange(currentKind, false, false);
  refreshPreview(currentKind, true);
}

void hnoteParamsDlg::onValueEditRange(UINT id) {
  // The kind list and the frame's boxes have handlers of their own.
  if (id == kindId || (id >= 1345 && id <= 1349)) {
    if (id != kindId) onFrameEdit();
    return;
  }
  onValueEdit();
}

void hnoteParamsDlg::onValueEdit() {
  exchange(currentKind, true, false);
  refreshPreview(currentKind, true);
}

void hnoteParamsDlg::onFrameEdit() {
  exchange(3, true, false);
  drawFramePreview(true);
}

void hnoteParamsDlg::onDefaults() {
  if (!settings) return;
  for (int kind = 0; kind < 4; ++kind) settings->records[kind].init(kind);
  exchange(3, false, false);
  exchange(currentKind, false, false);
  drawFramePreview(true);
  refreshPreview(currentKind, true);
}

void hnoteParamsDlg::onHelp() { toolDialogHelp(kHelpTopic, table_); }

void hnoteParamsDlg::OnTimer(UINT_PTR id) {
  if (id != timerId || !previewsOn) return;
  animate();
  drawFramePreview(false);
  refreshPreview(currentKind, false);
}

LRESULT hnoteParamsDlg::onQuery(WPARAM, LPARAM) { return 1; }

void hnoteParamsDlg::OnOK() {
  if (!exchange(3, true, true) || !exchange(currentKind, true, true)) return;
  storeHistory(true);
  CDialog::OnOK();
}
