// Heap exhaustion: every chain function that cannot allocate gives null,
// releases what it made and leaves what it was given as it was. The binary
// is linked with malloc and calloc wrapped, so that the n-th allocation of
// the code under test can be made to fail; the sanitizer build catches any
// leak or double release on the failure paths.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "chain_checks.h"
#include "resbuf/chain.h"
#include "resbuf/host_chain.h"
#include "resbuf/id_text.h"
#include "text/text_conversion.h"

extern "C" void* __real_malloc(std::size_t size);
extern "C" void* __real_calloc(std::size_t count, std::size_t size);

namespace {

int failAt = 0;  // 0: nothing fails
int allocations = 0;

bool failsNow() { return failAt && ++allocations == failAt; }

}  // namespace

extern "C" __attribute__((visibility("default"))) void* __wrap_malloc(std::size_t size) {
  return failsNow() ? nullptr : __real_malloc(size);
}
extern "C" __attribute__((visibility("default"))) void* __wrap_calloc(std::size_t count, std::size_t size) {
  return failsNow() ? nullptr : __real_calloc(count, size);
}

namespace {

double p0[3] = {1, 2, 3};

// Strings, a handle, object-id groups as names, a chunk and plain values.
resbuf_16* sample() {
  resbuf_16* rb = buildResbufA(0, 0, "LINE", 5, "2B", 8, "vrstva", 10, p0, 62, 4, -3, 1001,
                               "APP", 1000, "x", -9);
  resbuf_16* id = newResbufA();
  id->restype = 330;
  id->resval.rlname[0] = 0x55;
  id->resval.rlname[1] = 2;
  lastResbuf(&rb)->rbnext = id;
  resbuf_16* chunk = newResbufA();
  chunk->restype = 1004;
  chunk->resval.rbinary.clen = 2;
  chunk->resval.rbinary.buf = static_cast<char*>(dupBytes("ab", 2));
  lastResbuf(&rb)->rbnext = chunk;
  return rb;
}

// Runs `attempt` with the 1st, 2nd, ... allocation failing until it
// succeeds; each failed attempt must give null and pass `check`.
void failEachAllocation(const std::function<void*()>& attempt,
                        const std::function<void()>& check) {
  for (int k = 1; k < 200; ++k) {
    SCOPED_TRACE(k);
    allocations = 0;
    failAt = k;
    void* result = attempt();
    bool failed = allocations >= k;
    failAt = 0;
    if (!failed) return;  // every allocation was made: done
    EXPECT_EQ(result, nullptr);
    check();
  }
  FAIL() << "did not finish";
}

// What a failed build made is released: the sanitizer build's leak check
// tells; here the splice comes back whole.
TEST(HeapExhaustion, BuildGivesSplicesBackAndReleasesWhatItMadeUnderTheLeakCheck) {
  failEachAllocation(
      [] {
        resbuf_16* spliced = nullptr;
        {
          int saved = failAt;
          failAt = 0;
          spliced = buildResbufA(0, 8, "a", 62, 1, -9);
          failAt = saved;
        }
        resbuf_16* rb = buildResbufA(1, RTDXF0, "LINE", -8, spliced, 10, p0, 1000, "y", 0);
        if (rb) {
          EXPECT_EQ(codesOf(rb), (std::vector<int>{0, 8, 62, 10, 1000}));
          freeResbufA(rb, false);
        } else {
          EXPECT_EQ(codesOf(spliced), (std::vector<int>{8, 62}));
          freeResbufA(spliced, false);
        }
        return static_cast<void*>(rb);
      },
      [] {});
}

TEST(HeapExhaustion, CopiesGiveNullAndLeaveTheSourceAlone) {
  resbuf_16* source = sample();
  gds_resbuf* wideSource = rbNarrowToHost(source);
  resbuf_16* expected = sample();
  struct {
    const char* what;
    std::function<void*()> attempt;
  } cases[] = {
      {"copyResbufA", [&] { return static_cast<void*>(copyResbufA(source, true, false)); }},
      {"rbNarrowToHost", [&] { return static_cast<void*>(rbNarrowToHost(source)); }},
      {"rbHostToNarrow", [&] { return static_cast<void*>(rbHostToNarrow(wideSource)); }},
      {"rbDupHost", [&] { return static_cast<void*>(rbDupHost(wideSource)); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    failEachAllocation(
        [&] {
          void* made = c.attempt();
          if (made) freeResbufA(static_cast<resbuf_16*>(made), true);
          return made;
        },
        [&] { expectSameValues(expected, source, true); });
  }
  freeResbufA(expected, true);
  freeResbufA(wideSource, true);
  freeResbufA(source, true);
}

TEST(HeapExhaustion, InPlaceConversionsLeaveTheChainAsItWas) {
  resbuf_16* expected = sample();
  resbuf_16* chain = sample();
  failEachAllocation([&] { return static_cast<void*>(widenChainStrings(chain, true)); },
                     [&] { expectSameValues(expected, chain, true); });
  // Now wide: back to narrow the same way.
  failEachAllocation([&] { return static_cast<void*>(rbNarrowStrings(asHostChain(chain))); },
                     [&] {
                       gds_resbuf* wide = asHostChain(chain);
                       EXPECT_EQ(std::u16string(wide->rbnext->resval.rstring), u"2B");
                     });
  expectSameValues(expected, chain, true);

  failEachAllocation(
      [&] { return convertIdGroups(chain, IdGroupsTo::Text) ? static_cast<void*>(chain) : nullptr; },
      [&] { expectSameValues(expected, chain, true); });
  ASSERT_TRUE(convertIdGroups(chain, IdGroupsTo::Names));
  expectSameValues(expected, chain, true);
  freeResbufA(chain, true);
  freeResbufA(expected, true);
}

// Only the sanitizer build's leak check tells whether the host chain went.
TEST(HeapExhaustion, FromHostReleasesTheHostChainEitherWayUnderTheLeakCheck) {
  resbuf_16* source = sample();
  failEachAllocation(
      [&] {
        int saved = failAt;
        failAt = 0;
        gds_resbuf* host = rbNarrowToHost(source);
        failAt = saved;
        allocations = 0;
        resbuf_16* narrow = rbFromHost(host);
        if (narrow) freeResbufA(narrow, true);
        return static_cast<void*>(narrow);
      },
      [] {});
  freeResbufA(source, true);
}

}  // namespace
