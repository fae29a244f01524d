// The render job of one image-menu entry: finds the entry's slide through
// the slide cache (once, then kept), replays it into the entry's painter on a
// worker thread and tells the entry's cell to repaint (WM_USER).
#pragma once

#include "platform/win_types.h"
#include "shared/jobs/job.h"
#include "shared/slides/gdi_painter.h"
#include "shared/slides/image_menu_file.h"
#include "shared/slides/slide_cache.h"

class GR_GDI_Job final : public vlMT::vlJob {
 public:
  explicit GR_GDI_Job(int priority = 0) : vlJob(priority) {}

  // -1 when the replay was cancelled (run it again), 0 when the slide is not
  // found, 1 when the picture is ready and the cell was told.
  int run(const vlMT::cancelFlag* cancel) override;

  vlAdeskSLD_GR_GDI* painter = nullptr;
  vlAdeskSLD::Slide* slide = nullptr;  // found once and kept
  vlAdeskSLD::Cache* cache = nullptr;
  const vlImageMenuItem* item = nullptr;  // its library and slide names
  bool queued = false;                    // handed to the scheduler by the cell once
  HWND window = nullptr;                  // the cell showing the picture
};
