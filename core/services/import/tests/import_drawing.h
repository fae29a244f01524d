// A drawing of the test's own as the working database: entities made in
// it, selected into the selection buffer and erased as a tool command
// does, made again through the binary builder and the import engine, and
// the saved drawing read back with python3-ezdxf.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gcdb/GcDbDatabase.h"
#include "resbuf/resbuf16.h"

class ImportDrawing : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Makes a list (object-id groups as entity-name text) with the host's
  // make; the list is released.
  GcDbObjectId draw(resbuf_16* list);
  // The entities read into a new selection buffer (as the selecting
  // operation does) and erased.
  void selectAndErase(const std::vector<GcDbObjectId>& ids);
  // Queues every buffered list into the binary builder and finishes it.
  void remakeBuffer();
  // The drawing saved into the test's folder; the output of the Python
  // script run with ezdxf over it (the file's path is sys.argv[1]).
  std::string ezdxf(const std::string& fileName, const std::string& script);

  GcDbDatabase* db = nullptr;
  std::string folder;
};

bool haveEzdxf();
// The hexadecimal handle of an object.
std::string handleOf(GcDbObjectId id);
