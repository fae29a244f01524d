// The block-mark combo: an owner-drawn combo box of drawings, each entry a
// picture of the drawing's entities beside its name, and the DXF reader
// library the entries read their files through.
//
//   dxfReaderLib   the module-wide binding of DXFAID.DLL (OpenDxf,
//                  CloseDxf, alt_entnext), loaded with its first reference
//                  and unloaded with its last.
//   dxfPreviewItem one drawing: its name and its entity lists (shared
//                  chains), read from its file on first demand; it holds a
//                  reference on the reader library while it lives.
//   cbDxfPreview   the combo: items, plain entries (item data -1, no
//                  picture), selection by name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dxfaid/dxfaid_entries.h"
#include "platform/afx/afx.h"
#include "shared/rb/rb_container.h"

class previewScene;

class dxfReaderLib {
 public:
  // A new reference, loading the library with the first; null (no
  // reference taken) when the library cannot be loaded or lacks an entry.
  static dxfReaderLib* acquire();
  // Lets go of a reference; the last one unloads the library.
  void release();
  static int references();

  // The entities of the file (home-system path, code page 1250) as copies
  // of the library's chains; false, `out` empty, for a missing or damaged
  // file.
  bool read(const char* path, std::vector<T_rb_container>& out);

 private:
  dxfReaderLib() = default;
  HMODULE module_ = nullptr;
  dxfaid::OpenDxfProc open_ = nullptr;
  dxfaid::CloseDxfProc close_ = nullptr;
  dxfaid::EntNextProc next_ = nullptr;
  int references_ = 0;
};

class dxfPreviewItem {
 public:
  // A drawing of a file: named by the file name without its folder and
  // without everything from its first '.'; its lists read on first demand.
  explicit dxfPreviewItem(const char* path);
  // A drawing of lists made by the caller.
  dxfPreviewItem(const char* name, std::vector<T_rb_container> entities);
  ~dxfPreviewItem();
  dxfPreviewItem(const dxfPreviewItem&) = delete;
  dxfPreviewItem& operator=(const dxfPreviewItem&) = delete;

  const CString& name() const { return name_; }
  const std::string& path() const { return path_; }
  // Reads the file's entity lists unless they are there; false for a
  // missing or damaged file, or without the reader library.
  bool load();
  bool isLoaded() const { return loaded_; }
  // The entity lists, read first when not yet loaded (empty when they
  // cannot be).
  const std::vector<T_rb_container>& entities();

  // Adds the curves of the lists (lines, arcs, circles, polylines,
  // ellipses) to the scene in the colour; the number added.
  int addToScene(previewScene& scene, COLORREF colour);
  // Paints the drawing fitted into the rectangle of the DC (widened by
  // 10 % on each side) over the background.
  void paint(HDC dc, const RECT& rect, COLORREF background, COLORREF colour);

  static CString nameOf(const char* path);

 private:
  CString name_;
  std::string path_;
  std::vector<T_rb_container> entities_;
  bool loaded_ = false;
  dxfReaderLib* reader_;
};

class cbDxfPreview : public CComboBox {
 public:
  // The picture of an entry is `pictureAspect` times as wide as the entry
  // is high; `flags` is kept for the callers that pass it (0).
  explicit cbDxfPreview(double pictureAspect = 1.5, int flags = 0);
  ~cbDxfPreview() override;

  // Takes the item and appends its entry; its index among the items.
  int addItem(dxfPreviewItem* item);
  // An entry without a drawing (item data -1).
  void addPlainEntry(const char* text);
  // Adds an item per file matching the mask (a home-system path with
  // wildcards), in the order listed, refusing files that do not read; the
  // number added.
  int addFiles(const char* mask);
  // The entries again from the items and the plain entries.
  void fillList();
  // No items, no entries.
  void clear();
  int itemCount() const { return int(items_.size()); }
  dxfPreviewItem* itemAt(int index) const;

  // The item of the selected entry; null for none or a plain entry.
  dxfPreviewItem* getSelectedItem() const;
  // Selects the entry whose item is named so (case ignored), else the
  // entry with exactly this text; false, the selection unchanged, when
  // there is none.
  bool selectByName(const char* name);

  void DrawItem(LPDRAWITEMSTRUCT item) override;
  void MeasureItem(LPMEASUREITEMSTRUCT item) override;

 private:
  void appendEntry(const CString& text, DWORD_PTR data);

  double pictureAspect_;
  int flags_;
  std::vector<std::unique_ptr<dxfPreviewItem>> items_;
  std::vector<CString> plainEntries_;
};
