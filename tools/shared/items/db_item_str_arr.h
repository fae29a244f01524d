// An item holding an array of texts, one text property per index: the
// property count is the number of texts, and property i beyond the count
// reads as an empty text. In a tree file the record is the texts one after
// the other. Setting a text beyond the count first pads the
// array with empty texts.
#pragma once

#include <string>
#include <vector>

#include "shared/items/db_item.h"

class dbItemStrArr : public dbItem {
 public:
  static constexpr char className[] = "dbItemStrArr";

  dbItemStrArr() = default;
  explicit dbItemStrArr(std::vector<std::string> texts) : texts_(std::move(texts)) {}

  // Registers the class for tree files; false when its name is taken.
  static bool registerClass();

  int propertyCount() const override;
  bool getProperty(int index, dbValue& value) const override;
  bool setProperty(int index, const dbValue& value) override;
  // Its count is not known before the record is read: every text up to the
  // record's end.
  bool readProperties(dbFileBuffer& file) override;
  dbItem* newCopy() const override;
  const char* typeName() const override;

  const std::vector<std::string>& texts() const { return texts_; }
  int textCount() const { return static_cast<int>(texts_.size()); }
  // Text i, empty beyond the count.
  std::string text(int index) const;
  void appendText(std::string text) { texts_.push_back(std::move(text)); }
  // Pads with empty texts up to count texts (never shortens).
  void padTo(int count);
  // Removes text i (the later ones move forward); false when there is none.
  bool removeText(int index);
  bool allEmpty() const;

 private:
  std::vector<std::string> texts_;
};
