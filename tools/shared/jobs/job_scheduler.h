// The job scheduler: runs small jobs on a pool of worker threads (or, with
// no workers, at once on the caller's thread). The only threads the tools
// module starts for work; nothing that touches the drawing runs on them.
//
// Every job given is in one of three lists: pending, running, finished. A
// worker always starts the pending job of highest priority, the earliest
// queued among equals. A job that answers -1 goes back to the end of
// pending; one that answers 0 is forgotten (or put back while a pause or
// cancel asks for it); any other answer moves it to finished, where it stays
// known (and is refused by addJob) until cancelAll.
//
// The scheduler stores only pointers: a job must outlive its time in the
// scheduler (until cancelAll, pause with discard or destruction drops it).
// All operations but the jobs' own runs belong to the owner's thread.
#pragma once

#include <atomic>
#include <vector>

#include "platform/win_types.h"
#include "shared/jobs/critical_section.h"
#include "shared/jobs/job.h"

class vlJobScheduler {
public:
  // -1 (or any negative): one worker per processor; 0: inline mode; n:
  // n workers. When the workers cannot be started the scheduler works in
  // inline mode.
  explicit vlJobScheduler(int workers = -1);
  // Stops the workers (waiting for the jobs they run to end).
  ~vlJobScheduler();
  vlJobScheduler(const vlJobScheduler&) = delete;
  vlJobScheduler& operator=(const vlJobScheduler&) = delete;

  // False (and nothing changes) when the job is pending, running or
  // finished. Threaded: the job is queued. Inline: it runs at once, once,
  // and stays known (in finished) until cancelAll.
  bool addJob(vlMT::vlJob* job);
  // Sets the cancel flag and waits until no job runs (the running ones are
  // expected to notice and answer -1); with discard drops every pending job.
  // Then calls the callback with the data (no job runs during the call),
  // clears the flag and, without discard, lets the workers resume the
  // pending jobs. Inline mode only calls the callback.
  void pause(bool discard, void (*callback)(void*) = nullptr, void* data = nullptr);
  // Waits as pause does, drops every pending job and then every finished
  // one: afterwards the scheduler knows no job.
  void cancelAll();
  // Ends all workers for good: sets the stop and cancel flags and waits for
  // each worker, within a shared budget of 500 ms per worker; a worker that
  // overruns it is reported to the debug trace and still waited for (its job
  // sees the cancel flag). No effect in inline mode.
  void stop();

  bool isThreaded() const { return workEvent_ != nullptr; }
  // The workers started and not stopped.
  std::size_t workerCount() const { return workers_.size(); }

private:
  // One worker: its thread id and handle.
  struct vlWorkerThread {
    DWORD id = 0;
    HANDLE handle = nullptr;
    // What stop does for one worker, from the remaining budget (in
    // milliseconds, reduced by the time spent).
    void stopWithin(DWORD& budget);
  };

  bool isKnown(vlMT::vlJob* job);
  vlMT::vlJob* takeJob();
  void jobDone(vlMT::vlJob* job);
  void jobFailed(vlMT::vlJob* job, bool requeue);
  void jobInterrupted(vlMT::vlJob* job);
  void runInline(vlMT::vlJob* job);
  // Waits until no job is running.
  void waitForIdle();
  bool startWorkers(int count);
  static DWORD workerMain(LPVOID scheduler);

  DWORD stopBudget_ = 500;
  HANDLE workEvent_ = nullptr;
  HANDLE doneEvent_ = nullptr;
  std::atomic<bool> stop_{false};
  vlMT::cancelFlag cancel_{false};
  std::atomic<bool> restart_{false};
  vlMT::criticalSection lock_;
  std::vector<vlMT::vlJob*> pending_;
  std::vector<vlMT::vlJob*> finished_;
  std::vector<vlMT::vlJob*> running_;
  std::vector<vlWorkerThread> workers_;
};
