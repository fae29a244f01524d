// A test's own drawing as the working database, and helpers for entity lists.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gcdb/GcDbDatabase.h"
#include "gcdb/gcads.h"
#include "gcdb/gds.h"

class DrawingTest : public ::testing::Test {
protected:
  void SetUp() override {
    db = new GcDbDatabase;
    gcdbHostApplicationServices()->setWorkingDatabase(db);
  }
  void TearDown() override {
    gcdbHostApplicationServices()->setWorkingDatabase(nullptr);
    delete db;
  }
  GcDbDatabase* db = nullptr;
};

// The records of a chain from its first record with the given code on.
inline const gds_resbuf* findCode(const gds_resbuf* rb, int code) {
  for (; rb; rb = rb->rbnext)
    if (rb->restype == code) return rb;
  return nullptr;
}

inline std::u16string textOf(const gds_resbuf* rb, int code) {
  const gds_resbuf* r = findCode(rb, code);
  return r && r->resval.rstring ? std::u16string(r->resval.rstring) : std::u16string();
}

inline std::vector<int> codesOf(const gds_resbuf* rb) {
  std::vector<int> out;
  for (; rb; rb = rb->rbnext) out.push_back(rb->restype);
  return out;
}

// Makes the list, releases it and returns the code.
inline int make(gds_resbuf* list) {
  int rc = gcdbEntMake(list);
  gcutRelRb(list);
  return rc;
}
