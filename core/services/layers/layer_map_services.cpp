#include "services/layers/layer_map_services.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "services/layers/layer_map_host.h"

namespace {

struct layerMapState {
  std::unique_ptr<layerMap> global;
  std::unique_ptr<layerMap> drawing;
  std::optional<std::string> userPath;
  std::optional<std::string> tagToStore;
  int tagNumberToStore = 0;
  std::optional<std::string> loadedTag;
  int loadedTagNumber = 0;
};

layerMapState& state() {
  static layerMapState instance;
  return instance;
}

std::optional<std::string> takeUserPath() {
  std::optional<std::string> path = std::move(state().userPath);
  state().userPath.reset();
  return path;
}

void copyTruncated(const std::string& text, char* buffer, int size) {
  if (!buffer || size <= 0) return;
  std::size_t length = std::min(text.size(), std::size_t(size - 1));
  text.copy(buffer, length);
  buffer[length] = 0;
}

void copyNumber(int value, int* out) {
  if (out) *out = value;
}

void copyRecord(const layerInfo& record, char* name, int nameSize, char* linetype,
                int linetypeSize, char* description, int descriptionSize, int* colour,
                int* flags, int* lineWeight, int* plot, int* internal) {
  copyTruncated(record.name, name, nameSize);
  copyTruncated(record.linetype, linetype, linetypeSize);
  copyTruncated(record.description, description, descriptionSize);
  copyNumber(record.colour, colour);
  copyNumber(record.flags, flags);
  copyNumber(record.lineWeight, lineWeight);
  copyNumber(record.plot, plot);
  copyNumber(record.internal, internal);
}

layerMap* selectedMap(int drawingMap) {
  return drawingMap ? state().drawing.get() : state().global.get();
}

// A fresh map from the profile's file, then from `userPath` when given.
std::unique_ptr<layerMap> loadFromFiles(const std::string* userPath, bool& opened) {
  auto map = std::make_unique<layerMap>();
  opened = map->readFile(profileLayerMapPath().c_str());
  if (opened && userPath) opened = map->readFile(userPath->c_str());
  return map;
}

bool loadGlobalLayerMap(const std::optional<std::string>& userPath) {
  bool opened = false;
  state().global.reset();
  state().global = loadFromFiles(userPath ? &*userPath : nullptr, opened);
  return opened;
}

void loadDrawingLayerMap() {
  const layerMapHost& host = currentLayerMapHost();
  std::optional<std::vector<layerKeyItem>> stored;
  if (host.readStoredLayerKeys) stored = host.readStoredLayerKeys();
  auto map = std::make_unique<layerMap>();
  std::string key;
  layerInfo record;
  if (state().global)
    for (std::size_t i = 0; state().global->getAt(i, &key, &record); ++i) map->set(key, record);
  if (stored && !stored->empty()) {
    map->fromItems(*stored);
    state().loadedTag = map->tag();
    state().loadedTagNumber = map->tagNumber();
  }
  state().drawing = std::move(map);
}

struct documentLock {
  documentLock() {
    if (currentLayerMapHost().lockDocument) currentLayerMapHost().lockDocument();
  }
  ~documentLock() {
    if (currentLayerMapHost().unlockDocument) currentLayerMapHost().unlockDocument();
  }
};

}  // namespace

std::string profileLayerMapPath() {
  const layerMapHost& host = currentLayerMapHost();
  std::string folder = host.profileFolder ? host.profileFolder() : std::string();
  while (!folder.empty() &&
         (folder.back() == ' ' || folder.back() == '\\' || folder.back() == '/'))
    folder.pop_back();
  if (folder.empty()) return std::string();
  return folder + "\\DAT\\LayerMap.cfg";
}

layerMap* globalLayerMap() { return state().global.get(); }
layerMap* drawingLayerMap() { return state().drawing.get(); }
layerMap* resolutionLayerMap() { return state().drawing ? state().drawing.get() : state().global.get(); }

void releaseLayerMaps() { state() = layerMapState(); }

