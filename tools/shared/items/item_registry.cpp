#include "shared/items/item_registry.h"

#include <map>
#include <mutex>
#include <string>

namespace {

struct Registry {
  std::mutex lock;
  std::map<std::string, dbItemFactory, std::less<>> factories;
};

Registry& registry() {
  static Registry instance;
  return instance;
}

dbItemFactory factoryOf(const char* typeName) {
  if (!typeName)
    return nullptr;
  Registry& r = registry();
  std::lock_guard<std::mutex> guard(r.lock);
  auto found = r.factories.find(std::string_view(typeName));
  return found == r.factories.end() ? nullptr : found->second;
}

}  // namespace

bool registerItemClass(const char* typeName, dbItemFactory factory) {
  if (!typeName || !*typeName || !factory)
    return false;
  Registry& r = registry();
  std::lock_guard<std::mutex> guard(r.lock);
  return r.factories.emplace(typeName, factory).second;
}

dbItem* createItem(const char* typeName) {
  dbItemFactory factory = factoryOf(typeName);
  return factory ? factory() : nullptr;
}

bool isItemClassRegistered(const char* typeName) {
  return factoryOf(typeName) != nullptr;
}
