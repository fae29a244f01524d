// Zipped XML packages (".cuix"): the archive's XML parts parsed under one
// package root, the other parts kept as they were read. xmlLoad and xmlSave
// hand such paths here.
//
// The package tree: a root without name whose payload is the
// extraDataZlib with every entry of the archive; under it one wrapper
// element per parsed part, in the order of packageEntryNames, named like
// the part; under each wrapper the part's document, whose first node
// carries an extraDataFileName with the part's name. A save takes the part
// name from that payload (from the wrapper's name when the document has
// none, as for a wrapper a builder made).
//
// Archives are read and written with minizip; parts are parsed and written
// in memory.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <minizip/unzip.h>

#include "shared/xml/xml_entity.h"

// One archive entry: its central-directory record as minizip reports it,
// its name, comment, both extra fields and its uncompressed data.
struct zipEntry {
  zipEntry() = default;
  ~zipEntry();  // frees the entries after it too
  zipEntry(const zipEntry&) = delete;
  zipEntry& operator=(const zipEntry&) = delete;

  unz_file_info info{};                 // as read; data size in uncompressed_size
  std::string name;
  std::string comment;
  std::vector<unsigned char> localExtra;
  std::vector<unsigned char> extra;     // central directory; size_file_extra
  int localExtraLength = 0;
  std::vector<unsigned char> data;
  zipEntry* next = nullptr;             // owned, archive order
};

// The archive of a package root.
struct extraDataZlib : extraData {
  extraDataZlib() : extraData(kindZlib) {}
  ~extraDataZlib() override { clear(); }

  // Reads the whole archive into the entry list; false on any fault (an
  // entry whose data are short or fail their CRC included). The entries
  // read before a fault stay.
  bool readZip(const char* path);
  // Writes every entry, in list order, into a new archive at the path
  // (level 9, each entry's method, dates, attributes, extra fields and
  // comment). The archive is written beside the path and replaces it only
  // once every entry and the archive's end were written: on failure the
  // file at the path is as it was. False on failure.
  bool writeZip(const char* path) const;
  // The data of the first entry of that name (any case), with one zero
  // byte after them in the string's buffer; false when there is none.
  bool getEntryData(const char* name, std::string& data) const;
  // Replaces the data of the entry of that name, or appends a new entry of
  // that name whose record, comment and extra fields are the template
  // entry's (the first entry when the template is null or missing). Null
  // data clear the entry's data. False without name, or for a new entry in
  // an archive without entries.
  bool setEntryData(const char* name, const void* data, std::size_t length, const char* templateName);
  // Takes the entry (and those linked after it) to the end of the list.
  void appendEntry(zipEntry* entry);
  // The first entry of that name (any case), or null.
  zipEntry* findEntry(const char* name) const;
  // Frees every entry and the global comment.
  void clear();

  int entryCount = 0;
  int globalCommentLength = 0;
  std::string globalComment;
  zipEntry* first = nullptr;  // owned
};

// The part name of a parsed document; the text is one of
// packageEntryNames (not owned).
struct extraDataFileName : extraData {
  explicit extraDataFileName(const char* name) : extraData(kindFileName), name(name) {}
  const char* name;
};

// The parts that are parsed, in the order their wrappers take under the
// root.
inline constexpr int kPackageEntryCount = 23;
extern const char* const packageEntryNames[kPackageEntryCount];

// The package root, or null (everything freed) when the archive cannot be
// read or a part does not parse.
XMLentity* xmlLoadPackage(const char* path, int codePage);
// 0 when the package was written, -1 otherwise; a failed save leaves the
// file at the path as it was.
int xmlSavePackage(const char* path, XMLentity* root, int codePage);

// A new, empty, uniquely named file in the temporary folder (prefix
// "VL_CUI_", of which the system keeps three characters), or an empty
// text when none can be made.
std::string makeTempFileName();
