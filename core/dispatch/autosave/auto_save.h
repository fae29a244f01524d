// Saving the current drawing at a fixed interval, measured between product
// commands. The settings (section AutoSave of the profile's
// DAT\VARLEKLT.DAT) are read anew at every check.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class autoSaveDwg {
 public:
  struct saveData {
    std::u16string path;
    std::int64_t lastSave;  // seconds since 1 January 1970
  };

  autoSaveDwg();
  void loadSettings();
  // Once per command before it runs: saves the current drawing when the
  // interval has passed since it was last saved or first seen.
  void check();

  std::int64_t interval() const { return interval_; }
  bool asks() const { return ask_ != 0; }
  bool disabled() const { return disabled_ != 0; }
  const std::vector<saveData>& drawings() const { return drawings_; }

 private:
  std::int64_t interval_ = 1800;
  unsigned char ask_ = 1;
  unsigned char disabled_ = 1;
  std::vector<saveData> drawings_;
};

// The question asked before a save.
inline constexpr unsigned kStrAutoSaveQuestion = 10007;

// The dispatcher's check: the process-wide object made on first use.
void autoSaveCheck();
autoSaveDwg& theAutoSave();

// The clock in seconds since 1 January 1970; tests replace it (null: the
// system's).
using autoSaveClock = std::int64_t (*)();
void setAutoSaveClock(autoSaveClock clock);
// Where the function table comes from; tests replace it (null:
// findExport2D).
struct Export2D;
using autoSaveTableSource = Export2D* (*)();
void setAutoSaveTableSource(autoSaveTableSource source);
