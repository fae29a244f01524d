// Item classes for the tests and the fuzz target of the item tree: one of
// every property kind, and a group whose record may be of an older version.
#pragma once

#include <string>
#include <vector>

#include "shared/items/db_item.h"
#include "shared/items/db_item_base.h"

namespace sample {

// Properties: 0 name (text, never empty), 1 count (integer), 2 size (real
// 0 to 100, precision -3), 3 shape (binary), 4 mode (0 off, 1 on, 2 auto).
class part : public dbItem {
 public:
  static constexpr char className[] = "samplePart";

  std::string name = "part";
  int count = 0;
  double size = 1.5;
  std::vector<unsigned char> shape;
  int mode = 0;
  bool frozen = false;  // in use: only the shape may change

  int propertyCount() const override { return 5; }
  bool getProperty(int index, dbValue& value) const override;
  bool setProperty(int index, const dbValue& value) override;
  bool valueCaption(int index, int value, std::string* caption) const override;
  bool canDelete() const override { return !frozen; }
  bool isInUse() const override { return frozen; }
  char** propertyChoices(int index, int* count) const override;
  dbItem* newCopy() const override;
  const char* typeName() const override { return className; }
};

// Properties: 0 version, 1 title; a version-1 record has only the version.
class group : public dbItem {
 public:
  static constexpr char className[] = "sampleGroup";

  int version = 2;
  std::string title;

  int propertyCount() const override { return version >= 2 ? 2 : 1; }
  bool getProperty(int index, dbValue& value) const override;
  bool setProperty(int index, const dbValue& value) override;
  bool readProperties(dbFileBuffer& file) override;
  bool acceptsChild(const dbItem* candidate) const override;
  dbItem* newCopy() const override;
  const char* typeName() const override { return className; }
};

// Registers both classes and dbItemStrArr once per process.
void registerClasses();

}  // namespace sample
