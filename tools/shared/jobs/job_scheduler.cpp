#include "shared/jobs/job_scheduler.h"

#include <algorithm>

#include "platform/system.h"
#include "platform/threads.h"

namespace {

bool contains(const std::vector<vlMT::vlJob*>& list, vlMT::vlJob* job) {
  return std::find(list.begin(), list.end(), job) != list.end();
}

void remove(std::vector<vlMT::vlJob*>& list, vlMT::vlJob* job) {
  auto found = std::find(list.begin(), list.end(), job);
  if (found != list.end()) list.erase(found);
}

void closeEvent(HANDLE& event) {
  if (event) CloseHandle(event);
  event = nullptr;
}

}  // namespace

vlJobScheduler::vlJobScheduler(int workers) {
  if (workers < 0) {
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    workers = int(info.dwNumberOfProcessors);
  }
  if (workers <= 0) return;
  workEvent_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  doneEvent_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (workEvent_ && doneEvent_ && startWorkers(workers)) return;
  closeEvent(workEvent_);
  closeEvent(doneEvent_);
  // Stopping the workers already started left both flags set: inline mode
  // must not cancel every job it runs.
  stop_ = false;
  cancel_ = false;
}

vlJobScheduler::~vlJobScheduler() {
  stop();
  closeEvent(workEvent_);
  closeEvent(doneEvent_);
}

bool vlJobScheduler::isKnown(vlMT::vlJob* job) {
  vlMT::scopedLock hold(lock_);
  return contains(pending_, job) || contains(running_, job) || contains(finished_, job);
}

bool vlJobScheduler::addJob(vlMT::vlJob* job) {
  if (!job) return false;
  vlMT::scopedLock hold(lock_);
  if (isKnown(job)) return false;
  pending_.push_back(job);
  if (workEvent_)
    SetEvent(workEvent_);
  else
    runInline(job);
  return true;
}

// Inline mode: the job runs once, at once, inside the lock, and stays known
// in finished whatever it answers, until cancelAll.
void vlJobScheduler::runInline(vlMT::vlJob* job) {
  int result = job->run(&cancel_);
  if (result == vlMT::kJobFailed)
    OutputDebugStringA("vlJobScheduler::job failed, unable to auto restart in non-threaded mode.\n");
  remove(pending_, job);
  finished_.push_back(job);
}

vlMT::vlJob* vlJobScheduler::takeJob() {
  vlMT::scopedLock hold(lock_);
  if (cancel_ || pending_.empty()) return nullptr;
  auto best = pending_.begin();
  for (auto it = pending_.begin() + 1; it != pending_.end(); ++it)
    if ((*it)->priority() > (*best)->priority()) best = it;
  vlMT::vlJob* job = *best;
  pending_.erase(best);
  running_.push_back(job);
  if (!pending_.empty()) SetEvent(workEvent_);
  return job;
}

void vlJobScheduler::jobDone(vlMT::vlJob* job) {
  vlMT::scopedLock hold(lock_);
  remove(running_, job);
  finished_.push_back(job);
}

void vlJobScheduler::jobFailed(vlMT::vlJob* job, bool requeue) {
  vlMT::scopedLock hold(lock_);
  remove(running_, job);
  if (requeue) pending_.push_back(job);
  if (!pending_.empty()) SetEvent(workEvent_);
}

void vlJobScheduler::jobInterrupted(vlMT::vlJob* job) {
  vlMT::scopedLock hold(lock_);
  remove(running_, job);
  pending_.push_back(job);
  SetEvent(workEvent_);
}

DWORD vlJobScheduler::workerMain(LPVOID parameter) {
  auto* self = static_cast<vlJobScheduler*>(parameter);
  for (;;) {
    WaitForSingleObject(self->workEvent_, INFINITE);
    if (self->stop_) break;
    vlMT::vlJob* job = self->takeJob();
    if (!job) continue;
    int result = job->run(&self->cancel_);
    if (result == vlMT::kJobInterrupted)
      self->jobInterrupted(job);
    else if (result == vlMT::kJobFailed)
      self->jobFailed(job, self->restart_);
    else
      self->jobDone(job);
    SetEvent(self->doneEvent_);
  }
  // The next sleeping worker wakes too and sees the stop flag.
  SetEvent(self->doneEvent_);
  SetEvent(self->workEvent_);
  return 0;
}

bool vlJobScheduler::startWorkers(int count) {
  for (int i = 0; i < count; ++i) {
    vlWorkerThread worker;
    worker.handle = CreateThread(nullptr, 0, &vlJobScheduler::workerMain, this, 0, &worker.id);
    if (!worker.handle) {
      stop();
      return false;
    }
    workers_.push_back(worker);
  }
  return true;
}

void vlJobScheduler::waitForIdle() {
  for (;;) {
    {
      vlMT::scopedLock hold(lock_);
      if (running_.empty()) return;
    }
    WaitForSingleObject(doneEvent_, INFINITE);
  }
}

void vlJobScheduler::pause(bool discard, void (*callback)(void*), void* data) {
  if (!workEvent_) {
    if (callback) callback(data);
    return;
  }
  restart_ = discard;
  cancel_ = true;
  waitForIdle();
  if (discard) {
    vlMT::scopedLock hold(lock_);
    pending_.clear();
  }
  if (callback) callback(data);
  restart_ = false;
  cancel_ = false;
  if (!discard) SetEvent(workEvent_);
}

void vlJobScheduler::cancelAll() {
  if (workEvent_) {
    restart_ = true;
    cancel_ = true;
    waitForIdle();
    {
      vlMT::scopedLock hold(lock_);
      pending_.clear();
    }
    restart_ = false;
    cancel_ = false;
  }
  vlMT::scopedLock hold(lock_);
  finished_.clear();
}

void vlJobScheduler::stop() {
  if (!workEvent_) return;
  stop_ = true;
  cancel_ = true;
  SetEvent(workEvent_);
  DWORD budget = DWORD(workers_.size()) * stopBudget_;
  for (vlWorkerThread& worker : workers_) worker.stopWithin(budget);
  workers_.clear();
}

void vlJobScheduler::vlWorkerThread::stopWithin(DWORD& budget) {
  if (handle) {
    DWORD start = GetTickCount();
    if (WaitForSingleObject(handle, budget) != WAIT_OBJECT_0) {
      OutputDebugStringA("vlJobScheduler::worker thread did not terminate in timeout period.\n");
      // A thread is never terminated: one killed while holding a lock or
      // drawing into a painter would wreck the process. Its job sees the
      // cancel flag and ends.
      WaitForSingleObject(handle, INFINITE);
    }
    DWORD elapsed = GetTickCount() - start;
    budget = elapsed < budget ? budget - elapsed : 0;
    CloseHandle(handle);
  }
  id = 0;
  handle = nullptr;
}
