#include "shared/xml/xml_package.h"

// The archive reader and writer are not part of the module yet: a package
// neither loads nor saves.
XMLentity* xmlLoadPackage(const char*, int) { return nullptr; }

int xmlSavePackage(const char*, XMLentity*, int) { return -1; }
