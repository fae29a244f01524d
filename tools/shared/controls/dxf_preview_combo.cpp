#include "shared/controls/dxf_preview_combo.h"

#include <cstring>

#include "gcge/GcGeCurve2d.h"
#include "platform/files.h"
#include "platform/modules.h"
#include "platform/text.h"
#include "resbuf/chain.h"
#include "shared/entities/ent_readers.h"
#include "shared/preview/preview_scene.h"

// The reader library.

namespace {

dxfReaderLib* g_reader = nullptr;  // while referenced

template <class Proc>
Proc entry(HMODULE module, const char* name) {
  FARPROC proc = GetProcAddress(module, name);
  return reinterpret_cast<Proc>(reinterpret_cast<void (*)()>(proc));
}

}  // namespace

dxfReaderLib* dxfReaderLib::acquire() {
  if (g_reader) {
    ++g_reader->references_;
    return g_reader;
  }
  HMODULE module = LoadLibraryW(reinterpret_cast<LPCWSTR>(dxfaid::kModuleName));
  if (!module) return nullptr;
  auto* reader = new dxfReaderLib;
  reader->module_ = module;
  reader->open_ = entry<dxfaid::OpenDxfProc>(module, dxfaid::kOpenDxf);
  reader->close_ = entry<dxfaid::CloseDxfProc>(module, dxfaid::kCloseDxf);
  reader->next_ = entry<dxfaid::EntNextProc>(module, dxfaid::kEntNext);
  if (!reader->open_ || !reader->close_ || !reader->next_) {
    FreeLibrary(module);
    delete reader;
    return nullptr;
  }
  reader->references_ = 1;
  g_reader = reader;
  return reader;
}

void dxfReaderLib::release() {
  if (--references_ > 0) return;
  FreeLibrary(module_);
  if (g_reader == this) g_reader = nullptr;
  delete this;
}

int dxfReaderLib::references() { return g_reader ? g_reader->references_ : 0; }

bool dxfReaderLib::read(const char* path, std::vector<T_rb_container>& out) {
  out.clear();
  if (!path || !open_(path)) return false;
  bool ok = true;
  for (resbuf_16* chain = next_(1); chain; chain = next_(0)) {
    T_rb_container copy;
    if (!copy.assign(chain)) {
      ok = false;
      break;
    }
    out.push_back(std::move(copy));
  }
  close_();
  if (!ok) out.clear();
  return ok;
}

// Items.

CString dxfPreviewItem::nameOf(const char* path) {
  CString name(path ? path : "");
  int slash = std::max(name.ReverseFind('\\'), name.ReverseFind('/'));
  if (slash >= 0) name = name.Mid(slash + 1);
  int dot = name.Find('.');
  if (dot >= 0) name = name.Left(dot);
  return name;
}

dxfPreviewItem::dxfPreviewItem(const char* path)
    : name_(nameOf(path)), path_(path ? path : ""), reader_(dxfReaderLib::acquire()) {}

dxfPreviewItem::dxfPreviewItem(const char* name, std::vector<T_rb_container> entities)
    : name_(name ? name : ""), entities_(std::move(entities)), loaded_(true), reader_(dxfReaderLib::acquire()) {}

dxfPreviewItem::~dxfPreviewItem() {
  if (reader_) reader_->release();
}

bool dxfPreviewItem::load() {
  if (loaded_) return true;
  if (!reader_ || path_.empty()) return false;
  loaded_ = reader_->read(path_.c_str(), entities_);
  return loaded_;
}

const std::vector<T_rb_container>& dxfPreviewItem::entities() {
  load();
  return entities_;
}

int dxfPreviewItem::addToScene(previewScene& scene, COLORREF colour) {
  int added = 0;
  for (const T_rb_container& chain : entities()) {
    GcGeCurve2d* curve = nullptr;
    if (!curveFromData(curve, chain.head()) || !curve) continue;
    if (scene.addCurve(curve, kNoColor, colour, 1, nullptr, nullptr, added, false, false)) ++added;
    else delete curve;
  }
  return added;
}

void dxfPreviewItem::paint(HDC dc, const RECT& rect, COLORREF background, COLORREF colour) {
  if (!dc || rect.right <= rect.left || rect.bottom <= rect.top) return;
  previewScene scene;
  scene.setBackground(-1, background);
  addToScene(scene, colour);
  box2d window = scene.getExtents();
  window.inflateRelative(0.1);
  box2d viewport(GcGePoint2d(rect.left, rect.top), GcGePoint2d(rect.right, rect.bottom));
  scene.zoomWindow(&window, &viewport);
  scene.attachDC(dc);
  for (int slice = 0; slice < 1000 && !scene.paint(); ++slice) {
  }
  scene.attachDC(nullptr);
}

// The combo.

cbDxfPreview::cbDxfPreview(double pictureAspect, int flags) : pictureAspect_(pictureAspect), flags_(flags) {}

