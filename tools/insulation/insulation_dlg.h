// The insulation dialog and its settings record.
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

#include "platform/afx/afx.h"
#include "table/export2d.h"
#include "stores/narrow_stores.h"

class insulationDlg : public CDialog {
 public:
  enum { IDD = 102 };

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
