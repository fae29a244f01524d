// The tiling dialog (template 314) and the tiling commands that run it.
//
// The dialog lists the segments of one command run (one row each, the
// properties of tilingSegInfo in the columns), shows them in a preview
// with their numbers, labels and direction arrows, and edits the selected
// segments' heights, label and end closing, every segment's tiling type,
// the distance of the tiling line and the label size. The selection is one
// for the list and the preview. The room link (a room stamp's id on every
// segment) is shown, assigned and removed here (tiling_room.cpp).
//
// Settings: DAT\TILING.INI [TILING_DLG] under the user data root (the boxes'
// values and histories under "#<id>" and "#<id>_HST", RETURN_INPUT,
// END_CLOSING, REPEAT_FUNCTION, PLACEMENT) and the list header in
// [TILING_DLG_LIST].
#pragma once

#include <string>

#include "drafting/tiling/tiling_seg_info.h"
#include "gcge/GcArray.h"
#include "platform/afx/afx.h"
#include "shared/controls/combo_edit_box.h"
#include "shared/controls/db_item_list.h"
#include "shared/controls/owner_drawn_buttons.h"
#include "shared/controls/resize_layout.h"
#include "shared/items/db_item_base.h"
#include "shared/preview/preview_button.h"
#include "shared/rb/rb_container.h"
#include "table/export2d.h"
#include "table/find_export2d.h"

class tilingDlg : public CDialog {
 public:
  enum {
    IDD = 314,
    listId = 1378,
    previewId = 1053,
    topBoxId = 1376,
    bottomBoxId = 1375,
    labelBoxId = 1285,
    labelOnId = 1368,
    leaderId = 1374,
    endClosingId = 1423,
    typeNameId = 1381,
    chooseTypeId = 1385,
    reverseId = 1389,
    assignRoomId = 1386,
    removeRoomId = 1383,
    roomNumberId = 1413,
    distanceMmId = 1379,
    distanceUnitsId = 1382,
    textHeightId = 1190,
    widthFactorId = 1384,
    deleteSourceId = 1390,
    repeatId = 1394,
    cancelButtonId = 1419,
    helpId = 3,
    // The result that asks the command for a room assignment.
    roomResult = 1000,
  };
  // Bits of refreshFlags.
  enum { kOwnSelection = 1, kControlsPending = 2, kPreviewPending = 4 };

  explicit tilingDlg(CWnd* parent, const Export2D* table = findExport2D());
  ~tilingDlg() override;

  // The tiling commands' run (tiling_command.cpp): mode 0 from a
  // selection, 1 from picked points, repeated while the dialog asks for
  // it. -1 for another mode or a selection with nothing usable; 0
  // otherwise, finished or cancelled.
  static int doModal(int mode, const Export2D* table = findExport2D());

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL PreTranslateMessage(MSG* msg) override;

  // Shows (apply false) the values of the selection in the controls, or
  // applies (true) the controls to the selection.
  void controls_update(bool apply);
  // Box 1376 or 1375 lost the focus.
  void heightsChanged();
  // Refills the preview (and with reloadList the list).
  void load_segments(bool reloadList);

  // Room link (tiling_room.cpp).
  void updateRoomNumber();
  void assignRoom();
  void removeRoomLink();

  // The state the command fills and reads.
  tilingSegArray segments;                // owned
  GcArray<T_rb_container> sourceEntities;  // the consumed source entities
  bool editMode = false;
  bool backFromRoom = false;
  tilingSegArray selection;  // not owned
  int refreshFlags = 0;
  dbItemBase listRoot{0x1357DADA};
  std::string settingsFile;
  double textHeight = 2.5;     // millimetres on paper
  double widthFactor = 0.8;
  double distance = 0.0;       // drawing units
  bool keepInput = true;
  bool repeatCommand = false;
  bool notEscape = true;

  const Export2D* table() const { return table_; }
  previewBtn& preview() { return preview_; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void onListChanged(NMHDR* header, LRESULT* result);
  LRESULT onPreviewSelection(WPARAM, LPARAM);
  LRESULT onItemEdited(WPARAM property, LPARAM);
  LRESULT onDeferredRefresh(WPARAM, LPARAM);
  LRESULT onQuery(WPARAM, LPARAM);
  void onChooseType();
  void onReverse();
  void onAssignRoom();
  void onRemoveRoom();
  void onHelp();
  void onCancelButton();
  void onHeightsKillFocus();
  void onApplyKillFocus();
  void onNothing() {}
  void onDistanceMmChanged();
  void onDistanceUnitsChanged();
  void OnSize(UINT type, int width, int height);
  void OnGetMinMaxInfo(MINMAXINFO* info);
  DECLARE_MESSAGE_MAP()

 private:
  // Reads (save false) or writes the settings; false when a box holds an
  // invalid value (the focus goes there, nothing is written).
  bool settings(bool save);
  void detachSegments();
  void takeSelection(const tilingSegArray& chosen, bool fromPreview);
  void markListRows();
  void highlightSelection();
  double paperFactor() const;  // drawing scale x units per metre x 0.001
  bool closeWith(int result);

  const Export2D* table_;
  dbItemList list_;
  previewBtn preview_;
  comboEditBox topBox_, bottomBox_, labelBox_, distanceMmBox_, distanceUnitsBox_, textHeightBox_,
      widthFactorBox_;
  CButton labelOn_, leader_, endClosing_, deleteSource_, repeat_;
  CMyGroupBox frames_[4];
  resizeLayout layout_;
  bool coupling_ = false;
};

