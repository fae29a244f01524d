// Slides rendered by scheduler jobs: several workers look their slides up in
// one cache and replay them at once; a pause stops the replays within a
// record and the jobs are queued again.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "recording_painter.h"
#include "shared/jobs/job_scheduler.h"
#include "shared/slides/slide_cache.h"
#include "slide_bytes.h"
#include "test_files.h"

using slidetest::Bytes;
using slidetest::SlideBytes;
using namespace std::chrono_literals;

namespace {

// A painter that stops when the job's cancel flag is set, and can be held
// at a given vector until the test lets it go.
class CancellablePainter : public slidetest::RecordingPainter {
public:
  const vlMT::cancelFlag* cancel = nullptr;
  std::atomic<bool> holding{false};
  std::atomic<bool> held{false};

  bool drawVector(const vlAdeskSLD::Point& from, const vlAdeskSLD::Point& to) override {
    RecordingPainter::drawVector(from, to);
    while (holding && !*cancel) {
      held = true;
      std::this_thread::sleep_for(1ms);
    }
    return !*cancel;
  }
  bool setColor(int color) override { return RecordingPainter::setColor(color) && !*cancel; }
  bool end() override { return RecordingPainter::end() && !*cancel; }
};

// Finds its slide once and replays it: -1 when the replay was cancelled.
class RenderJob final : public vlMT::vlJob {
public:
  RenderJob(vlAdeskSLD::Cache* cache, std::string library, std::string name, int priority)
      : vlJob(priority), cache_(cache), library_(std::move(library)), name_(std::move(name)) {}

  int run(const vlMT::cancelFlag* cancel) override {
    if (!slide_) slide_ = cache_->slideFromLibrary(library_.c_str(), name_.c_str());
    if (!slide_) return vlMT::kJobFailed;
    painter.calls.clear();
    painter.cancel = cancel;
    ++replays;
    if (!slide_->draw(painter)) return vlMT::kJobInterrupted;
    completed = true;
    return vlMT::kJobDone;
  }

  CancellablePainter painter;
  std::atomic<int> replays{0};
  std::atomic<bool> completed{false};

private:
  vlAdeskSLD::Cache* cache_;
  std::string library_;
  std::string name_;
  vlAdeskSLD::Slide* slide_ = nullptr;
};

bool eventually(const std::function<bool()>& condition) {
  auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

}  // namespace

TEST(SlideJobsTest, WorkersReplayLibrarySlidesThroughOneCache) {
  std::filesystem::path folder = slidetest::newTempFolder();
  std::vector<std::pair<std::string, Bytes>> slides;
  for (int i = 0; i < 12; ++i)
    slides.push_back({std::string("S").append(std::to_string(i)), SlideBytes().color(i).vector(i, 0, 0, i).commonEndpoint(1, 1).end().bytes});
  slidetest::writeFile(folder / "Menu.slb", slidetest::library(slides));
  std::string library = (folder / "MENU.SLB").string();

  vlAdeskSLD::Cache cache;
  std::vector<std::unique_ptr<RenderJob>> jobs;
  for (int i = 0; i < 24; ++i)  // every slide twice, and one name that is missing
    jobs.push_back(std::make_unique<RenderJob>(&cache, library, std::string("s").append(std::to_string(i % 12)), 24 - i));
  RenderJob missing(&cache, library, "nothing", 0);
  {
    vlJobScheduler scheduler(4);
    for (auto& job : jobs) ASSERT_TRUE(scheduler.addJob(job.get()));
    ASSERT_TRUE(scheduler.addJob(&missing));
    for (auto& job : jobs) ASSERT_TRUE(eventually([&] { return job->completed.load(); }));
    // The missing slide failed and was forgotten.
    EXPECT_TRUE(eventually([&] { return scheduler.addJob(&missing); }));
    scheduler.cancelAll();
  }
  for (int i = 0; i < 24; ++i) {
    int n = i % 12;
    std::string v = "vector " + std::to_string(n) + ",0 0," + std::to_string(n);
    EXPECT_EQ(jobs[i]->painter.calls,
              (std::vector<std::string>{"begin 1000 500 2", "color " + std::to_string(n), v,
                                        "vector " + std::to_string(n) + ",0 " + std::to_string(n + 1) + ",1", "end"}))
        << i;
  }
  EXPECT_FALSE(missing.completed);
  std::filesystem::remove_all(folder);
}

TEST(SlideJobsTest, APauseStopsAReplayAndTheJobRunsAgain) {
  std::filesystem::path folder = slidetest::newTempFolder();
  slidetest::writeFile(folder / "menu.slb",
                       slidetest::library({{"A", SlideBytes().vector(0, 0, 1, 1).vector(2, 2, 3, 3).end().bytes}}));
  vlAdeskSLD::Cache cache;
  RenderJob job(&cache, (folder / "menu.slb").string(), "A", 0);
  job.painter.holding = true;
  vlJobScheduler scheduler(2);
  ASSERT_TRUE(scheduler.addJob(&job));
  ASSERT_TRUE(eventually([&] { return job.painter.held.load(); }));
  // The replay stops at the held vector: end is still called.
  scheduler.pause(false, [](void* data) {
    auto* job = static_cast<RenderJob*>(data);
    EXPECT_EQ(job->painter.calls, (std::vector<std::string>{"begin 1000 500 2", "vector 0,0 1,1", "end"}));
    EXPECT_FALSE(job->completed);
    job->painter.holding = false;
  }, &job);
  ASSERT_TRUE(eventually([&] { return job.completed.load(); }));
  EXPECT_EQ(job.replays, 2);
  EXPECT_EQ(job.painter.calls,
            (std::vector<std::string>{"begin 1000 500 2", "vector 0,0 1,1", "vector 2,2 3,3", "end"}));
  std::filesystem::remove_all(folder);
}
