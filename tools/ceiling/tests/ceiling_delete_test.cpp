// ceilingDelete through vltools.vmx over a stand-in table of a host of
// another kind than 3: the ceiling layers go through SetLayerStates, and
// what the builder gets is recorded.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/modules.h"
#include "resbuf/resbuf16.h"
#include "table/export_cast.h"
#include "testsupport/stand_in_host.h"

namespace {

namespace fs = std::filesystem;

using CommandProc = int (*)(int, char**);

std::vector<std::string> g_calls;
std::vector<int> g_selectAnswers;
std::size_t g_next = 0;
std::vector<resbuf_16*> g_buffer;

int layerStates(const char** names, int count, unsigned flags) {
  std::string call = "layers";
  for (int i = 0; i < count; ++i)
    call += std::string(" ") + names[i];
  char hex[16];
  std::snprintf(hex, sizeof hex, " %04X", flags);
  g_calls.push_back(call + hex);
  return 1;
}
int selectEntities(const void*, int mode, int action, double*) {
  g_calls.push_back("select " + std::to_string(mode) + " " + std::to_string(action));
  int answer = g_selectAnswers.empty() ? 5100 : g_selectAnswers.front();
  if (!g_selectAnswers.empty())
    g_selectAnswers.erase(g_selectAnswers.begin());
  return answer;
}
resbuf_16* entnext(int first) {
  if (first)
    g_next = 0;
  return g_next < g_buffer.size() ? g_buffer[g_next++] : nullptr;
}
int entmake(const resbuf_16* list, int) {
  const resbuf_16* type = list;
  while (type && type->restype != 0)
    type = type->rbnext;
  g_calls.push_back(std::string("make ") + (type ? type->resval.rstring : "?"));
  return 5100;
}
void header() { g_calls.push_back("header"); }
void eof(int mode) { g_calls.push_back("eof " + std::to_string(mode)); }
int hostKind() { return 1; }

// An entity list: group 0 (when given) and 1001 application names.
struct entityList {
  std::vector<resbuf_16> nodes;
  std::vector<std::string> texts;
  entityList(const char* type, std::vector<std::string> apps) : texts(std::move(apps)) {
    if (type)
      texts.insert(texts.begin(), type);
    nodes.resize(texts.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      nodes[i].restype = short(type && i == 0 ? 0 : 1001);
      nodes[i].resval.rstring = texts[i].data();
      nodes[i].rbnext = i + 1 < nodes.size() ? &nodes[i + 1] : nullptr;
    }
  }
};

class CeilingDelete : public ::testing::Test {
 protected:
  void SetUp() override {
    g_calls.clear();
    g_selectAnswers.clear();
    g_buffer.clear();
    module_ = LoadLibraryW(vltest::widePath(fs::path(VL_RUN_DIR) / "vltools.vmx").c_str());
    ASSERT_NE(module_, nullptr);
    command_ = vl::exportAs<CommandProc>(GetProcAddress(module_, "ceilingDelete"));
    ASSERT_NE(command_, nullptr);
    Export2D* t = host_.table();
    t->SetLayerStates = layerStates;
    t->SelectEntities = selectEntities;
    t->alt_entnext = entnext;
    t->alt_entmake_bin = entmake;
    t->DXF_HEADER_BIN = header;
    t->DXF_EOF_BIN = eof;
    t->getHostKind = hostKind;
  }
  void TearDown() override {
    if (module_)
      FreeLibrary(module_);
  }

  vltest::standInHost host_;
  HMODULE module_ = nullptr;
  CommandProc command_ = nullptr;
};

const char kShown[] =
    "layers STROP_NOSNIKY_PREFA STROP_NOSNIKY_PREFA_OSA STROP_NOSNIKY_OCEL "
    "STROP_NOSNIKY_OCEL_OSA 2001";
const char kHidden[] = "layers STROP_NOSNIKY_PREFA STROP_NOSNIKY_OCEL 2003";

TEST_F(CeilingDelete, LayersOfAnotherHostAndWhatIsMadeAgain) {
  entityList ceiling("INSERT", {"OTHER", "vl_Ceiling"}), attrib("ATTRIB", {}),
      seqend("seqend", {}), bare(nullptr, {"X"}), kept("INSERT", {"OTHER"}), keptAttrib("ATTRIB", {}),
      line("LINE", {"VL_CEILING"}), vertexAfterLine("VERTEX", {});
  g_buffer = {ceiling.nodes.data(), attrib.nodes.data(), seqend.nodes.data(), bare.nodes.data(),
              kept.nodes.data(),    keptAttrib.nodes.data(), line.nodes.data(),
              vertexAfterLine.nodes.data()};
  EXPECT_EQ(command_(0, nullptr), 0);
  EXPECT_EQ(g_calls, (std::vector<std::string>{kShown, "select 2 0", "select 0 4", kHidden,
                                               "header", "make INSERT", "make ATTRIB", "eof 1"}));

  // A cancelled selection: the layers go back, nothing is built.
  for (int failing : {0, 1}) {
    g_calls.clear();
    g_selectAnswers = failing == 0 ? std::vector<int>{-5002} : std::vector<int>{5100, -5001};
    EXPECT_EQ(command_(0, nullptr), -1);
    std::vector<std::string> expected = {kShown, "select 2 0"};
    if (failing == 1)
      expected.push_back("select 0 4");
    expected.push_back(kHidden);
    EXPECT_EQ(g_calls, expected);
  }
}

}  // namespace
