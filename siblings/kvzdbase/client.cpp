// The static members of the library's classes, reaching the loaded module.
#include "kvzdbase/kvz_database.h"

#include "platform/modules.h"

namespace kvzDatabase {

namespace {

// An export of the loaded module; null while it is not loaded.
template <class Proc>
Proc libraryExport(const char* name) {
  HMODULE module = GetModuleHandleW(exports::moduleName);
  if (!module)
    return nullptr;
  FARPROC proc = GetProcAddress(module, name);
  return reinterpret_cast<Proc>(reinterpret_cast<void (*)()>(proc));
}

}  // namespace

Database* Database::openDatabase(const char* path, bool messaging) {
  auto open = libraryExport<exports::OpenDatabaseProc>(exports::openDatabase);
  return open ? open(path, messaging) : nullptr;
}

Database* Database::createDatabase(const char* path, bool messaging) {
  auto create = libraryExport<exports::CreateDatabaseProc>(exports::createDatabase);
  return create ? create(path, messaging) : nullptr;
}

Database::eCode Database::convertRbArray(const resbuf_16* const* heads, unsigned count,
                                         vlByteArray& bytes) {
  auto convert = libraryExport<exports::ConvertRbArrayProc>(exports::convertRbArray);
  if (!convert)
    return eNotOpen;
  unsigned char* data = nullptr;
  std::size_t size = 0;
  eCode code = convert(heads, count, &data, &size);
  if (code == eOk) {
    bytes.release();
    bytes.m_data = data;
    bytes.m_count = size;
  }
  return code;
}

void resultResbuf::release() {
  if (m_chain) {
    if (auto free = libraryExport<exports::FreeResbufProc>(exports::freeResbuf))
      free(m_chain);
  }
  m_chain = nullptr;
}

void Database::deleteDatabase(Database* database) {
  if (!database)
    return;
  if (auto free = libraryExport<exports::DeleteDatabaseProc>(exports::deleteDatabase))
    free(database);
}

namespace Helper {

unsigned char* vlArraySharedAllocator_byte::constructArray(std::size_t count) {
  auto construct = libraryExport<exports::ConstructBytesProc>(exports::constructBytes);
  return construct ? construct(count) : nullptr;
}

void vlArraySharedAllocator_byte::destructArray(unsigned char* data, std::size_t count) {
  if (!data)
    return;
  if (auto destruct = libraryExport<exports::DestructBytesProc>(exports::destructBytes))
    destruct(data, count);
}

unsigned* vlArraySharedAllocator_unsigned::constructArray(std::size_t count) {
  auto construct = libraryExport<exports::ConstructUnsignedProc>(exports::constructUnsigned);
  return construct ? construct(count) : nullptr;
}

void vlArraySharedAllocator_unsigned::destructArray(unsigned* data, std::size_t count) {
  if (!data)
    return;
  if (auto destruct = libraryExport<exports::DestructUnsignedProc>(exports::destructUnsigned))
    destruct(data, count);
}

char* vlArraySharedAllocator_ACP::constructArray(std::size_t count) {
  auto construct = libraryExport<exports::ConstructCharsProc>(exports::constructChars);
  return construct ? construct(count) : nullptr;
}

void vlArraySharedAllocator_ACP::destructArray(char* data, std::size_t count) {
  if (!data)
    return;
  if (auto destruct = libraryExport<exports::DestructCharsProc>(exports::destructChars))
    destruct(data, count);
}

}  // namespace Helper

}  // namespace kvzDatabase
