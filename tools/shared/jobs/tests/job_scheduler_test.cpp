// The job scheduler: order of starting, requeueing, known jobs, pause,
// cancel and stop, driven by jobs that wait at a gate the test opens.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/system.h"
#include "platform/threads.h"
#include "shared/jobs/job_scheduler.h"

using namespace std::chrono_literals;

namespace {

// The order in which jobs started, shared by the jobs of one test.
class StartLog {
public:
  void add(const std::string& name) {
    std::lock_guard lock(mutex_);
    names_.push_back(name);
  }
  std::vector<std::string> names() {
    std::lock_guard lock(mutex_);
    return names_;
  }

private:
  std::mutex mutex_;
  std::vector<std::string> names_;
};

// Jobs running at this moment, and the most ever running at once.
std::atomic<int> g_running{0};

// Waits for a condition to hold, for at most 10 seconds.
template <class Condition>
bool eventually(Condition condition) {
  auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

class TestJob final : public vlMT::vlJob {
public:
  // Answers `results` run by run (the last one from then on). A gated job
  // waits at its gate until it is opened, or until the cancel flag is set
  // when it honours it (it then answers -1).
  TestJob(std::string name, StartLog* log, std::vector<int> results = {1}, int priority = 0,
          bool gated = false)
      : vlJob(priority), name_(std::move(name)), log_(log), results_(std::move(results)), gated_(gated) {}
  ~TestJob() = default;

  int run(const vlMT::cancelFlag* cancel) override {
    ++g_running;
    if (log_) log_->add(name_);
    threadId = std::this_thread::get_id();
    int run = runs_++;
    int result = results_[std::size_t(run) < results_.size() ? run : results_.size() - 1];
    if (gated_) {
      std::unique_lock lock(mutex_);
      while (!open_) {
        if (honoursCancel && *cancel) {
          result = vlMT::kJobInterrupted;
          if (lateBy.count()) std::this_thread::sleep_for(lateBy);
          break;
        }
        gate_.wait_for(lock, 1ms);
      }
    }
    --g_running;
    ++ended_;
    return result;
  }

  void open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    gate_.notify_all();
  }
  bool started(int times = 1) { return eventually([&] { return runs_ >= times; }); }
  bool ended(int times = 1) { return eventually([&] { return ended_ >= times; }); }
  bool hasEnded() const { return ended_ > 0; }
  int runs() const { return runs_; }

  bool honoursCancel = true;
  std::chrono::milliseconds lateBy{0};  // how long it goes on after noticing the cancel flag
  std::thread::id threadId;

private:
  std::string name_;
  StartLog* log_;
  std::vector<int> results_;
  bool gated_;
  std::mutex mutex_;
  std::condition_variable gate_;
  bool open_ = false;
  std::atomic<int> runs_{0};
  std::atomic<int> ended_{0};
};

// The debug trace while a test runs.
class TraceCapture {
public:
  TraceCapture() {
    vl::platform::setTraceSink([this](std::u16string_view text) {
      std::lock_guard lock(mutex_);
      text_.append(text.begin(), text.end());
    });
  }
  ~TraceCapture() { vl::platform::setTraceSink({}); }
  std::string text() {
    std::lock_guard lock(mutex_);
    return text_;
  }

private:
  std::mutex mutex_;
  std::string text_;
};

const char kOverrun[] = "vlJobScheduler::worker thread did not terminate in timeout period.\n";
const char kInlineFailure[] = "vlJobScheduler::job failed, unable to auto restart in non-threaded mode.\n";

}  // namespace

TEST(JobSchedulerTest, HighestPriorityFirstEarliestAmongEquals) {
  StartLog log;
  TestJob blocker("blocker", &log, {1}, 100, true);
  TestJob a("a", &log), b("b", &log), c("c", &log), high("high", &log, {1}, 5);
  vlJobScheduler scheduler(1);
  ASSERT_TRUE(scheduler.isThreaded());
  ASSERT_TRUE(scheduler.addJob(&blocker));
  ASSERT_TRUE(blocker.started());
  for (TestJob* job : {&a, &b, &c, &high}) ASSERT_TRUE(scheduler.addJob(job));
  blocker.open();
  ASSERT_TRUE(c.ended());
  EXPECT_EQ(log.names(), (std::vector<std::string>{"blocker", "high", "a", "b", "c"}));
}

