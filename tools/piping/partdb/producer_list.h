// The producers of a profession's part database with the materials each
// offers and, read on first use, the dimensions of each material: what the
// pipe dialogs offer. An optional all-producers entry gathers every
// material of every producer and of the naming table "MATR".
#pragma once

#include <cstdint>
#include <optional>

#include "kvzdbase/kvz_database.h"
#include "platform/afx/collections.h"
#include "platform/afx/cstring.h"

struct PMDmaterialData {
  std::optional<CStringArray> dimensions;  // none until first asked for
  CString name;
};

struct PMDproducerData {
  std::optional<CArray<PMDmaterialData>> materials;  // none until the first material
  CString name;
  std::uint32_t id = 0;

  // The material record with its dimension list, read on first use through
  // EnumDimensionsForPM (this producer's id, the material's name); null when
  // the database refuses, and then asked again next time. An index outside
  // the materials is a programming error: it throws std::invalid_argument.
  PMDmaterialData* getDimensions(int materialIndex, kvzDatabase::Database* database);
};

struct PMDproducerList {
  // The all-producers entry: its name (not owned; null for none) and its
  // id. The library takes producer id 0 for all producers, so 0 gives that
  // entry the dimensions every producer offers.
  const char* allName = nullptr;
  int allId = 0;
  CArray<PMDproducerData> producers;

  // Reads every producer and material pair of the database; with a name,
  // the all-producers entry comes first, completed by the names of "MATR"
  // and left with only the materials that have dimensions (and left out
  // when none has). 0, or the library's code when the pairs cannot be read.
  int load(kvzDatabase::Database* database, const char* allProducersName);
  // Adds a material to a producer (a new entry for an unknown id), and also
  // to the all-producers entry for any other producer; a material already
  // there by exactly that name is not added again, and an empty name of
  // either kind adds nothing. 0.
  int addMaterial(std::uint32_t producerId, const char* producerName, const char* materialName);

 private:
  PMDproducerData& producerEntry(std::uint32_t id, const char* name);
};