bool GetLayerRecordAt(int index, char* key, int keySize, char* name, int nameSize,
                      char* linetype, int linetypeSize, char* description, int descriptionSize,
                      int* colour, int* flags, int* lineWeight, int* plot, int* internal,
                      int drawingMap) {
  layerMap* map = selectedMap(drawingMap);
  std::string foundKey;
  layerInfo record;
  if (!map || index < 0 || !map->getAt(std::size_t(index), &foundKey, &record)) return false;
  copyTruncated(foundKey, key, keySize);
  copyRecord(record, name, nameSize, linetype, linetypeSize, description, descriptionSize, colour,
             flags, lineWeight, plot, internal);
  return true;
}

bool SetLayerRecord(const char* key, const char* name, const char* linetype,
                    const char* description, int colour, int flags, int lineWeight, int plot,
                    int internal, int drawingMap) {
  if (!key) return false;
  std::unique_ptr<layerMap>& map = drawingMap ? state().drawing : state().global;
  if (!map) map = std::make_unique<layerMap>();
  layerInfo record;
  record.name = name ? name : "";
  record.linetype = linetype ? linetype : "";
  record.description = description ? description : "";
  record.colour = colour;
  record.flags = flags;
  record.lineWeight = lineWeight;
  record.plot = plot;
  record.internal = internal;
  map->set(key, record);
  return true;
}

bool GetLayerRecord(const char* key, char* name, int nameSize, char* linetype, int linetypeSize,
                    char* description, int descriptionSize, int* colour, int* flags,
                    int* lineWeight, int* plot, int* internal, int drawingMap) {
  layerMap* map = selectedMap(drawingMap);
  layerInfo record;
  if (!map || !key || !map->find(key, &record)) return false;
  copyRecord(record, name, nameSize, linetype, linetypeSize, description, descriptionSize, colour,
             flags, lineWeight, plot, internal);
  return true;
}

bool LoadLayerMap(int drawingMap) {
  std::optional<std::string> userPath = takeUserPath();
  if (!drawingMap) return loadGlobalLayerMap(userPath);
  documentLock lock;
  loadGlobalLayerMap(userPath);
  loadDrawingLayerMap();
  return true;
}

bool SaveLayerMap(int drawingMap) {
  std::optional<std::string> userPath = takeUserPath();
  const layerMapHost& host = currentLayerMapHost();
  if (drawingMap) {
    if (!state().drawing) return false;
    documentLock lock;
    std::vector<layerKeyItem> sequence =
        storedLayerKeys(*state().drawing, state().tagToStore, state().tagNumberToStore);
    return host.writeStoredLayerKeys && host.writeStoredLayerKeys(sequence);
  }
  // Without a loaded map there is nothing to save; writing an empty map
  // would wipe the file.
  if (!state().global) return false;
  std::string target = userPath ? *userPath : profileLayerMapPath();
  std::uint32_t version2D = 0;
  std::uint32_t versionKvz = 0;
  if (host.versions) host.versions(version2D, versionKvz);
  return state().global->writeFile(target.c_str(), version2D, versionKvz);
}

void ResetLayerMap(int drawingMap) {
  std::optional<std::string> userPath = takeUserPath();
  bool opened = false;
  if (drawingMap) {
    state().drawing.reset();
    state().drawing = loadFromFiles(nullptr, opened);
  } else {
    loadGlobalLayerMap(std::nullopt);
  }
  if (userPath && !userPath->empty()) state().userPath = std::move(userPath);
}

const char* SetLayerMapPath(const char* path) {
  if (!path) return nullptr;
  state().userPath = std::string(path);
  return state().userPath->c_str();
}

void SetLayerMapTag(const char* tag, int number) {
  state().tagToStore = tag ? std::optional<std::string>(tag) : std::nullopt;
  state().tagNumberToStore = number;
}

void GetLayerMapTag(char* tag, int tagSize, int* number) {
  copyTruncated(state().loadedTag.value_or(std::string()), tag, tagSize);
  copyNumber(state().loadedTagNumber, number);
}
