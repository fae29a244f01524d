// Layer-key remapping in vlcore: the process's store of RemapKey.map (the
// store itself, its file and the placeholder expansion are the module
// interface's, stores/remap_key_store.h) and the expansion of layer-key
// texts through it.
#pragma once

#include <string>

#include "stores/remap_key_store.h"

// The process's store. Start-up installs where the profile folder comes
// from (the function table's GetProfilePath, kind 0); until then nothing is
// loaded and texts stay unchanged.
void setRemapProfileFolderSource(remapKeyStore::profileFolderSource source);
remapKeyStore& processRemapKeyStore();

// Loads the process's store and expands the placeholders of `text` in place.
void applyRemapKeys(std::string& text);
