// Zipped XML packages (".cuix"): the archive's XML parts parsed under one
// package root, the other parts kept as they were read. xmlLoad and xmlSave
// hand such paths here.
#pragma once

#include "shared/xml/xml_entity.h"

// The package root, or null (everything freed) when the package cannot be
// read.
XMLentity* xmlLoadPackage(const char* path, int codePage);
// 0 when the package was written, -1 otherwise.
int xmlSavePackage(const char* path, XMLentity* root, int codePage);
