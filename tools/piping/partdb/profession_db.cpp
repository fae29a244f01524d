#include "piping/partdb/profession_db.h"

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "piping/partdb/kvz_xdata.h"
#include "platform/afx/cstring.h"
#include "table/find_export2d.h"

using kvzDatabase::Database;
using kvzDatabase::vlString;

const char* const kDefaultPropertyNames[kDefaultPropertyCount] = {
    "_MATERIAL", "_LABEL",  "_NAME",     "_DIM",     "_LENGTH",
    "_WIDTH",    "_HEIGHT", "_DIAMETER", "_COMMENT", "_ANGLE",
};

namespace {

professionDbEntry g_entries[4];  // E, T, V, Z

bool equalNoCase(const char* a, const char* b) {
  return a && b && vl::afx::compareNoCase(a, b) == 0;
}

// One line of the parameter list text: key, name, part-type id; further
// fields ignored, missing ones empty.
struct parameterLine {
  std::string key, name;
  unsigned partType = 0;
};

std::vector<parameterLine> parameterLines(const char* text) {
  std::vector<parameterLine> lines;
  std::string_view rest(text ? text : "");
  while (!rest.empty()) {
    std::size_t end = rest.find_first_of("\r\n");
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (line.empty())
      continue;  // the second half of a CR LF, or an empty line
    std::string_view fields[3];
    for (std::string_view& field : fields) {
      std::size_t bar = line.find('|');
      field = line.substr(0, bar);
      line = bar == std::string_view::npos ? std::string_view() : line.substr(bar + 1);
    }
    parameterLine parsed{std::string(fields[0]), std::string(fields[1])};
    parsed.partType = unsigned(std::strtoul(std::string(fields[2]).c_str(), nullptr, 10));
    lines.push_back(std::move(parsed));
  }
  return lines;
}

unsigned partTypeStatus(Database* database, unsigned partType) {
  unsigned status = 0;
  if (database->GoPartypeIDI(partType) != Database::eOk ||
      database->GetPartypeStatus(status) != Database::eOk)
    return 0;
  return status;
}

// Among the parameters whose type status passes, the first with the key;
// without one, the last that passes; -1 when none passes.
template <class Passes>
int findKeyed(const partParameterArray& parameters, const char* key, Passes passes) {
  int last = -1;
  for (int i = 0; i < parameters.length(); ++i) {
    if (!passes(parameters[i].getTypeStatus()))
      continue;
    const char* own = parameters[i].getKey();
    if (own && std::strcmp(own, key) == 0)
      return i;
    last = i;
  }
  return last;
}

}  // namespace

bool professionDbEntry::open(const Export2D* table, char letter) {
  if (!database && table && table->GetDatabase)
    database = table->GetDatabase(letter);
  if (!propertyNames)
    propertyNames = std::make_unique<std::deque<std::string>>();
  return database != nullptr;
}

void professionDbEntry::close() {
  database = nullptr;
  propertyNames.reset();
}

professionDbEntry* findProfessionDb(char& letter) {
  static constexpr char letters[] = "ETVZ";
  if (letter >= 'a' && letter <= 'z' && std::strchr(letters, letter - ('a' - 'A')))
    letter = char(letter - ('a' - 'A'));
  const char* found = letter ? std::strchr(letters, letter) : nullptr;
  return found ? &g_entries[found - letters] : nullptr;
}

const char* getPropertyName(const Export2D* table, char letter, int index) {
  professionDbEntry* entry = findProfessionDb(letter);
  if (!entry || index < 0 || !entry->open(table, letter))
    return nullptr;
  std::deque<std::string>& names = *entry->propertyNames;
  if (std::size_t(index) < names.size() && !names[std::size_t(index)].empty())
    return names[std::size_t(index)].c_str();
  vlString name;
  const char* found = nullptr;
  if (entry->database->GetNamesNameing("PROP", index, name) == Database::eOk)
    found = name.c_str();
  else if (index < kDefaultPropertyCount)
    found = kDefaultPropertyNames[index];
  if (!found)
    return nullptr;
  // Growing at the end keeps the texts handed out before where they are.
  if (names.size() <= std::size_t(index))
    names.resize(std::size_t(index) + 1);
  names[std::size_t(index)] = found;
  return names[std::size_t(index)].c_str();
}

int getPropertyIndex(const Export2D* table, char letter, const char* name) {
  if (!name)
    return -1;
  for (int i = 0;; ++i) {
    const char* own = getPropertyName(table, letter, i);
    if (!own)
      break;
    if (equalNoCase(own, name))
      return i;
  }
  for (int i = 0; i < kDefaultPropertyCount; ++i)
    if (equalNoCase(kDefaultPropertyNames[i], name))
      return i;
  return -1;
}

bool loadItemParameters(const Export2D* table, int variant, const char* itemId,
                        partParameterArray& parameters, partConnectionArray& connections,
                        int* lengthIndex, int* angleIndex, char* layer) {
  parameters.removeAll();
  connections.removeAll();
  if (lengthIndex)
    *lengthIndex = -1;
  if (angleIndex)
    *angleIndex = -1;
  if (!itemId)
    return false;
  char letter = itemId[0];
  professionDbEntry* entry = findProfessionDb(letter);
  if (!entry || !entry->open(table, letter))
    return false;
  Database* database = entry->database;
  unsigned numericId = 0;
  if (database->GoIndexID(itemId) != Database::eOk ||
      database->GetIndexIDI(numericId) != Database::eOk)
    return false;

  if (layer) {
    vlString text;
    if (database->GetIndexLayer(text) == Database::eOk && !text.empty()) {
      std::strncpy(layer, text.c_str(), 255);
      layer[255] = '\0';
    } else {
      std::strcpy(layer, "0");
    }
  }

  vlString params;
  if (database->GetParmsParams(params) == Database::eOk)
    for (const parameterLine& line : parameterLines(params.c_str()))
      parameters.append(partParameter(line.key.c_str(), line.name.c_str(), nullptr,
                                      partTypeStatus(database, line.partType),
                                      partParameter::kFromDatabase));
  params.release();

  if (!loadItemPoints(nullptr, &connections, letter, numericId, variant)) {
    parameters.removeAll();
    connections.removeAll();
    return false;
  }

  if (lengthIndex)
    *lengthIndex = findKeyed(parameters, "L", [](unsigned s) { return s == 16 || s == 0; });
  if (angleIndex)
    *angleIndex = findKeyed(parameters, "U", [](unsigned s) { return s == 0; });
  return true;
}

bool loadItemPoints(pointRecordArray* records, partConnectionArray* connections, char letter,
                    unsigned itemId, int variant) {
  professionDbEntry* entry = findProfessionDb(letter);
  if (!entry || variant < 0 || !entry->open(findExport2D(), letter))
    return false;
  Database* database = entry->database;
  vlString points;
  if (database->GoIndexIDI(itemId) != Database::eOk ||
      database->GetItemsPoints(points) != Database::eOk)
    return false;
  const char* cursor = points.c_str();
  bool found = true;
  for (int set = 0; set <= variant && found; ++set)
    found = parsePointsText(records, connections, nullptr, &cursor, '\n', '\r');
  points.release();  // the library's text goes back to the library
  if (!found) {
    if (records)
      records->removeAll();
    if (connections)
      connections->removeAll();
  }
  return found;
}
