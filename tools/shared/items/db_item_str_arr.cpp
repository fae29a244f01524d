#include "shared/items/db_item_str_arr.h"

#include "shared/items/db_file_buffer.h"
#include "shared/items/item_registry.h"

bool dbItemStrArr::registerClass() {
  return registerItemClass(className, [] () -> dbItem* { return new dbItemStrArr; });
}

int dbItemStrArr::propertyCount() const {
  return textCount();
}

bool dbItemStrArr::getProperty(int index, dbValue& value) const {
  if (index < 0)
    return false;
  value.setString(text(index));
  return true;
}

bool dbItemStrArr::setProperty(int index, const dbValue& value) {
  const char* newText = value.string();
  if (index < 0 || !newText)
    return false;
  padTo(index + 1);
  texts_[std::size_t(index)] = newText;
  return true;
}

bool dbItemStrArr::readProperties(dbFileBuffer& file) {
  std::vector<std::string> texts;
  while (file.remaining()) {
    std::string text;
    if (!file.getText(&text))
      return false;
    texts.push_back(std::move(text));
  }
  texts_ = std::move(texts);
  return true;
}

dbItem* dbItemStrArr::newCopy() const {
  return new dbItemStrArr(texts_);
}

const char* dbItemStrArr::typeName() const {
  return className;
}

std::string dbItemStrArr::text(int index) const {
  if (index < 0 || index >= textCount())
    return std::string();
  return texts_[std::size_t(index)];
}

void dbItemStrArr::padTo(int count) {
  if (count > textCount())
    texts_.resize(std::size_t(count));
}

bool dbItemStrArr::removeText(int index) {
  if (index < 0 || index >= textCount())
    return false;
  texts_.erase(texts_.begin() + index);
  return true;
}

bool dbItemStrArr::allEmpty() const {
  for (const std::string& text : texts_)
    if (!text.empty())
      return false;
  return true;
}
