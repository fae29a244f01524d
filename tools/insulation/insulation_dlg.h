// The insulation dialog and its settings record.
//
// insulationDlg (template 102) is where the user sets up one band: a
// pattern of the library or a line type of the host's line-type library,
// the thickness and length factor, how the path, the far bound and the end
// closing are drawn and on which layers, and whether the command repeats.
// It works on its own copy of the record (setSettings / getSettings), shows
// a preview of the band and keeps the box and layer histories (never their
// values) in [History] of the settings file.
//
// insulationDlg::settings is everything an insulation command and the
// insulation dialog exchange about one band: what the user chooses (kept
// in DAT\Insulation.DAT under the user's data root, one section per command
// mode), values the command computes for the dialog and values the dialog
// computes for the command.
//
// Layer settings are a layer name or "*" (the current layer); the end
// closing also takes "***" (the path layer) and "**" (the bound layer).
// Each setting has a resolved name beside it, which is never stored.
#pragma once

#include "insulation/insulation_preview.h"
#include "insulation/pattern.h"
#include "platform/afx/afx.h"
#include "shared/controls/combo_edit_box.h"
#include "shared/controls/combo_history.h"
#include "shared/controls/owner_drawn_buttons.h"
#include "stores/narrow_stores.h"
#include "table/export2d.h"
#include "table/find_export2d.h"

class insulationDlg;

// The line types of the host's standard line-type library as the dialog
// loaded them: the library's handle and its names, descriptions and
// definition texts in library order.
class lts_data {
 public:
  linetypeLibrary* library = nullptr;
  CStringArray names;
  CStringArray descriptions;
  CStringArray definitions;

  // The preview of the line type at the dialog's ltypeIndex, and the
  // line-type outputs of its record (ltName, ltDescription, ltDefinition,
  // ltWidth, ltCenterOffset). An invalid index, a line type the library
  // cannot lay out or a failing shape leave an empty preview and an event
  // in the log.
  void renderLType(insulationDlg& dialog);
};

class insulationDlg : public CDialog {
 public:
  enum {
    IDD = 102,
    listId = 1001,
    previewId = 1002,
    pathFlag1Id = 1003,
    pathFlag2Id = 1004,
    pathFlag4Id = 1005,
    pathLayerId = 1006,
    boundFlag2Id = 1007,
    boundLayerId = 1008,
    ySizeId = 1009,
    xFactorId = 1010,
    boundFlag1Id = 1011,
    insulLayerId = 1012,
    helpId = 1013,
    pathFrameId = 1014,
    frame1015Id = 1015,
    frame1016Id = 1016,
    endCloseLayerId = 1017,
    repeatId = 1394,
    endCloseId = 1416,
    frame1418Id = 1418,
    frame1496Id = 1496,
    patternModeId = 1497,
    barsModeId = 1498,
    addLineTypesId = 1500,
    lineTypeModeId = 1501,
    listCaptionId = 1503,
  };
  // Item keys of the end-close layer's fixed entries.
  static constexpr WORD kBoundLayerKey = 0x8000;
  static constexpr WORD kPathLayerKey = 0x8100;

  struct settings {
    settings() = default;
    ~settings() = default;
    // Copies every field, the list of used line types included.
    void assign(const settings& other);

    // Reads the record: the values from `values` (the mode's section), the
    // used line types from `lists` (the commands bind it to
    // InsulBySelection whatever the mode). Absent keys give their
    // defaults, out-of-range flags are corrected, then the layer settings
    // are resolved (the current layer is asked of the table at most once;
    // without a table it is empty). The locks and the variant become 0.
    void load(ini_store& values, ini_store& lists, const Export2D* table);
    // Writes the stored fields as they stand, the used line types to
    // `lists`.
    void save(ini_store& values, ini_store& lists) const;
    // The path and the far bound change roles (an existing band edited from
    // its other side). An unexpected flag is reported as an internal
    // failure and taken as 1.
    void reverseBounds();
    // endCloseLayerName from the path ("***") or bound ("**") layer name;
    // false, nothing changed, for any other setting.
    bool resolveEndCloseLayer();

