#include "drafting/general/explode_attributes.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <strings.h>

#include "platform/afx/afx.h"
#include "shared/controls/delayed_wait.h"
#include "shared/controls/message_box_res.h"
#include "shared/entities/attrib_text.h"
#include "shared/geometry/tol_scope.h"
#include "shared/ltent/lt_insert.h"
#include "shared/rb/rb_chain.h"
#include "table/export2d_calls.h"

namespace {

constexpr unsigned kWaitDelay = 500;

enum class answer { undecided, yes, no };

CString resourceString(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

const char* applicationCaption(const Export2D* table) {
  const char* caption = table && table->GetCaption ? table->GetCaption() : nullptr;
  return caption ? caption : "ERROR";
}

void setFilter(const Export2D* table, const char* types) {
  if (!table || !table->SetSelectionFilter)
    return;
  if (!types) {
    table->SetSelectionFilter(nullptr);
    return;
  }
  resbuf_16* filter = rbList(nullptr, 0, types, kRbEnd);
  table->SetSelectionFilter(filter);
  rbFree(filter);
}

const char* firstType(const resbuf_16* data) {
  const resbuf_16* rb = rbFind(data, 0);
  return rb && rb->resval.rstring ? rb->resval.rstring : nullptr;
}

bool isType(const char* type, const char* name) { return type && strcasecmp(type, name) == 0; }

// The reference's data with group 66 set to 0: it stays, its attributes
// follow no longer.
void handBackWithoutAttributes(const Export2D* table, const resbuf_16* data) {
  resbuf_16* copy = rbCopy(data);
  if (resbuf_16* follows = rbFind(copy, 66))
    follows->resval.rint = 0;
  export2d::alt_entmake_bin(table, copy);
  rbFree(copy);
}

void handOver(const Export2D* table, ltEnt2DArray& pieces) {
  for (int i = 0; i < pieces.length(); ++i)
    if (resbuf_16* data = pieces[i]->getData(kLtDataIfModified))
      export2d::alt_entmake_bin(table, data);
  deleteLtEnts(pieces);
}

bool uniformScale(const ltInsert2D& reference) {
  return std::fabs(std::fabs(reference.scaleX()) - std::fabs(reference.scaleY())) <=
         GcGeContext::gTol.equalPoint();
}

}  // namespace

int explodeWithAttributeTexts(const Export2D* table, int mode) {
  int units = export2d::getDrawingUnits(table);
  geTolScope tolerances(units > 0 ? units : 1);
  const bool hostFilters = table && table->getHostKind && table->getHostKind() == 3;
  if (hostFilters)
    setFilter(table, mode == 0 ? "INSERT,ATTRIBUTE" : "INSERT");
  CString prompt = resourceString(mode == 0 ? 165 : 636);
  if (export2d::selectEntities(table, prompt.GetString(), 2, 0) != RTNORM) {
    setFilter(table, nullptr);
    return -1;
  }
  HWND mainWindow = export2d::getMainWindow(table);
  delayedWait wait(CWnd::FromHandle(mainWindow), mode == 0 ? 166 : 637, applicationCaption(table));
  wait.start(kWaitDelay);
  if (export2d::selectEntities(table, "", 0, 4) != RTNORM) {
    setFilter(table, nullptr);
    return -1;
  }
  setFilter(table, nullptr);

  export2d::DXF_HEADER_BIN(table);
  entProps referenceProps;
  bool attributesFollow = false;
  answer lostAnswer = answer::undecided;
  ltBlockCache cache;
  ltEnt2DArray collected;
  bool cancelled = false;
  for (const resbuf_16* data = export2d::alt_entnext(table, 1); data && !cancelled;
       data = export2d::alt_entnext(table, 0)) {
    const char* type = firstType(data);
    if (isType(type, "INSERT")) {
      referenceProps.fromData(data);
      attributesFollow = true;
      const resbuf_16* follows = rbFind(data, 66);
      if (mode == 0 && (!follows || follows->resval.rint == 0)) {
        export2d::alt_entmake_bin(table, data);
        continue;
      }
      ltInsert2D reference;
      ltEnt2DArray pieces;
      if (reference.setData(data) != kLtReadOk || !uniformScale(reference) ||
          !reference.explode(pieces, table, &cache)) {
        deleteLtEnts(pieces);
        handBackWithoutAttributes(table, data);
        continue;
      }
      bool lost = false;
      for (int i = pieces.length() - 1; i >= 0; --i) {
        ltEnt2D* piece = pieces[i];
        if (piece->kind() == kLtUnknown) {
          if (!isType(piece->typeName(), "ATTDEF"))
            lost = true;
          delete piece;
          pieces.removeAt(i);
          continue;
        }
        entProps props = piece->props();
        props.resolveByBlock(referenceProps);
        piece->setProps(props);
      }
      if (lost && lostAnswer == answer::undecided) {
        wait.stop();
        int chosen = messageBoxRes(mainWindow, MAKEINTRESOURCEA(299), MB_YESNOCANCEL | MB_ICONQUESTION);
        if (chosen == IDCANCEL) {
          deleteLtEnts(pieces);
          cancelled = true;
          break;
        }
        lostAnswer = chosen == IDYES ? answer::yes : answer::no;
        wait.start(0);
      }
      if (lost && lostAnswer == answer::no) {
        deleteLtEnts(pieces);
        handBackWithoutAttributes(table, data);
        continue;
      }
      for (int i = 0; i < pieces.length(); ++i)
        collected.append(pieces[i]);
      continue;
    }
    if (attributesFollow && isType(type, "ATTRIB")) {
      int visible = 1;
      if (resbuf_16* text = attribToTextData(data, referenceProps, &visible, 0, table)) {
        if (visible == 1)
          export2d::alt_entmake_bin(table, text);
        rbFree(text);
      }
      continue;
    }
    if (attributesFollow && isType(type, "SEQEND")) {
      attributesFollow = false;
      continue;
    }
    attributesFollow = false;
    export2d::alt_entmake_bin(table, data);
  }

  handOver(table, collected);
  export2d::DXF_EOF_BIN(table, cancelled ? -1 : 1);
  wait.stop();
  cache.clear();
  return 0;
}
