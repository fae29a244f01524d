#include "shared/slides/render_job.h"

#include "platform/afx/messages.h"
#include "platform/ui.h"

int GR_GDI_Job::run(const vlMT::cancelFlag* cancel) {
  if (!slide && cache && item) {
    slide = !item->library.empty() ? cache->slideFromLibrary(item->library.c_str(), item->slide.c_str())
                                   : cache->slideFromFile(item->slide.c_str());
  }
  if (!slide || !painter) return vlMT::kJobFailed;
  painter->setCancelFlag(cancel);
  // A cancel that comes after the last record but before the end leaves the
  // replay whole yet the picture not ready: that render is run again too.
  if (!slide->draw(*painter) || !painter->isReady()) return vlMT::kJobInterrupted;
  PostMessage(window, WM_USER, 0, 0);
  return vlMT::kJobDone;
}