TEST(JobSchedulerTest, AnInterruptedJobGoesBehindJobsAddedWhileItRan) {
  StartLog log;
  TestJob interrupted("x", &log, {vlMT::kJobInterrupted, 1}, 0, true);
  TestJob y("y", &log), z("z", &log);
  vlJobScheduler scheduler(1);
  ASSERT_TRUE(scheduler.addJob(&interrupted));
  ASSERT_TRUE(interrupted.started());
  ASSERT_TRUE(scheduler.addJob(&y));
  ASSERT_TRUE(scheduler.addJob(&z));
  interrupted.open();
  ASSERT_TRUE(interrupted.ended(2));
  EXPECT_EQ(log.names(), (std::vector<std::string>{"x", "y", "z", "x"}));
}

TEST(JobSchedulerTest, KnownJobsAreRefusedUntilCancelAll) {
  TestJob running("running", nullptr, {1}, 0, true);
  TestJob waiting("waiting", nullptr);
  vlJobScheduler scheduler(1);
  ASSERT_TRUE(scheduler.addJob(&running));
  ASSERT_TRUE(running.started());
  EXPECT_FALSE(scheduler.addJob(&running));  // running
  ASSERT_TRUE(scheduler.addJob(&waiting));
  EXPECT_FALSE(scheduler.addJob(&waiting));  // pending
  EXPECT_FALSE(scheduler.addJob(nullptr));
  running.open();
  ASSERT_TRUE(waiting.ended());
  EXPECT_FALSE(scheduler.addJob(&running));  // finished
  EXPECT_FALSE(scheduler.addJob(&waiting));
  scheduler.cancelAll();
  EXPECT_TRUE(scheduler.addJob(&waiting));
  ASSERT_TRUE(waiting.ended(2));
  EXPECT_EQ(running.runs(), 1);
}

TEST(JobSchedulerTest, AFailedJobIsForgottenAndCanBeAddedAgain) {
  TestJob failing("failing", nullptr, {vlMT::kJobFailed, 1});
  vlJobScheduler scheduler(2);
  ASSERT_TRUE(scheduler.addJob(&failing));
  ASSERT_TRUE(failing.ended());
  // Refused only while the worker still holds it.
  EXPECT_TRUE(eventually([&] { return scheduler.addJob(&failing); }));
  ASSERT_TRUE(failing.ended(2));
  EXPECT_EQ(failing.runs(), 2);
  EXPECT_FALSE(scheduler.addJob(&failing));  // done this time: finished
}

TEST(JobSchedulerTest, PauseWithDiscardLeavesNothingRunningOrPending) {
  TestJob first("first", nullptr, {1}, 0, true), second("second", nullptr, {1}, 0, true);
  TestJob third("third", nullptr), fourth("fourth", nullptr);
  vlJobScheduler scheduler(2);
  ASSERT_TRUE(scheduler.addJob(&first));
  ASSERT_TRUE(scheduler.addJob(&second));
  ASSERT_TRUE(first.started() && second.started());
  ASSERT_TRUE(scheduler.addJob(&third));
  ASSERT_TRUE(scheduler.addJob(&fourth));

  struct Seen {
    int running = -1;
  } seen;
  scheduler.pause(true, [](void* data) { static_cast<Seen*>(data)->running = g_running; }, &seen);
  EXPECT_EQ(seen.running, 0);
  EXPECT_EQ(g_running, 0);
  EXPECT_EQ(third.runs(), 0);
  EXPECT_EQ(fourth.runs(), 0);
  // None of them is known any more: each is taken again.
  for (TestJob* job : {&first, &second, &third, &fourth}) {
    job->open();
    EXPECT_TRUE(scheduler.addJob(job));
  }
  EXPECT_TRUE(third.ended() && fourth.ended());
  EXPECT_TRUE(first.ended(2) && second.ended(2));
}