cbDxfPreview::~cbDxfPreview() = default;

void cbDxfPreview::appendEntry(const CString& text, DWORD_PTR data) {
  if (!m_hWnd) return;
  int index = AddString(text.GetString());
  if (index >= 0) SetItemData(index, data);
}

int cbDxfPreview::addItem(dxfPreviewItem* item) {
  if (!item) return -1;
  items_.emplace_back(item);
  int index = int(items_.size()) - 1;
  appendEntry(item->name(), DWORD_PTR(index));
  return index;
}

void cbDxfPreview::addPlainEntry(const char* text) {
  plainEntries_.emplace_back(text ? text : "");
  appendEntry(plainEntries_.back(), DWORD_PTR(-1));
}

int cbDxfPreview::addFiles(const char* mask) {
  if (!mask) return 0;
  std::string pattern(mask);
  std::size_t cut = pattern.find_last_of("\\/");
  std::string folder = cut == std::string::npos ? std::string() : pattern.substr(0, cut + 1);
  WIN32_FIND_DATAW found;
  std::u16string wide = vl::text::widen(pattern);
  HANDLE search = FindFirstFileW(reinterpret_cast<LPCWSTR>(wide.c_str()), &found);
  if (search == INVALID_HANDLE_VALUE) return 0;
  std::vector<std::string> files;
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    files.push_back(folder + vl::text::narrow(reinterpret_cast<const char16_t*>(found.cFileName)));
  } while (FindNextFileW(search, &found));
  FindClose(search);
  int added = 0;
  for (const std::string& file : files) {
    auto item = std::make_unique<dxfPreviewItem>(file.c_str());
    if (!item->load()) continue;  // a damaged or unreadable drawing gets no entry
    addItem(item.release());
    ++added;
  }
  return added;
}

void cbDxfPreview::fillList() {
  if (!m_hWnd) return;
  ResetContent();
  for (std::size_t i = 0; i < items_.size(); ++i) appendEntry(items_[i]->name(), DWORD_PTR(i));
  for (const CString& text : plainEntries_) appendEntry(text, DWORD_PTR(-1));
}

void cbDxfPreview::clear() {
  if (m_hWnd) ResetContent();
  items_.clear();
  plainEntries_.clear();
}

dxfPreviewItem* cbDxfPreview::itemAt(int index) const {
  return index >= 0 && index < int(items_.size()) ? items_[std::size_t(index)].get() : nullptr;
}

dxfPreviewItem* cbDxfPreview::getSelectedItem() const {
  if (!m_hWnd) return nullptr;
  int selected = GetCurSel();
  if (selected < 0) return nullptr;
  DWORD_PTR data = GetItemData(selected);
  if (data == DWORD_PTR(-1)) return nullptr;
  return itemAt(int(data));
}

bool cbDxfPreview::selectByName(const char* name) {
  if (!m_hWnd || !name) return false;
  int count = GetCount();
  for (int i = 0; i < count; ++i) {
    dxfPreviewItem* item = GetItemData(i) == DWORD_PTR(-1) ? nullptr : itemAt(int(GetItemData(i)));
    if (item && item->name().CompareNoCase(name) == 0) {
      SetCurSel(i);
      return true;
    }
  }
  for (int i = 0; i < count; ++i) {
    CStringA text;
    GetLBText(i, text);
    if (std::strcmp(text.GetString(), name) == 0) {
      SetCurSel(i);
      return true;
    }
  }
  return false;
}

void cbDxfPreview::MeasureItem(LPMEASUREITEMSTRUCT item) {
  if (item) item->itemHeight = 32;
}

void cbDxfPreview::DrawItem(LPDRAWITEMSTRUCT draw) {
  if (!draw || !draw->hDC || int(draw->itemID) < 0) return;
  RECT rect = draw->rcItem;
  bool selected = (draw->itemState & ODS_SELECTED) != 0;
  COLORREF background = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  COLORREF foreground = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
  HBRUSH brush = CreateSolidBrush(background);
  FillRect(draw->hDC, &rect, brush);
  DeleteObject(brush);
  RECT text = rect;
  DWORD_PTR data = draw->itemData;
  if (dxfPreviewItem* item = data == DWORD_PTR(-1) ? nullptr : itemAt(int(data))) {
    RECT picture = rect;
    picture.right = picture.left + LONG((rect.bottom - rect.top) * pictureAspect_);
    item->paint(draw->hDC, picture, background, foreground);
    text.left = picture.right + 4;
  }
  CStringA label;
  GetLBText(int(draw->itemID), label);
  int oldMode = SetBkMode(draw->hDC, TRANSPARENT);
  COLORREF oldColour = SetTextColor(draw->hDC, foreground);
  DrawTextA(draw->hDC, label.GetString(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  SetTextColor(draw->hDC, oldColour);
  SetBkMode(draw->hDC, oldMode);
}
