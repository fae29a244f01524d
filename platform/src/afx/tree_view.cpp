// Tree views: items with parents, children, texts, data and states.
#include <algorithm>

#include "platform/afx/controls.h"
#include "window_record.h"

using vl::platform::ControlKind;
using namespace vl::afx;

namespace {

TreeNode* nodeOf(WindowRecord* tree, HTREEITEM item) {
  if (!tree || !item) return nullptr;
  auto found = tree->tree.find(item);
  return found == tree->tree.end() ? nullptr : &found->second;
}

std::vector<HTREEITEM>* siblingsOf(WindowRecord& tree, HTREEITEM parent) {
  if (!parent) return &tree.roots;
  TreeNode* node = nodeOf(&tree, parent);
  return node ? &node->children : nullptr;
}

template <typename Char>
HTREEITEM insertNode(CTreeCtrl& self, HTREEITEM parent, HTREEITEM after, const TVITEMT<Char>& item) {
  WindowRecord* own = self.record();
  if (!own) return nullptr;
  if (parent == TVI_ROOT) parent = nullptr;
  std::vector<HTREEITEM>* siblings = siblingsOf(*own, parent);
  if (!siblings) return nullptr;
  TreeNode node;
  node.parent = parent;
  if (item.mask & TVIF_TEXT) {
    if (item.pszText == textCallback<Char>()) node.callbackText = true;
    else node.text = TextArg(item.pszText).wide();
  }
  if (item.mask & TVIF_PARAM) node.data = item.lParam;
  if (item.mask & TVIF_IMAGE) node.image = item.iImage;
  if (item.mask & TVIF_SELECTEDIMAGE) node.selectedImage = item.iSelectedImage;
  if (item.mask & TVIF_STATE) node.state = item.state & item.stateMask;
  if (item.mask & TVIF_CHILDREN) node.hasChildren = item.cChildren ? 1 : 0;

  std::size_t at = siblings->size();
  if (after == TVI_FIRST) {
    at = 0;
  } else if (after == TVI_SORT) {
    at = 0;
    while (at < siblings->size() && compareNoCase(nodeOf(own, (*siblings)[at])->text, node.text) <= 0) ++at;
  } else if (after != TVI_LAST) {
    auto found = std::find(siblings->begin(), siblings->end(), after);
    if (found != siblings->end()) at = std::size_t(found - siblings->begin()) + 1;
  }
  HTREEITEM handle = reinterpret_cast<HTREEITEM>(own->nextTreeItem++);
  own->tree.emplace(handle, std::move(node));
  siblings->insert(siblings->begin() + std::ptrdiff_t(at), handle);
  return handle;
}

void eraseNode(WindowRecord& tree, HTREEITEM item) {
  TreeNode* node = nodeOf(&tree, item);
  if (!node) return;
  std::vector<HTREEITEM> children = node->children;
  for (HTREEITEM child : children) eraseNode(tree, child);
  if (std::vector<HTREEITEM>* siblings = siblingsOf(tree, nodeOf(&tree, item)->parent))
    std::erase(*siblings, item);
  if (tree.treeSelection == item) tree.treeSelection = nullptr;
  if (tree.dropTarget == item) tree.dropTarget = nullptr;
  tree.tree.erase(item);
}

HTREEITEM sibling(WindowRecord* tree, HTREEITEM item, int step) {
  TreeNode* node = nodeOf(tree, item);
  if (!node) return nullptr;
  std::vector<HTREEITEM>& siblings = *siblingsOf(*tree, node->parent);
  auto at = std::find(siblings.begin(), siblings.end(), item) - siblings.begin() + step;
  return at >= 0 && at < std::ptrdiff_t(siblings.size()) ? siblings[std::size_t(at)] : nullptr;
}

}  // namespace

BOOL CTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateControl(ControlKind::treeView, u"", style, rect, parent, id);
}

HTREEITEM CTreeCtrl::InsertItem(TextArg text, HTREEITEM parent, HTREEITEM after) {
  std::u16string wide = text.wide();
  TVITEMW item{};
  item.mask = TVIF_TEXT;
  item.pszText = text.isCallback() ? textCallback<char16_t>() : wide.data();
  return insertNode(*this, parent, after, item);
}

HTREEITEM CTreeCtrl::InsertItem(TextArg text, int image, int selectedImage, HTREEITEM parent, HTREEITEM after) {
  std::u16string wide = text.wide();
  TVITEMW item{};
  item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  item.pszText = text.isCallback() ? textCallback<char16_t>() : wide.data();
  item.iImage = image;
  item.iSelectedImage = selectedImage;
  return insertNode(*this, parent, after, item);
}

