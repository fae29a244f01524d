// The fixture of the route data tests: the assembled resource module of
// vltools (the route's strings), a user data root in a temporary folder
// whose DAT folder the test fills, and a stand-in of the function table
// with a drawing (units, scale, system variables, the current layer), a
// process environment, a builder that records what it is given and a
// block walk over definitions the test adds.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chain_text.h"
#include "platform/text.h"
#include "resbuf/chain.h"
#include "shared/rb/rb_chain.h"
#include "table/result_codes.h"
#include "testsupport/framework_fixture.h"
#include "testsupport/python_script.h"
#include "testsupport/stand_in_host.h"

namespace routefixture {

struct chainFree {
  void operator()(resbuf_16* chain) const { rbFree(chain); }
};
using ownedChain = std::unique_ptr<resbuf_16, chainFree>;

struct drawingState {
  std::string root;  // the data root as the table gives it (code page 1250)
  int units = 1000;
  double scale = 100.0;
  std::map<std::string, double> reals;  // system variables read as reals
  std::optional<std::string> currentLayer = "0";
  std::map<std::string, std::string> environment;
  std::vector<std::string> written;  // "name=value" for every WriteEnvString
  std::vector<std::string> queued;   // every chain given to alt_entmake_bin
  std::vector<resbuf_16*> blocks;    // the block walk's lists (owned)
  std::size_t walkAt = 0;
  resbuf_16 variable{};
};

inline drawingState* g_drawing = nullptr;

inline void installDrawing(Export2D* t) {
  t->GetProfilePath = [](int allUsers, char* buffer, int size) {
    std::snprintf(buffer, std::size_t(size), "%s", allUsers ? "" : g_drawing->root.c_str());
    return buffer;
  };
  t->GetDrawingUnits = [] { return g_drawing->units; };
  t->GetDrawingScale = [] { return g_drawing->scale; };
  t->GetVarRb = [](const char* name, int type) -> resbuf_16* {
    auto found = g_drawing->reals.find(name);
    if (found == g_drawing->reals.end() || type != RTREAL)
      return nullptr;
    g_drawing->variable.restype = RTREAL;
    g_drawing->variable.resval.rreal = found->second;
    return &g_drawing->variable;
  };
  t->GetVarString = [](const char* name) -> const char* {
    if (std::string(name) != "CLAYER" || !g_drawing->currentLayer)
      return nullptr;
    return g_drawing->currentLayer->c_str();
  };
  t->GetEnvString = [](const char* name) {
    char* buffer = new char[4096];
    auto found = g_drawing->environment.find(name);
    std::snprintf(buffer, 4096, "%s",
                  found == g_drawing->environment.end() ? "" : found->second.c_str());
    return buffer;
  };
  t->WriteEnvString = [](const char* name, const char* value) {
    g_drawing->environment[name] = value;
    g_drawing->written.push_back(std::string(name) + "=" + value);
    return int(RTNORM);
  };
  t->alt_entmake_bin = [](const resbuf_16* entity, int) {
    if (!entity)
      return int(RTREJ);
    g_drawing->queued.push_back(chaintext::show(entity));
    return int(RTNORM);
  };
  t->alt_blknext = [](int first) -> resbuf_16* {
    if (first)
      g_drawing->walkAt = 0;
    if (g_drawing->walkAt >= g_drawing->blocks.size())
      return nullptr;
    return g_drawing->blocks[g_drawing->walkAt++];
  };
}

class RouteTest : public vl::testing::FrameworkTest {
 protected:
  RouteTest() : FrameworkTest(std::filesystem::path(VL_RUN_DIR) / "vltools.vlr") {}

  void SetUp() override {
    FrameworkTest::SetUp();
    folder = vltest::newTempFolder();
    std::filesystem::create_directories(folder / "DAT");
    drawing = drawingState();
    // The data root as the host gives it may end in separators.
    drawing.root = vl::text::utf8ToCp1250(folder.string()) + "\\/";
    g_drawing = &drawing;
    installDrawing(host.table());
  }
  void TearDown() override {
    for (resbuf_16* list : drawing.blocks)
      rbFree(list);
    g_drawing = nullptr;
    FrameworkTest::TearDown();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  // A file under the data root's DAT folder.
  void writeDat(const std::string& name, const std::string& text) const {
    std::ofstream(folder / "DAT" / name, std::ios::binary) << text;
  }
  // A block definition for the block walk: the BLOCK, its entities, ENDBLK.
  void addBlock(const std::string& name, const std::vector<std::string>& entities) {
    drawing.blocks.push_back(chaintext::make("0 BLOCK | 2 " + name + " | 10 0,0,0 | 70 0"));
    for (const std::string& entity : entities)
      drawing.blocks.push_back(chaintext::make(entity));
    drawing.blocks.push_back(chaintext::make("0 ENDBLK"));
  }
  std::string python(const std::string& script) const {
    return vl::testing::runPythonScript(folder.string(), script, {(folder / "DAT").string()});
  }
  const Export2D* table() const { return host.table(); }

  vltest::standInHost host;
  std::filesystem::path folder;
  drawingState drawing;
};

}  // namespace routefixture
