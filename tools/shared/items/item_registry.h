// The registry of item classes by type name, through which a tree file's
// items are made again.
#pragma once

class dbItem;

// Makes a new default item of one class, owned by the caller.
using dbItemFactory = dbItem* (*)();

// False when the name is taken (or empty, or the factory null).
bool registerItemClass(const char* typeName, dbItemFactory factory);
// A new item of the class registered under the name (compared exactly);
// null when no class has that name or its factory makes none.
dbItem* createItem(const char* typeName);
bool isItemClassRegistered(const char* typeName);