HTREEITEM CTreeCtrl::InsertItem(const TVINSERTSTRUCTT<char>* insert) {
  return insert ? insertNode(*this, insert->hParent, insert->hInsertAfter, insert->item) : nullptr;
}

HTREEITEM CTreeCtrl::InsertItem(const TVINSERTSTRUCTT<char16_t>* insert) {
  return insert ? insertNode(*this, insert->hParent, insert->hInsertAfter, insert->item) : nullptr;
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM item) {
  WindowRecord* own = record();
  if (item == TVI_ROOT) return DeleteAllItems();
  if (!nodeOf(own, item)) return FALSE;
  eraseNode(*own, item);
  return TRUE;
}

BOOL CTreeCtrl::DeleteAllItems() {
  WindowRecord* own = record();
  if (!own) return FALSE;
  own->tree.clear();
  own->roots.clear();
  own->treeSelection = nullptr;
  own->dropTarget = nullptr;
  return TRUE;
}

HTREEITEM CTreeCtrl::GetRootItem() const {
  WindowRecord* own = record();
  return own && !own->roots.empty() ? own->roots.front() : nullptr;
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM item) const {
  WindowRecord* own = record();
  if (item == TVI_ROOT || !item) return GetRootItem();
  TreeNode* node = nodeOf(own, item);
  return node && !node->children.empty() ? node->children.front() : nullptr;
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM item) const { return sibling(record(), item, 1); }
HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM item) const { return sibling(record(), item, -1); }

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM item) const {
  TreeNode* node = nodeOf(record(), item);
  return node ? node->parent : nullptr;
}

HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM item, UINT code) const {
  switch (code) {
    case TVGN_ROOT: return GetRootItem();
    case TVGN_NEXT: return GetNextSiblingItem(item);
    case TVGN_PREVIOUS: return GetPrevSiblingItem(item);
    case TVGN_PARENT: return GetParentItem(item);
    case TVGN_CHILD: return GetChildItem(item);
    case TVGN_CARET: return GetSelectedItem();
    case TVGN_DROPHILITE: return GetDropHilightItem();
    default: return nullptr;
  }
}

HTREEITEM CTreeCtrl::GetSelectedItem() const {
  WindowRecord* own = record();
  return own ? own->treeSelection : nullptr;
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM item) const {
  TreeNode* node = nodeOf(record(), item);
  if (!node) return FALSE;
  return (node->hasChildren >= 0 ? node->hasChildren == 1 : !node->children.empty()) ? TRUE : FALSE;
}

UINT CTreeCtrl::GetCount() const {
  WindowRecord* own = record();
  return own ? UINT(own->tree.size()) : 0;
}

std::u16string CTreeCtrl::itemTextW(HTREEITEM item) const {
  TreeNode* node = nodeOf(record(), item);
  return node ? node->text : std::u16string();
}

