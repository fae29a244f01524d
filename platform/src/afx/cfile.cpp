// CFile over the system's file handles.
#include "platform/afx/cfile.h"

#include "platform/afx/cstring.h"
#include "platform/files.h"
#include "platform/mfc.h"
#include "platform/system.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace {

DWORD accessOf(UINT flags) {
  switch (flags & 3) {
    case CFile::modeWrite: return GENERIC_WRITE;
    case CFile::modeReadWrite: return GENERIC_READ | GENERIC_WRITE;
    default: return GENERIC_READ;
  }
}

DWORD shareOf(UINT flags) {
  switch (flags & 0x70) {
    case CFile::shareDenyWrite: return FILE_SHARE_READ;
    case CFile::shareDenyRead: return FILE_SHARE_WRITE;
    case CFile::shareDenyNone: return FILE_SHARE_READ | FILE_SHARE_WRITE;
    default: return 0;  // shareCompat, shareExclusive
  }
}

DWORD creationOf(UINT flags) {
  if (!(flags & CFile::modeCreate)) return OPEN_EXISTING;
  return (flags & CFile::modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
}

// The framework's texts of the file failures by cause; %1 is the file.
const char16_t* causeText(int cause) {
  switch (cause) {
    case CFileException::fileNotFound: return u"Soubor %1 nebyl nalezen.";
    case CFileException::badPath: return u"Cesta k souboru %1 je neplatná.";
    case CFileException::tooManyOpenFiles:
      return u"Soubor %1 nelze otevřít, protože je otevřeno příliš mnoho souborů.";
    case CFileException::accessDenied: return u"Přístup k souboru %1 byl odepřen.";
    case CFileException::invalidFile: return u"K souboru %1 byl použit neplatný popisovač.";
    case CFileException::removeCurrentDir: return u"Složku %1 nelze odstranit, je to aktuální složka.";
    case CFileException::directoryFull: return u"Soubor %1 nelze vytvořit, složka je plná.";
    case CFileException::badSeek: return u"Nastavení pozice v souboru %1 se nezdařilo.";
    case CFileException::hardIO: return u"Při přístupu k souboru %1 došlo k chybě zařízení.";
    case CFileException::sharingViolation: return u"Při přístupu k souboru %1 došlo k porušení sdílení.";
    case CFileException::lockViolation: return u"Při zamykání oblasti souboru %1 došlo k porušení zámku.";
    case CFileException::diskFull: return u"Při zápisu do souboru %1 se zaplnil disk.";
    case CFileException::endOfFile: return u"Při přístupu k souboru %1 byl překročen jeho konec.";
    default: return u"Při přístupu k souboru %1 došlo k neznámé chybě.";
  }
}

constexpr char16_t kUnknownFailure[] = u"Došlo k neznámé chybě.";

// Copies the text into the buffer, cut to max - 1 units.
void copyCut(const std::u16string& text, LPWSTR buffer, UINT max) {
  if (!buffer || max == 0) return;
  std::size_t n = text.size() < max - 1 ? text.size() : max - 1;
  text.copy(buffer, n);
  buffer[n] = 0;
}

}  // namespace

BOOL CException::GetErrorMessage(LPWSTR buffer, UINT max, UINT* helpContext) const {
  if (helpContext) *helpContext = 0;
  copyCut(u"", buffer, max);
  return FALSE;
}

int CException::ReportError(UINT type, UINT messageId) const {
  char16_t text[512] = {};
  std::u16string message;
  if (GetErrorMessage(text, sizeof text / sizeof text[0]))
    message = text;
  else if (!messageId || !vl::afx::loadString(messageId, message) || message.empty())
    message = kUnknownFailure;
  if ((type & 0xF0) == 0) type |= MB_ICONEXCLAMATION;
  LPCWSTR caption = AfxGetAppName();
  return MessageBoxW(nullptr, message.c_str(), caption ? caption : u"", type);
}

BOOL CFileException::GetErrorMessage(LPWSTR buffer, UINT max, UINT* helpContext) const {
  if (helpContext) *helpContext = 0;
  std::u16string text = causeText(m_cause);
  std::u16string name = m_strFileName.empty() ? std::u16string(u"(bez jména)") : m_strFileName;
  std::size_t at = text.find(u"%1");
  if (at != std::u16string::npos) text.replace(at, 2, name);
  copyCut(text, buffer, max);
  return TRUE;
}

