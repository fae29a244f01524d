// A drawing of the test's own, the plug-in's resource texts, and the user's
// answers given as lines of a host script (docs/host-script.md), for tests
// that prompt through the stand-in host.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "gcdb/GcDbDatabase.h"
#include "gcdb/gcads.h"
#include "gced/gced.h"
#include "gced/session.h"
#include "platform/mfc.h"
#include "platform/modules.h"
#include "platform/system.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "script.h"
#include "dispatch/wrappers/host_context.h"

class ScriptedHost : public ::testing::Test {
 protected:
  void SetUp() override {
    captureHostContext();
    folder = std::filesystem::path(::testing::TempDir()) /
             ("scripted_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "VARLEK2D.RES")
        << "STRING 10004 \"Zadejte bod: \"\n"
        << "STRING 10016 \"Neplatný vstup.\\n\"\n"
        << "STRING 32003 \"Umístění: \"\n"
        << "STRING 32004 \"Natočení: \"\n"
        << "STRING 32007 \"VARLEK 2D\"\n"
        << "STRING 32010 \"Základní bod: \"\n"
        << "STRING 32011 \"Vymazat uložené objekty?\"\n";
    resources = LoadLibraryW(path(folder / "VARLEK2D.RES").c_str());
    ASSERT_NE(resources, nullptr);
    previousResources = AfxGetResourceHandle();
    AfxSetResourceHandle(resources);
    db = new GcDbDatabase;
    gcdbHostApplicationServices()->setWorkingDatabase(db);
    vl::editor::session().reset();
    vl::platform::headlessUi().clear();
  }
  void TearDown() override {
    vl::editor::session().setSource(nullptr);
    vl::editor::session().reset();
    gcdbHostApplicationServices()->setWorkingDatabase(nullptr);
    delete db;
    AfxSetResourceHandle(previousResources);
    FreeLibrary(resources);
    std::filesystem::remove_all(folder);
  }

  // The lines answer the prompts that follow, in order.
  void answer(const std::string& lines) {
    script = std::make_unique<vl::hostprog::Script>(vl::hostprog::Script::fromText(lines));
    vl::editor::session().setSource(script.get());
  }
  // The session's entries of one kind, in order.
  std::vector<std::u16string> logged(vl::editor::LogEntry::Kind kind) const {
    std::vector<std::u16string> texts;
    for (const auto& e : vl::editor::session().logEntries())
      if (e.kind == kind) texts.push_back(e.text);
    return texts;
  }
  static std::u16string path(const std::filesystem::path& p) { return vl::text::fromUtf8(p.string()); }

  std::filesystem::path folder;
  HMODULE resources = nullptr;
  HINSTANCE previousResources = nullptr;
  GcDbDatabase* db = nullptr;
  std::unique_ptr<vl::hostprog::Script> script;
};
