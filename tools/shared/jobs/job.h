// A job for the job scheduler: an object with a priority and one operation,
// `run`, which the scheduler calls on one of its workers (or, in inline
// mode, on the caller's thread).
#pragma once

#include <atomic>

namespace vlMT {

// The scheduler's cancel flag as a job sees it: set (true) while the
// scheduler pauses, cancels or stops. A job looks at it often and returns
// kJobInterrupted when it stops early.
using cancelFlag = std::atomic<bool>;

// What `run` answers.
constexpr int kJobInterrupted = -1;  // run it again later
constexpr int kJobFailed = 0;
constexpr int kJobDone = 1;          // as is any other value

class vlJob {
public:
  // -1 interrupted, 0 failed, any other value done.
  virtual int run(const cancelFlag* cancel) = 0;

  // Higher runs first. Set it only while the scheduler does not hold the
  // job.
  int priority() const { return priority_; }
  void setPriority(int priority) { priority_ = priority; }

protected:
  explicit vlJob(int priority = 0) : priority_(priority) {}
  // Jobs belong to their owner and are deleted through their own type.
  ~vlJob() = default;

private:
  int priority_;
};

}  // namespace vlMT
