// The tiling dialog's room link: the number of the linked room stamp, the
// assignment of a stamp picked in the drawing and the removal of the link.
#include <string>
#include <vector>

#include "drafting/tiling/room_link.h"
#include "drafting/tiling/tiling_dlg.h"
#include "drafting/tiling/tiling_xdata.h"
#include "shared/controls/message_box_res.h"
#include "shared/entities/ascii_case.h"
#include "shared/entities/ent_readers.h"
#include "shared/rb/rb_chain.h"
#include "table/export2d_calls.h"
#include "table/result_codes.h"

namespace {

constexpr UINT kMixed = 260;
constexpr UINT kCaption = 413;
constexpr UINT kPickStamp = 434;
constexpr UINT kNoRoomStamp = 435;
constexpr UINT kUnknownRoom = 451;

CString loadString(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

void removeUnderlineCodes(std::string& text) {
  for (std::size_t at = text.find("%%U"); at != std::string::npos; at = text.find("%%U", at)) text.erase(at, 3);
}

const resbuf_16* fromGroupZero(const resbuf_16* data) {
  const resbuf_16* zero = rbFind(data, 0);
  return zero ? zero : data;
}

// The room number of the stamp in the selection buffer whose id is `id`
// (see updateRoomNumber).
std::string roomNumberInBuffer(const Export2D* table, const std::string& id) {
  std::string number, fallback;
  bool foreign = false, lastGaveFallback = false;
  const resbuf_16* data = export2d::alt_entnext(table, 1);
  while (data) {
    roomStampReader stamp;
    if (!stamp.start(data)) {
      if (!isEntityType(data, "INSERT")) foreign = true;
      lastGaveFallback = false;
      data = export2d::alt_entnext(table, 0);
      continue;
    }
    T_rb_container reference;
    reference.assign(data);
    const resbuf_16* next = export2d::alt_entnext(table, 0);
    while (next && isEntityType(next, "ATTRIB")) {
      stamp.addAttribute(next);
      next = export2d::alt_entnext(table, 0);
    }
    lastGaveFallback = false;
    if (next && isEntityType(next, "SEQEND")) {
      // The stamp's end belongs to it.
      if (stamp.isRoomStamp()) {
        const char* linked = roomIdOf(reference.head());
        if (linked && id == linked) return stamp.number();
        fallback = stamp.number();
        lastGaveFallback = true;
        number.clear();
      }
      next = export2d::alt_entnext(table, 0);
    }
    data = next;
  }
  if (number.empty() && !foreign && lastGaveFallback) number = fallback;
  return number;
}

}  // namespace

void tilingDlg::updateRoomNumber() {
  std::string first, last;
  bool linked = false;
  for (const tilingSegInfo* s : segments) {
    if (s->roomId.empty()) continue;
    if (!linked) first = s->roomId;
    last = s->roomId;
    linked = true;
  }
  std::string text;
  if (linked) {
    text = table_ ? roomNumberInBuffer(table_, last) : std::string();
    if (text.empty()) text = loadString(kUnknownRoom).GetString();
    if (first != last) text = loadString(kMixed).GetString();
  }
  removeUnderlineCodes(text);
  SetDlgItemText(roomNumberId, text.c_str());
  if (CWnd* remove = GetDlgItem(removeRoomId)) remove->EnableWindow(linked);
  if (CWnd* assign = GetDlgItem(assignRoomId)) assign->EnableWindow(!linked);
}

void tilingDlg::assignRoom() {
  if (!table_) return;
  CString prompt = loadString(kPickStamp);
  if (export2d::selectEntities(table_, prompt.GetString(), 1, 0) != RTNORM) return;
  if (export2d::selectEntities(table_, prompt.GetString(), 0, 4) != RTNORM) return;

  // The stamp: a "VLBL" reference, more than 10 user attributes, its
  // SEQEND and nothing after it.
  std::vector<T_rb_container> entities;
  for (const resbuf_16* data = export2d::alt_entnext(table_, 1); data; data = export2d::alt_entnext(table_, 0)) {
    T_rb_container copy;
    copy.assign(data);
    entities.push_back(copy);
  }
  roomStampReader stamp;
  bool valid = !entities.empty() && stamp.start(entities.front().head());
  std::size_t at = 1;
  while (valid && at < entities.size() && isEntityType(entities[at].head(), "ATTRIB")) stamp.addAttribute(entities[at++].head());
  valid = valid && stamp.isRoomStamp() && at + 1 == entities.size() && isEntityType(entities[at].head(), "SEQEND");
  if (!valid) {
    export2d::DXF_EOF_BIN(table_, -1);
    messageBoxRes(m_hWnd, kNoRoomStamp, MB_OK | MB_ICONINFORMATION, kCaption);
    return;
  }

  const resbuf_16* reference = entities.front().head();
  std::string id;
  if (const char* existing = roomIdOf(reference)) id = existing;
  resbuf_16* made = rbCopy(fromGroupZero(reference));
  if (id.empty()) {
    id = makeRoomId();
    if (!made) return;
    // XData come last: the link joins them at the end.
    if (resbuf_16* xdata = rbList(nullptr, 1001, kTilingRoomApp, 1000, id.c_str(), kRbEnd))
      rbTail(made)->rbnext = xdata;
  }
  export2d::DXF_HEADER_BIN(table_);
  export2d::alt_entmake_bin(table_, made);
  rbFree(made);
  for (std::size_t i = 1; i < entities.size(); ++i) export2d::alt_entmake_bin(table_, fromGroupZero(entities[i].head()));
  export2d::DXF_EOF_BIN(table_, 1);
  for (tilingSegInfo* s : segments) s->setChainRoom(id.c_str());
}

void tilingDlg::removeRoomLink() {
  for (tilingSegInfo* s : segments) s->setChainRoom("");
  updateRoomNumber();
}