BOOL CTreeCtrl::SetItemText(HTREEITEM item, TextArg text) {
  TreeNode* node = nodeOf(record(), item);
  if (!node) return FALSE;
  node->text = text.wide();
  node->callbackText = text.isCallback();
  return TRUE;
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const {
  TreeNode* node = nodeOf(record(), item);
  return node ? DWORD_PTR(node->data) : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data) {
  TreeNode* node = nodeOf(record(), item);
  if (!node) return FALSE;
  node->data = LPARAM(data);
  return TRUE;
}

UINT CTreeCtrl::GetItemState(HTREEITEM item, UINT mask) const {
  WindowRecord* own = record();
  TreeNode* node = nodeOf(own, item);
  if (!node) return 0;
  UINT state = node->state | (own->treeSelection == item ? TVIS_SELECTED : 0);
  return state & mask;
}

BOOL CTreeCtrl::SetItemState(HTREEITEM item, UINT state, UINT mask) {
  TreeNode* node = nodeOf(record(), item);
  if (!node) return FALSE;
  node->state = (node->state & ~mask) | (state & mask);
  return TRUE;
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM item, int& image, int& selectedImage) const {
  TreeNode* node = nodeOf(record(), item);
  if (!node) return FALSE;
  image = node->image;
  selectedImage = node->selectedImage;
  return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM item, int image, int selectedImage) {
  TreeNode* node = nodeOf(record(), item);
  if (!node) return FALSE;
  node->image = image;
  node->selectedImage = selectedImage;
  return TRUE;
}

BOOL CTreeCtrl::GetCheck(HTREEITEM item) const {
  return (GetItemState(item, TVIS_STATEIMAGEMASK) >> 12) == 2 ? TRUE : FALSE;
}

BOOL CTreeCtrl::SetCheck(HTREEITEM item, BOOL check) {
  return SetItemState(item, (check ? 2u : 1u) << 12, TVIS_STATEIMAGEMASK);
}

BOOL CTreeCtrl::SelectItem(HTREEITEM item) {
  WindowRecord* own = record();
  if (!own || (item && !nodeOf(own, item))) return FALSE;
  if (own->treeSelection == item) return TRUE;
  NMTREEVIEW change{};
  change.action = TVC_UNKNOWN;
  change.itemOld.hItem = own->treeSelection;
  change.itemOld.lParam = own->treeSelection ? nodeOf(own, own->treeSelection)->data : 0;
  change.itemNew.hItem = item;
  change.itemNew.lParam = item ? nodeOf(own, item)->data : 0;
  change.itemOld.mask = change.itemNew.mask = TVIF_HANDLE | TVIF_PARAM;
  LRESULT refused = 0;
  if (sendNotifyBothForms(*own, TVN_SELCHANGINGW, TVN_SELCHANGINGA, change.hdr, &refused) && refused) return FALSE;
  own->treeSelection = item;
  sendNotifyBothForms(*own, TVN_SELCHANGEDW, TVN_SELCHANGEDA, change.hdr, nullptr);
  return TRUE;
}

BOOL CTreeCtrl::Expand(HTREEITEM item, UINT code) {
  WindowRecord* own = record();
  TreeNode* node = nodeOf(own, item);
  if (!node) return FALSE;
  bool expand = code == TVE_EXPAND || (code == TVE_TOGGLE && !(node->state & TVIS_EXPANDED));
  bool first = expand && !(node->state & (TVIS_EXPANDED | TVIS_EXPANDEDONCE)) &&
               (!node->children.empty() || node->hasChildren > 0);
  NMTREEVIEW change{};
  if (first) {
    change.action = TVE_EXPAND;
    change.itemNew.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE;
    change.itemNew.hItem = item;
    change.itemNew.state = node->state;
    change.itemNew.lParam = node->data;
    LRESULT refused = 0;
    if (sendNotifyBothForms(*own, TVN_ITEMEXPANDINGW, TVN_ITEMEXPANDINGA, change.hdr, &refused) && refused)
      return FALSE;
    node = nodeOf(record(), item);  // the handler may have changed the tree
    if (!node) return FALSE;
    node->state |= TVIS_EXPANDEDONCE;
  }
  node->state = expand ? (node->state | TVIS_EXPANDED) : (node->state & ~TVIS_EXPANDED);
  if (first) sendNotifyBothForms(*own, TVN_ITEMEXPANDEDW, TVN_ITEMEXPANDEDA, change.hdr, nullptr);
  return TRUE;
}

BOOL CTreeCtrl::SortChildren(HTREEITEM item) {
  WindowRecord* own = record();
  if (!own) return FALSE;
  std::vector<HTREEITEM>* children = siblingsOf(*own, item == TVI_ROOT ? nullptr : item);
  if (!children) return FALSE;
  std::stable_sort(children->begin(), children->end(), [own](HTREEITEM a, HTREEITEM b) {
    return compareNoCase(nodeOf(own, a)->text, nodeOf(own, b)->text) < 0;
  });
  return TRUE;
}

CImageList* CTreeCtrl::SetImageList(CImageList* images, int which) {
  WindowRecord* own = record();
  if (own && which >= 0 && which < 3) own->imageLists[which] = images ? images->m_hImageList : nullptr;
  return nullptr;
}

namespace {

// The shown items in order, with their levels.
void shownItems(WindowRecord& tree, const std::vector<HTREEITEM>& level, int depth,
                std::vector<std::pair<HTREEITEM, int>>& out) {
  for (HTREEITEM item : level) {
    out.emplace_back(item, depth);
    TreeNode* node = nodeOf(&tree, item);
    if (node->state & TVIS_EXPANDED) shownItems(tree, node->children, depth + 1, out);
  }
}

}  // namespace

BOOL CTreeCtrl::GetItemRect(HTREEITEM item, LPRECT rect, BOOL textOnly) const {
  WindowRecord* own = record();
  if (!own || !rect) return FALSE;
  std::vector<std::pair<HTREEITEM, int>> shown;
  shownItems(*own, own->roots, 0, shown);
  for (std::size_t line = 0; line < shown.size(); ++line) {
    if (shown[line].first != item) continue;
    int top = (int(line) - own->treeTop) * kItemHeight;
    int left = textOnly ? shown[line].second * kIndent + kIndent : 0;
    *rect = RECT{left, top, textOnly ? left + kLabelWidth : kIndent * (shown[line].second + 1) + kLabelWidth,
                 top + kItemHeight};
    return TRUE;
  }
  return FALSE;  // not shown: a parent is collapsed
}

HTREEITEM CTreeCtrl::HitTest(CPoint point, UINT* flags) const {
  WindowRecord* own = record();
  if (flags) *flags = TVHT_NOWHERE;
  if (!own || point.y < 0 || point.x < 0) return nullptr;
  std::vector<std::pair<HTREEITEM, int>> shown;
  shownItems(*own, own->roots, 0, shown);
  std::size_t line = std::size_t(point.y / kItemHeight + own->treeTop);
  if (line >= shown.size()) return nullptr;
  int labelLeft = (shown[line].second + 1) * kIndent;
  if (point.x >= labelLeft + kLabelWidth) return nullptr;
  if (flags) *flags = point.x >= labelLeft ? TVHT_ONITEMLABEL : TVHT_ONITEMINDENT;
  return shown[line].first;
}

HTREEITEM CTreeCtrl::GetFirstVisibleItem() const {
  WindowRecord* own = record();
  if (!own) return nullptr;
  std::vector<std::pair<HTREEITEM, int>> shown;
  shownItems(*own, own->roots, 0, shown);
  if (shown.empty()) return nullptr;
  return shown[std::size_t(std::clamp(own->treeTop, 0, int(shown.size()) - 1))].first;
}

BOOL CTreeCtrl::SelectDropTarget(HTREEITEM item) {
  WindowRecord* own = record();
  if (!own || (item && !nodeOf(own, item))) return FALSE;
  own->dropTarget = item;
  invalidate(*own, nullptr, true);
  return TRUE;
}

HTREEITEM CTreeCtrl::GetDropHilightItem() const {
  WindowRecord* own = record();
  return own ? own->dropTarget : nullptr;
}

HTREEITEM CTreeCtrl::itemAtPath(std::u16string_view path) const {
  WindowRecord* own = record();
  if (!own) return nullptr;
  const std::vector<HTREEITEM>* level = &own->roots;
  HTREEITEM item = nullptr;
  while (!path.empty()) {
    std::size_t slash = path.find(u'/');
    std::u16string_view part = path.substr(0, slash);
    path = slash == std::u16string_view::npos ? std::u16string_view() : path.substr(slash + 1);
    std::size_t index = 0;
    if (part.empty()) return nullptr;
    for (char16_t c : part) {
      if (c < u'0' || c > u'9') return nullptr;
      index = index * 10 + std::size_t(c - u'0');
    }
    if (index >= level->size()) return nullptr;
    item = (*level)[index];
    level = &nodeOf(own, item)->children;
  }
  return item;
}

CImageList* CTreeCtrl::CreateDragImage(HTREEITEM item) {
  WindowRecord* own = record();
  if (!own || !own->tree.count(item)) return nullptr;
  RECT label;
  if (!GetItemRect(item, &label, TRUE)) return nullptr;
  const TreeNode& node = own->tree.at(item);
  HIMAGELIST images = own->imageLists[TVSIL_NORMAL];
  int width = 0, height = 0;
  if (images) ImageList_GetIconSize(images, &width, &height);
  SIZE size{label.right - label.left + (images ? width + 2 : 0), label.bottom - label.top};
  return dragPicture(itemTextW(item), images, node.image, size);
}

namespace vl::afx {

void treeScroll(WindowRecord& tree, UINT code) {
  std::vector<std::pair<HTREEITEM, int>> shown;
  shownItems(tree, tree.roots, 0, shown);
  int last = std::max(0, int(shown.size()) - 1);
  if (code == SB_LINEUP) tree.treeTop = std::max(0, tree.treeTop - 1);
  else if (code == SB_LINEDOWN) tree.treeTop = std::min(last, tree.treeTop + 1);
  invalidate(tree, nullptr, true);
}

}  // namespace vl::afx