int CFileException::OsErrorToException(LONG osError) {
  switch (DWORD(osError)) {
    case ERROR_SUCCESS: return none;
    case ERROR_FILE_NOT_FOUND: return fileNotFound;
    case ERROR_PATH_NOT_FOUND: return badPath;
    case ERROR_ACCESS_DENIED: return accessDenied;
    case ERROR_INVALID_HANDLE: return invalidFile;
    case ERROR_SHARING_VIOLATION: return sharingViolation;
    case ERROR_LOCK_VIOLATION: return lockViolation;
    case ERROR_DISK_FULL: return diskFull;
    case ERROR_HANDLE_EOF: return endOfFile;
    case ERROR_NEGATIVE_SEEK: return badSeek;
    default: return genericException;
  }
}

CFile::CFile(LPCSTR fileName, UINT openFlags) : CFile(vl::text::widen(fileName ? fileName : "").c_str(), openFlags) {}

CFile::CFile(LPCWSTR fileName, UINT openFlags) {
  CFileException error;
  if (!Open(fileName, openFlags, &error)) throw new CFileException(error);
}

CFile::~CFile() { Abort(); }

BOOL CFile::Open(LPCSTR fileName, UINT openFlags, CFileException* error) {
  return Open(vl::text::widen(fileName ? fileName : "").c_str(), openFlags, error);
}

BOOL CFile::Open(LPCWSTR fileName, UINT openFlags, CFileException* error) {
  Abort();
  std::u16string name = fileName ? fileName : u"";
  HANDLE handle = CreateFileW(name.c_str(), accessOf(openFlags), shareOf(openFlags), nullptr,
                              creationOf(openFlags), FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    LONG code = LONG(GetLastError());
    if (error) *error = CFileException(CFileException::OsErrorToException(code), code, name);
    return FALSE;
  }
  m_hFile = handle;
  path_ = std::move(name);
  return TRUE;
}

void CFile::throwLastError() const {
  LONG code = LONG(GetLastError());
  throw new CFileException(CFileException::OsErrorToException(code), code, path_);
}

UINT CFile::Read(void* buffer, UINT count) {
  if (count == 0) return 0;
  DWORD read = 0;
  if (!ReadFile(m_hFile, buffer, count, &read, nullptr)) throwLastError();
  return read;
}

void CFile::Write(const void* buffer, UINT count) {
  if (count == 0) return;
  DWORD written = 0;
  if (!WriteFile(m_hFile, buffer, count, &written, nullptr)) throwLastError();
  if (written != count) {
    SetLastError(ERROR_DISK_FULL);
    throwLastError();
  }
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from) {
  LONG high = LONG(offset >> 32);
  DWORD low = SetFilePointer(m_hFile, LONG(offset & 0xFFFFFFFF), &high, from);
  if (low == INVALID_SET_FILE_POINTER && GetLastError() != ERROR_SUCCESS) throwLastError();
  return (ULONGLONG(DWORD(high)) << 32) | low;
}

ULONGLONG CFile::GetPosition() const {
  LONG high = 0;
  SetLastError(ERROR_SUCCESS);
  DWORD low = SetFilePointer(m_hFile, 0, &high, FILE_CURRENT);
  if (low == INVALID_SET_FILE_POINTER && GetLastError() != ERROR_SUCCESS) throwLastError();
  return (ULONGLONG(DWORD(high)) << 32) | low;
}

ULONGLONG CFile::GetLength() const {
  DWORD high = 0;
  SetLastError(ERROR_SUCCESS);
  DWORD low = GetFileSize(m_hFile, &high);
  if (low == INVALID_FILE_SIZE && GetLastError() != ERROR_SUCCESS) throwLastError();
  return (ULONGLONG(high) << 32) | low;
}

void CFile::Flush() {
  if (m_hFile != hFileNull && !FlushFileBuffers(m_hFile)) throwLastError();
}

void CFile::Close() {
  if (m_hFile == hFileNull) return;
  HANDLE handle = m_hFile;
  m_hFile = hFileNull;
  if (!CloseHandle(handle)) throwLastError();
}

void CFile::Abort() {
  if (m_hFile == hFileNull) return;
  CloseHandle(m_hFile);
  m_hFile = hFileNull;
}
