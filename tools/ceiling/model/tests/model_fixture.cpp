#include "model_fixture.h"

#include <cstdio>
#include <cstring>

#include "ceiling/library/library_files.h"
#include "ceiling/model/position_item.h"

namespace ceilingtest {

tableAnswers& answers() {
  static tableAnswers value;
  return value;
}

namespace {

char* getProfilePath(int allUsers, char* buffer, int size) {
  if (allUsers != 0)
    return nullptr;
  std::snprintf(buffer, std::size_t(size), "%s", answers().profile.c_str());
  return buffer;
}

bool getLibraryPath(int kind, char* buffer, int size) {
  auto found = answers().folders.find(kind);
  if (found == answers().folders.end())
    return false;
  std::snprintf(buffer, std::size_t(size), "%s", found->second.c_str());
  return true;
}

int lockLibrary(int kind, int flags) {
  answers().lockCalls.emplace_back(kind, flags);
  if (flags != 1)
    return 1;
  auto found = answers().lockAnswers.find(kind);
  return found == answers().lockAnswers.end() ? 1 : found->second;
}

resbuf_16* getVarRb(const char* name, int type) {
  auto found = answers().variables.find(name);
  if (found == answers().variables.end() || found->second.restype != type)
    return nullptr;
  return &found->second;
}

int drawingUnits() { return answers().drawingUnits; }
double drawingScale() { return answers().drawingScale; }

int execCommand(const char* command) {
  answers().commands.emplace_back(command);
  return answers().commandAnswer;
}

int selectEntities(const void*, int mode, int action, double*) {
  answers().selections.emplace_back(mode, action);
  auto& queue = answers().selectAnswers;
  if (queue.empty())
    return 5100;
  int answer = queue.front();
  queue.erase(queue.begin());
  return answer;
}

bool blockHandle(const char* name, char* handle) {
  auto found = answers().blocks.find(name);
  if (found == answers().blocks.end())
    return false;
  std::strcpy(handle, found->second.c_str());
  return true;
}

const char* caption() { return "VARLEK"; }

}  // namespace

void ModelTest::SetUp() {
  FrameworkTest::SetUp();
  vl::platform::headlessUi().clear();
  registerAllCeilingLibraryClasses();
  ceilingPosItem::registerClass();
  folder_ = vltest::newTempFolder();
  fs::create_directories(folder_ / "DAT");
  answers() = tableAnswers();
  answers().profile = folderText();
  Export2D* table = host_.table();
  table->GetProfilePath = getProfilePath;
  table->GetLibraryPath = getLibraryPath;
  table->LockLibrary = lockLibrary;
  table->GetVarRb = getVarRb;
  table->GetDrawingUnits = drawingUnits;
  table->GetDrawingScale = drawingScale;
  table->ExecCommand = execCommand;
  table->SelectEntities = selectEntities;
  table->GetBlockHandleByName = blockHandle;
  table->GetCaption = caption;
}

void ModelTest::TearDown() {
  vl::platform::headlessUi().clear();
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
  FrameworkTest::TearDown();
}

void ModelTest::allLibrariesHere() {
  for (int kind = 16; kind <= 20; ++kind)
    answers().folders[kind] = folderText();
}

}  // namespace ceilingtest
