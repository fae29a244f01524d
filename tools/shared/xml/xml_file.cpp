#include "shared/xml/xml_file.h"

#include <climits>
#include <cstring>
#include <new>

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/system.h"
#include "shared/xml/cui_registry.h"
#include "shared/xml/xml_package.h"
#include "shared/xml/xml_parse.h"
#include "shared/xml/xml_text.h"
#include "shared/xml/xml_write.h"

namespace {

// The system's code of a failed write when it names none.
constexpr int kWriteFault = 29;

bool isPackagePath(const char* path) {
  std::size_t length = std::strlen(path);
  return length >= 5 && xmlNameEquals(path + length - 5, ".cuix");
}

// The whole file; false when it cannot be opened or read.
bool readWhole(const char* path, std::string& bytes) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD high = 0;
  DWORD size = GetFileSize(file, &high);
  bool read = false;
  if (size != INVALID_FILE_SIZE && high == 0 && size < DWORD(INT_MAX)) {
    try {
      bytes.assign(size, '\0');
      DWORD got = 0;
      read = ReadFile(file, bytes.data(), size, &got, nullptr) && got == size;
    } catch (const std::bad_alloc&) {
      read = false;
    }
  }
  CloseHandle(file);
  return read;
}

// The ANSI text converted to the code page through UTF-16; false when a
// step fails.
bool convertTo(int codePage, const std::string& text, std::string& out) {
  if (text.empty()) {
    out.clear();
    return true;
  }
  if (text.size() > std::size_t(INT_MAX)) return false;
  int size = int(text.size());
  int units = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
  if (units <= 0) return false;
  std::u16string wide(std::size_t(units), u'\0');
  if (MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), units) != units) return false;
  int bytes = WideCharToMultiByte(UINT(codePage), 0, wide.data(), units, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return false;
  out.assign(std::size_t(bytes), '\0');
  return WideCharToMultiByte(UINT(codePage), 0, wide.data(), units, out.data(), bytes, nullptr, nullptr) ==
         bytes;
}

int save(const char* path, const XMLentity* first, int codePage, bool compact, bool registerFile) {
  if (!path || !first) return 2;
  if (isPackagePath(path)) return xmlSavePackage(path, const_cast<XMLentity*>(first), codePage);
  std::string bytes;
  try {
    bytes = xmlSaveToBytes(first, codePage, compact);
  } catch (const std::bad_alloc&) {
    return 2;
  }
  HANDLE file = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 2;
  int result = 0;
  DWORD written = 0;
  if (!WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr) || written != bytes.size()) {
    DWORD error = GetLastError();
    result = error ? int(error) : kWriteFault;
  }
  if (!CloseHandle(file) && result == 0) result = kWriteFault;
  // A file that was not written whole is not made the host's menu file.
  if (registerFile && result == 0) cuiRegisterMenuFile(path);
  return result;
}

// The mark, then the text. After a mark, the line break in front of a
// first element or comment would put the first '<' past the bytes a loader
// looks at: it is left out.
std::string markedText(const std::string& mark, std::string& text) {
  if (!mark.empty()) {
    if (text.compare(0, 2, "\r\n") == 0) text.erase(0, 2);
    else if (text.compare(0, 1, "\n") == 0) text.erase(0, 1);
  }
  return mark + text;
}

}  // namespace

XMLentity* xmlLoad(const char* path, int codePage) {
  if (!path) return nullptr;
  if (isPackagePath(path)) return xmlLoadPackage(path, codePage);
  std::string bytes;
  if (!readWhole(path, bytes)) return nullptr;
  return xmlParseDocument(bytes.data(), bytes.size(), codePage);
}

std::string xmlSaveToBytes(const XMLentity* first, int codePage, bool compact) {
  if (!first) return std::string();
  std::string mark(first->byteOrderMark, strnlen(first->byteOrderMark, sizeof first->byteOrderMark));
  std::string text = xmlFormatDocument(first, compact);
  if (codePage != 0) {
    std::string converted;
    if (!convertTo(codePage, text, converted)) return text;
    text.swap(converted);
  }
  return markedText(mark, text);
}

int xmlSave(const char* path, const XMLentity* first, int codePage, bool registerFile) {
  return save(path, first, codePage, false, registerFile);
}

int xmlSaveCompact(const char* path, const XMLentity* first, int codePage) {
  return save(path, first, codePage, true, false);
}
