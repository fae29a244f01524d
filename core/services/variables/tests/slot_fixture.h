// A drawing of the test's own as the working database and a clean editing
// session, for the slots against the stand-in host.
#pragma once

#include <gtest/gtest.h>

#include "gcdb/GcDbDatabase.h"
#include "gcdb/gcads.h"
#include "dispatch/dispatcher/command_values.h"
#include "gced/session.h"
#include "platform/ui.h"
#include "services/layers/layer_map_services.h"
#include "services/variables/slot_host.h"
#include "services/variables/variable_slots.h"
#include "dispatch/wrappers/host_context.h"

class SlotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    captureHostContext();
    db = new GcDbDatabase;
    gcdbHostApplicationServices()->setWorkingDatabase(db);
    vl::editor::session().reset();
    vl::platform::headlessUi().clear();
  }
  void TearDown() override {
    setVariableSlotHost({});
    SetLayerKeyMapping(1);
    setCommandBusy(false);
    releaseLayerMaps();
    vl::editor::session().reset();
    gcdbHostApplicationServices()->setWorkingDatabase(nullptr);
    delete db;
  }
  GcDbDatabase* db = nullptr;
};
