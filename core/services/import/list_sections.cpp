#include "services/import/list_sections.h"

#include <cctype>

bool sameText(const char* a, const char* b) {
  if (!a || !b) return false;
  for (; *a && *b; ++a, ++b)
    if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b)))
      return false;
  return *a == *b;
}

ListSection sectionOfMarker(const char* marker) {
  if (sameText(marker, "AcDbEntity")) return ListSection::Entity;
  if (sameText(marker, "AcDbHatch")) return ListSection::Hatch;
  if (sameText(marker, "AcDbDimension")) return ListSection::Dimension;
  if (sameText(marker, "AcDbBlockBegin")) return ListSection::BlockBegin;
  if (sameText(marker, "AcDbBlockEnd")) return ListSection::BlockEnd;
  if (sameText(marker, "AcDbBlockReference")) return ListSection::BlockReference;
  if (sameText(marker, "AcDbAttribute")) return ListSection::Attribute;
  return ListSection::Other;
}

ListSection firstSection(const char* type, bool blockLists) {
  if (blockLists && sameText(type, "BLOCK")) return ListSection::BlockBegin;
  if (blockLists && sameText(type, "ENDBLK")) return ListSection::BlockEnd;
  return ListSection::Common;
}

BraceKind braceOf(const char* text) {
  if (sameText(text, "{ACAD_REACTORS")) return BraceKind::Reactors;
  if (sameText(text, "{ACAD_XDICTIONARY")) return BraceKind::ExtensionDictionary;
  return BraceKind::Other;
}
