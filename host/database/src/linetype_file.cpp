// Loading linetypes from a linetype definition file (.LIN): a header line
// "*NAME,description" and a pattern line of lengths (positive a dash,
// negative a gap, 0 a dot), "A," in front for the alignment. Text and shape
// elements in brackets become dots: this host draws no shapes.
#include <cstdlib>
#include <string>

#include "database_impl.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/GcDbTransactionManager.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/text.h"
#include "text_util.h"

using namespace vl::db;

namespace {

bool readWhole(const GcChar* path, std::string& out) {
  HANDLE h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  char buf[65536];
  DWORD got = 0;
  bool ok = true;
  while ((ok = ReadFile(h, buf, sizeof buf, &got, nullptr)) && got > 0) out.append(buf, got);
  CloseHandle(h);
  return ok;
}

std::string trim(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
  std::size_t a = 0;
  while (a < s.size() && (s[a] == ' ' || s[a] == '\t')) ++a;
  return s.substr(a);
}

struct Definition {
  std::string name;
  std::string description;
  std::vector<double> dashes;
};

std::vector<Definition> parse(const std::string& text) {
  std::vector<Definition> out;
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t nl = text.find('\n', pos);
    if (nl == std::string::npos) nl = text.size();
    lines.push_back(trim(text.substr(pos, nl - pos)));
    pos = nl + 1;
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& head = lines[i];
    if (head.empty() || head[0] != '*') continue;
    Definition d;
    std::size_t comma = head.find(',');
    d.name = trim(head.substr(1, comma == std::string::npos ? std::string::npos : comma - 1));
    if (comma != std::string::npos) {
      d.description = trim(head.substr(comma + 1));
      std::size_t remark = d.description.find(';');
      if (remark != std::string::npos) d.description = trim(d.description.substr(0, remark));
    }
    // The pattern: the next lines up to one that does not end with a comma.
    std::string pattern;
    while (i + 1 < lines.size() && !lines[i + 1].empty() && lines[i + 1][0] != '*' && lines[i + 1][0] != ';') {
      pattern += lines[++i];
      if (pattern.empty() || pattern.back() != ',') break;
    }
    std::size_t p = 0;
    while (p < pattern.size()) {
      std::size_t end = pattern.find(',', p);
      if (pattern[p] == '[') end = pattern.find(']', p), end = end == std::string::npos ? pattern.size() : pattern.find(',', end);
      if (end == std::string::npos) end = pattern.size();
      std::string item = trim(pattern.substr(p, end - p));
      p = end + 1;
      if (item.empty() || item == "A" || item == "a") continue;
      if (item[0] == '[') d.dashes.push_back(0.0);
      else d.dashes.push_back(std::atof(item.c_str()));
    }
    if (!d.name.empty()) out.push_back(std::move(d));
  }
  return out;
}

}  // namespace

Gcad::ErrorStatus GcDbDatabase::loadLineTypeFile(const GcChar* linetypeName, const GcChar* fileName) {
  if (!linetypeName || !fileName) return Gcad::eInvalidInput;
  std::string raw;
  if (!readWhole(fileName, raw)) return Gcad::eFileNotFound;
  std::string text = vl::text::cp1250ToUtf8(raw);
  std::string wanted = toUtf8(linetypeName);
  bool all = wanted == "*";
  auto* table = m_impl->table(m_impl->linetypeTable);
  if (!table) return Gcad::eMissingSymbolTable;
  bool found = false;
  for (const Definition& d : parse(text)) {
    if (!all && !sameName(d.name, wanted)) continue;
    found = true;
    if (table->find(d.name)) {
      if (!all) return Gcad::eDuplicateRecordName;
      continue;
    }
    auto* rec = new GcDbLinetypeTableRecord;
    rec->groups().set("AcDbLinetypeTableRecord", Group::string(2, d.name));
    rec->groups().set("AcDbLinetypeTableRecord", Group::string(3, d.description));
    rec->setDashes(d.dashes);
    Stub* s = m_impl->addObject(rec, m_impl->linetypeTable);
    table->insertRecord(s);
    rec->settle();
    m_impl->transactions->added(s);
    if (!all) break;
  }
  return found ? Gcad::eOk : Gcad::eKeyNotFound;
}
