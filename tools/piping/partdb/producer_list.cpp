#include "piping/partdb/producer_list.h"

#include <cstring>
#include <stdexcept>

using kvzDatabase::Database;

namespace {

bool isEmpty(const char* text) { return !text || !*text; }

int addDimension(const char* dimension, void* user) {
  static_cast<CStringArray*>(user)->Add(CString(dimension));
  return 1;
}

int addPair(const kvzDatabase::TProducerMaterial* pair) {
  static_cast<PMDproducerList*>(pair->user)
      ->addMaterial(pair->producerId, pair->producerName, pair->materialName);
  return 1;
}

struct namesToAdd {
  PMDproducerList* list;
};

int addName(const kvzDatabase::TNameStruct* name, void* user) {
  PMDproducerList* list = static_cast<namesToAdd*>(user)->list;
  list->addMaterial(std::uint32_t(list->allId), list->allName, name->name);
  return 1;
}

bool hasMaterial(const PMDproducerData& producer, const char* name) {
  if (!producer.materials)
    return false;
  for (const PMDmaterialData& material : *producer.materials)
    if (std::strcmp(material.name, name) == 0)
      return true;
  return false;
}

}  // namespace

PMDmaterialData* PMDproducerData::getDimensions(int materialIndex, Database* database) {
  if (!materials || materialIndex < 0 || materialIndex >= materials->GetSize())
    throw std::invalid_argument("PMDproducerData::getDimensions: no such material");
  PMDmaterialData& material = materials->ElementAt(materialIndex);
  if (material.dimensions)
    return &material;
  material.dimensions.emplace();
  if (!database || database->EnumDimensionsForPM(id, material.name, addDimension,
                                                 &*material.dimensions, false) != Database::eOk) {
    material.dimensions.reset();
    return nullptr;
  }
  return &material;
}

PMDproducerData& PMDproducerList::producerEntry(std::uint32_t id, const char* name) {
  for (PMDproducerData& producer : producers)
    if (producer.id == id)
      return producer;
  PMDproducerData added;
  added.name = name;
  added.id = id;
  return producers.ElementAt(producers.Add(added));
}

int PMDproducerList::addMaterial(std::uint32_t producerId, const char* producerName,
                                 const char* materialName) {
  if (isEmpty(producerName) || isEmpty(materialName))
    return 0;
  if (producerId != std::uint32_t(allId) && allName)
    addMaterial(std::uint32_t(allId), allName, materialName);
  PMDproducerData& producer = producerEntry(producerId, producerName);
  if (!hasMaterial(producer, materialName)) {
    if (!producer.materials)
      producer.materials.emplace();
    PMDmaterialData material;
    material.name = materialName;
    producer.materials->Add(material);
  }
  return 0;
}

int PMDproducerList::load(Database* database, const char* allProducersName) {
  producers.RemoveAll();
  allName = allProducersName;
  if (!database)
    return Database::eNotOpen;
  if (allName) {
    PMDproducerData all;
    all.name = allName;
    all.id = std::uint32_t(allId);
    producers.Add(all);
  }
  int code = database->EnumProducersMaterials(addPair, this);
  if (code != Database::eOk)
    return code;
  if (!allName)
    return 0;

  namesToAdd names{this};
  database->EnumNames("MATR", addName, &names, false);

  // The all-producers entry keeps only the materials that have dimensions.
  for (INT_PTR p = 0; p < producers.GetSize(); ++p) {
    if (producers[p].id != std::uint32_t(allId))
      continue;
    PMDproducerData& all = producers.ElementAt(p);
    for (int m = all.materials ? int(all.materials->GetSize()) - 1 : -1; m >= 0; --m) {
      PMDmaterialData* material = all.getDimensions(m, database);
      if (!material || material->dimensions->GetSize() == 0)
        all.materials->RemoveAt(m);
    }
    if (!all.materials || all.materials->GetSize() == 0)
      producers.RemoveAt(p);
    break;
  }
  return 0;
}
