// The pipe bounce dialog (template 112): the producer, material and
// dimension of a plumbing pipe system, the bounce angle, the elbows that
// make it and the straight pipe, the bounce height and where the bounce
// sits against the picked point; on OK the bounce's parts are generated
// and queued in the entity builder as block inserts along the pipe.
//
// The bounce command fills the fields of the picked pipe, starts the
// builder, runs the dialog and finishes the builder (1 after OK, -1 else).
// The dialog keeps its last choices in DAT\VLTOOLS.INI [pipeBounceDlg].
//
// Two chains of parts advance along the pipe: the drawn one from the pipe's
// end, and a measuring one, one metre off, on which the offset is built in
// its true shape (elbows as they bend, the inclined piece) to measure it;
// only the drawn chain's parts are queued, each with its "_BOUNCE_CODE":
// 1 a straight piece along the pipe, 2 an elbow of the first bend, 3 the
// offset piece seen from above, 4 the vertical element of a 90-degree
// bounce, 5 an elbow of the second bend.
#pragma once

#include <memory>
#include <vector>

#include "gcge/GcGePoint2d.h"
#include "gcge/GcGeVector2d.h"
#include "piping/dialogs/bounce_items.h"
#include "piping/partdb/producer_list.h"
#include "platform/afx/afx.h"
#include "shared/controls/combo_edit_box.h"
#include "stores/narrow_stores.h"
#include "table/export2d.h"

struct professionDbEntry;

class pipeBounceDlg : public CDialog {
 public:
  enum {
    IDD = 112,
    placementStartId = 1298,     // the bounce starts at the picked point
    placementEndId = 1299,       // it ends there
    placementVerticalId = 1300,  // its vertical element stands there
    straightListId = 1052,
    heightBoxId = 1050,
    angleListId = 1051,
    elbowListId = 1049,
    dimensionListId = 1048,
    materialListId = 1047,
    producerListId = 1046,
    helpId = 3,
  };
  static constexpr char kSection[] = "pipeBounceDlg";

  using IPBitem = bounceRouteItem;
  using IPBitemArray = bounceRouteItems;

  explicit pipeBounceDlg(CWnd* parent);
  ~pipeBounceDlg() override;

  // What the bounce command gives: the picked pipe's material, dimension,
  // producer ("_QPROD") and slope ("_SLOPE"), its layer, its end B, A - B,
  // and the distance in metres from B to the picked point along the pipe.
  CString materialIn, dimensionIn, producerIn, slopeIn, layerIn;
  GcGePoint2d start;
  GcGeVector2d pipeVector;
  double startDistance = 0.0;

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL PreTranslateMessage(MSG* msg) override;

  // One pass: restarts the builder and queues the drawn chain with the
  // first straight piece of p metres. extent: the bounce's length past that
  // piece; asked: whether question 154 was answered for this OK; vertical
  // offset (null: not asked for): the distance from the piece's end to the
  // vertical element of a 90-degree bounce, left as it was otherwise. False
  // after a failure the user was told of, or a question answered no.
  bool buildBounce(double p, double* extent, bool* asked, double* verticalOffset);

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void onProducerChange();
  void onMaterialChange();
  void onDimensionChange();
  void onAngleChange();
  void onHelp();
  BOOL OnHelpInfo(HELPINFO* info);
  LRESULT onQuery(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  // The list fills. Producers: the selected item's data (-1: none).
  // Materials: the list position of the wanted one (-1: not there).
  int fillProducers(const char* wanted);
  int fillMaterials(const char* wanted);
  void fillDimensions(const char* wanted);
  void fillAngles(int wanted);
  void fillElbows();
  void fillStraightPipes();
  void loadRouteItems();
  void enableOk();

  // The choices, each -1 when its list has no selection that names an
  // entry of what it lists (a selection out of range counts as none).
  PMDproducerData* chosenProducer();
  PMDmaterialData* chosenMaterial();
  int chosenDimension();
  int chosenAngle() const;
  const IPBitem* chosenItem(const CComboBox& list) const;
  static int chosenData(const CComboBox& list, INT_PTR size);

  CString storedText(const char* key);
  int message(UINT textId, UINT style);

  const Export2D* table_ = nullptr;
  professionDbEntry* database_ = nullptr;
  std::unique_ptr<prf_store2> store_;
  CString genericName_;
  PMDproducerList producers_;
  CStringArray routeKeys_;
  std::vector<std::unique_ptr<IPBitemArray>> routeLists_;
  IPBitemArray* routeItems_ = nullptr;

  CButton placementStart_, placementEnd_, placementVertical_;
  CComboBox straightList_;
  comboEditBox height_;
  CComboBox angleList_, elbowList_, dimensionList_, materialList_, producerList_;
};
