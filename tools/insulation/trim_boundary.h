// Trimming drawing content by a boundary curve: trimByPoly (a closed
// boundary picked first, then the entities to trim, inside or outside
// kept) and trimByEntity (a boundary and one entity picked at a point; an
// open boundary cuts at the pick, a closed one trims as the polygon trim).
// Block references are trimmed inside their blocks and made again as new
// blocks. The options live in DAT\Trim.DAT [Trim].
#pragma once

#include "gcge/GcGeCurve2d.h"
#include "platform/afx/afx.h"
#include "resbuf/resbuf16.h"
#include "shared/ltent/lt_insert.h"
#include "shared/controls/owner_drawn_buttons.h"
#include "shared/ltent/ent_filter.h"
#include "table/export2d.h"
#include "table/find_export2d.h"

namespace insulation {

// The options of one run.
struct trimOptions {
  entFilter filter;
  bool inner = false;        // keep the parts inside a closed boundary
  bool deleteBound = true;   // the boundary is not made again
  bool useUnnamed = false;   // the new blocks of trimmed references are anonymous
};

inline constexpr char kTrimFile[] = "DAT\\Trim.DAT";
inline constexpr char kTrimSection[] = "Trim";

// Mode 0 polygon, 1 entity: 0 completed, -1 cancelled or failed.
int trimByBoundary(const Export2D* table, int mode);

// One step of the walk: the entity's data trimmed as the options say (a
// block reference inside its block, `following` telling whether its
// attributes follow), what remains queued through the table's builder.
void trimBufferEntity(const Export2D* table, const resbuf_16* data, const resbuf_16* following,
                      const GcGeCurve2d& boundary, const trimOptions& options, int mode, const GcGePoint2d* pick,
                      ltBlockCache& cache);

}  // namespace insulation

// The options dialog of the trim (template 104).
class trimDlg : public CDialog {
 public:
  enum { IDD = 104, helpId = 1013, innerFirstId = 1026, deleteBoundId = 1030, useUnnamedId = 1032, frameId = 1532 };
  // The check boxes of the filter bits 0x001 to 0x800, in bit order.
  static constexpr int kFilterBoxes[12] = {1017, 1028, 1018, 1021, 1022, 1027, 1019, 1020, 1024, 1023, 1025, 1031};
  static constexpr unsigned kHelpTopic = 123;

  explicit trimDlg(CWnd* parent, const Export2D* table = findExport2D());

  void setOptions(const entFilter& filter, bool inner, bool deleteBound, bool useUnnamed);
  void getOptions(entFilter& filter, bool& inner, bool& deleteBound, bool& useUnnamed) const;

  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void onHelp();
  BOOL OnHelpInfo(HELPINFO* info);
  LRESULT onQuery(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  int checks_[12] = {};
  int inner_ = -1;
  int deleteBound_ = 0;
  int useUnnamed_ = 0;
  CMyGroupBox frame_;
  const Export2D* table_;
};
