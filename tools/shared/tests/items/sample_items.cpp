#include "sample_items.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "shared/base/dup_string.h"
#include "shared/items/db_item_str_arr.h"
#include "shared/items/item_registry.h"

namespace sample {

bool part::getProperty(int index, dbValue& value) const {
  switch (index) {
    case 0:
      value.setString(name);
      return true;
    case 1:
      value.setInt(count);
      return true;
    case 2:
      value.setReal(size, dbValue::typeRealRange);
      value.setRealRange(0, 100);
      value.setPrecision(-3);
      return true;
    case 3:
      value.setBinary(shape.data(), shape.size());
      return true;
    case 4:
      value.setInt(mode, dbValue::typeIntRange);
      value.setIntRange(0, 2);
      return true;
  }
  return false;
}

bool part::setProperty(int index, const dbValue& value) {
  if (frozen && index != 3)
    return false;
  switch (index) {
    case 0: {
      std::string text;
      if (!value.getString(&text) || text.empty())
        return false;
      name = text;
      return true;
    }
    case 1:
      return value.getInt(&count);
    case 2: {
      double real;
      if (!value.getReal(&real) || !(real >= 0 && real <= 100))
        return false;
      size = real;
      return true;
    }
    case 3: {
      const void* data;
      std::size_t length;
      if (!value.getBinary(&data, &length))
        return false;
      auto* first = static_cast<const unsigned char*>(data);
      shape.assign(first, first + length);
      return true;
    }
    case 4: {
      int number;
      if (!value.getInt(&number) || number < 0 || number > 2)
        return false;
      mode = number;
      return true;
    }
  }
  return false;
}

bool part::valueCaption(int index, int value, std::string* caption) const {
  static const char* const captions[] = {"off", "on", "auto"};
  if (index != 4 || value < 0 || value > 2)
    return false;
  *caption = captions[value];
  return true;
}

char** part::propertyChoices(int index, int* count) const {
  *count = 0;
  if (index != 0)
    return nullptr;
  auto** array = static_cast<char**>(std::malloc(2 * sizeof(char*)));
  array[0] = dupString("beam");
  array[1] = dupString("slab");
  *count = 2;
  return array;
}

dbItem* part::newCopy() const {
  auto* copy = new part;
  copy->name = name;
  copy->count = count;
  copy->size = size;
  copy->shape = shape;
  copy->mode = mode;
  return copy;
}

bool group::getProperty(int index, dbValue& value) const {
  if (index == 0) {
    value.setInt(version);
    return true;
  }
  if (index == 1) {
    value.setString(title);
    return true;
  }
  return false;
}

bool group::setProperty(int index, const dbValue& value) {
  if (index == 0)
    return value.getInt(&version);
  if (index == 1)
    return value.getString(&title);
  return false;
}

bool group::readProperties(dbFileBuffer& file) {
  // The version read first decides how many values follow.
  bool read = dbItem::readProperties(file);
  version = 2;
  return read;
}

bool group::acceptsChild(const dbItem* candidate) const {
  return std::strcmp(candidate->typeName(), part::className) == 0;
}

dbItem* group::newCopy() const {
  auto* copy = new group;
  copy->version = version;
  copy->title = title;
  return copy;
}

void registerClasses() {
  static std::once_flag once;
  std::call_once(once, [] {
    registerItemClass(part::className, []() -> dbItem* { return new part; });
    registerItemClass(group::className, []() -> dbItem* { return new group; });
    dbItemStrArr::registerClass();
  });
}

}  // namespace sample