TEST(JobSchedulerTest, PauseWithoutDiscardResumesThePendingJobs) {
  TestJob first("first", nullptr, {1}, 0, true), second("second", nullptr, {1}, 0, true);
  TestJob third("third", nullptr);
  vlJobScheduler scheduler(2);
  ASSERT_TRUE(scheduler.addJob(&first));
  ASSERT_TRUE(scheduler.addJob(&second));
  ASSERT_TRUE(first.started() && second.started());
  ASSERT_TRUE(scheduler.addJob(&third));

  struct Gates {
    TestJob* jobs[2];
    int running = -1;
  } gates{{&first, &second}};
  scheduler.pause(
      false,
      [](void* data) {
        auto* gates = static_cast<Gates*>(data);
        gates->running = g_running;
        for (TestJob* job : gates->jobs) job->open();
      },
      &gates);
  EXPECT_EQ(gates.running, 0);
  // The interrupted jobs were kept and run again, the waiting one too.
  EXPECT_TRUE(first.ended(2) && second.ended(2) && third.ended());
  EXPECT_FALSE(scheduler.addJob(&first));  // finished now
}

TEST(JobSchedulerTest, StopWaitsForAJobThatNoticesTheCancelFlagLate) {
  TraceCapture trace;
  TestJob late("late", nullptr, {1}, 0, true);
  late.lateBy = 800ms;  // past the budget of 500 ms for one worker
  auto scheduler = std::make_unique<vlJobScheduler>(1);
  ASSERT_TRUE(scheduler->addJob(&late));
  ASSERT_TRUE(late.started());
  auto before = std::chrono::steady_clock::now();
  scheduler->stop();
  EXPECT_GE(std::chrono::steady_clock::now() - before, 800ms);
  EXPECT_TRUE(late.hasEnded());  // already, when stop returned
  EXPECT_EQ(trace.text(), kOverrun);
  EXPECT_EQ(scheduler->workerCount(), 0u);
  scheduler->stop();  // again: nothing left to stop
  scheduler.reset();
  EXPECT_EQ(trace.text(), kOverrun);
}

TEST(JobSchedulerTest, StopWithinTheBudgetIsQuiet) {
  TraceCapture trace;
  TestJob prompt("prompt", nullptr, {1}, 0, true);
  {
    vlJobScheduler scheduler(3);
    EXPECT_EQ(scheduler.workerCount(), 3u);
    ASSERT_TRUE(scheduler.addJob(&prompt));
    ASSERT_TRUE(prompt.started());
  }  // the destructor stops: the job notices the flag at once
  EXPECT_TRUE(prompt.hasEnded());
  EXPECT_EQ(trace.text(), "");
}

TEST(JobSchedulerTest, InlineModeRunsEachJobBeforeAddJobReturns) {
  TraceCapture trace;
  TestJob done("done", nullptr), failed("failed", nullptr, {vlMT::kJobFailed});
  vlJobScheduler scheduler(0);
  EXPECT_FALSE(scheduler.isThreaded());
  EXPECT_EQ(scheduler.workerCount(), 0u);
  ASSERT_TRUE(scheduler.addJob(&done));
  EXPECT_EQ(done.runs(), 1);
  EXPECT_EQ(done.threadId, std::this_thread::get_id());
  ASSERT_TRUE(scheduler.addJob(&failed));
  EXPECT_EQ(failed.runs(), 1);
  EXPECT_EQ(trace.text(), kInlineFailure);
  // Both stay known until cancelAll, which lets them run again.
  EXPECT_FALSE(scheduler.addJob(&done));
  EXPECT_FALSE(scheduler.addJob(&failed));
  bool called = false;
  scheduler.pause(true, [](void* data) { *static_cast<bool*>(data) = true; }, &called);
  EXPECT_TRUE(called);
  EXPECT_FALSE(scheduler.addJob(&done));
  scheduler.cancelAll();
  EXPECT_TRUE(scheduler.addJob(&done));
  EXPECT_EQ(done.runs(), 2);
  scheduler.stop();  // nothing to stop
}

TEST(JobSchedulerTest, OneWorkerPerProcessorByDefault) {
  SYSTEM_INFO info{};
  GetSystemInfo(&info);
  // Many jobs over all workers, each run exactly once.
  std::vector<std::unique_ptr<TestJob>> jobs;
  vlJobScheduler scheduler;
  EXPECT_EQ(scheduler.workerCount(), std::size_t(info.dwNumberOfProcessors));
  for (int i = 0; i < 200; ++i) {
    jobs.push_back(std::make_unique<TestJob>("j", nullptr, std::vector<int>{1}, i % 7));
    ASSERT_TRUE(scheduler.addJob(jobs.back().get()));
  }
  for (auto& job : jobs) ASSERT_TRUE(job->ended());
  scheduler.cancelAll();
  for (auto& job : jobs) EXPECT_EQ(job->runs(), 1);
}