    double ltScale = 0;         // the drawing's LTSCALE (set by the command)
    double ltWidth = 0;         // out: width of the chosen line type's geometry
    double ltCenterOffset = 0;  // out: offset of that geometry's middle
    CString ltName;             // out: the chosen line type
    CString ltDescription;
    CString ltDefinition;
    CString selectName;  // in: entry to preselect ("name[,description]" or a line type)
    int patternIndex = 0;  // TYPE: position in the pattern list, -1 none
    int ltypeIndex = 0;    // LTYPE_INDEX: position in the line-type library, -1 none
    double ySize = 0;      // Y_SIZE: band thickness in millimetres
    double xFactor = 0;    // X_FACTOR: length factor of the unit
    int variant = 0;       // in: 0 normal, 1 and 2 edit variants
    int repeat = 0;        // REPEAT: 0 or 1
    int sizeLocks = 0;     // in: bit 1 locks the thickness
    int pathFlags = 0;     // PATH_FLAGS: 1 path goes, 2 stays, 4 stays on the path layer
    int pathLocks = 0;     // in: bits 1, 2, 4 lock the path buttons
    int ltypeFlags = 0;    // LTYPE_FLAGS: 1 pattern, 2 line type as bars, 3 line type
    CString pathLayerName;
    CString pathLayer;  // PATH_LAYER
    CString endCloseLayerName;
    CString endCloseLayer;  // END_CLOSE_LAYER
    CString insulLayerName;
    CString insulLayer;            // INSUL_LAYER
    CStringArray ltypeNamesUsed;   // LTYPE_NAME_USED
    int boundFlags = 0;            // BOUND_FLAGS: 1, or 2 draws the far bound
    int boundLocks = 0;            // in: bit 2 the bound buttons, bit 4 the end closing
    int endClose = 0;              // END_CLOSE: 0 or 1
    CString boundLayerName;
    CString boundLayer;  // BOUND_LAYER
    int blockSegments = 0;  // BLOCK_SEGMENTS: each path piece's band in a block
  };

  explicit insulationDlg(CWnd* parent, const Export2D* table = findExport2D());
  ~insulationDlg() override;

  // The list the pattern mode shows (borrowed); set before the dialog runs.
  void setPatternList(const insulation::patternList* patterns) { patterns_ = patterns; }
  void setSettings(const settings& record) { settings_.assign(record); }
  void getSettings(settings& record) const { record.assign(settings_); }

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL PreTranslateMessage(MSG* msg) override;

  // The steps the messages run (public for the tests that look inside).
  void fillList(bool force);
  void updateControls(bool byName);
  bool readControls();
  void refreshPreview();
  void addLineTypes();
  // The help topic of the dialog's variant and locks.
  unsigned helpTopic() const;

  settings& record() { return settings_; }
  const lts_data& lineTypes() const { return lts_; }
  insulationPreview& preview() { return preview_; }
  const Export2D* table() const { return table_; }
  int listKind() const { return listKind_; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void onControlChange();
  void onModeChange();
  void onListChange();
  void onBoxLeft();
  void onHelp();
  BOOL OnHelpInfo(HELPINFO* info);
  LRESULT onQuery(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  friend class lts_data;
  void loadHistory();
  void saveHistory();
  int& currentIndex();
  void showLayer(comboLayerKeys& combo, const CString& setting);
  void readAndRefresh();
  // The combo boxes' current-layer entry resolved: the drawing's CLAYER.
  CString currentLayerName() const;

  CListBox list_;
  insulationPreview preview_;
  comboEditBox ySize_, xFactor_;
  comboLayerKeys pathLayer_, boundLayer_, insulLayer_, endCloseLayer_;
  CMyGroupBox pathFrame_, frame1015_, frame1016_, frame1418_, frame1496_;
  int listKind_ = -1;
  const insulation::patternList* patterns_ = nullptr;
  settings settings_;
  lts_data lts_;
  const Export2D* table_;
};

namespace insulation {

// The settings file under the user's data root and its sections.
inline constexpr char kSettingsFile[] = "DAT\\Insulation.DAT";
inline constexpr char kSectionBySelection[] = "InsulBySelection";
inline constexpr char kSectionByDirectInput[] = "InsulByDirectInput";
inline constexpr char kSectionModeEdit[] = "ModeEdit";
inline constexpr char kSectionHistory[] = "History";
inline constexpr char kSectionLtLoad[] = "LTLOAD";

// The section of a command mode: 0 by selection, 1 by picked points, 3 to 5
// editing; null for another mode.
const char* settingsSection(int mode);

// Binds `values` to the mode's section of the settings file and `lists` to
// InsulBySelection; false (both unbound) without a data root or for a mode
// that has no section.
bool openSettingsStores(int mode, prf_store& values, prf_store& lists, const Export2D* table);

}  // namespace insulation
