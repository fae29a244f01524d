// CFile: the framework's binary file over CreateFileW, with its exceptions.
//
// Open flags map onto CreateFileW as at home:
//   access   modeRead (0) GENERIC_READ, modeWrite (1) GENERIC_WRITE,
//            modeReadWrite (2) both;
//   sharing  shareExclusive (0x10) and shareCompat (0) share nothing,
//            shareDenyWrite (0x20) FILE_SHARE_READ, shareDenyRead (0x30)
//            FILE_SHARE_WRITE, shareDenyNone (0x40) both;
//   creation modeCreate (0x1000) CREATE_ALWAYS, with modeNoTruncate
//            (0x2000) OPEN_ALWAYS, else OPEN_EXISTING.
// So 0x3040 opens (creating when missing, keeping content) for reading and
// lets others read and write; 0x3021 opens for writing and lets others only
// read.
//
// Failures throw as the home framework does: a pointer to a new
// CFileException that the catcher releases with Delete(). Open does not
// throw; it answers FALSE and fills the exception object it is given.
#pragma once

#include <string>

#include "platform/win_types.h"

class CException {
 public:
  virtual ~CException() = default;
  // Releases an exception caught by pointer.
  void Delete() { delete this; }

  // The framework's text for the failure, cut to fit the buffer (max
  // units, terminator included); FALSE with an empty text when the
  // exception has none. The help context, when asked for, is 0.
  virtual BOOL GetErrorMessage(LPWSTR buffer, UINT max, UINT* helpContext = nullptr) const;
  // Shows that text in a message box captioned with the application's
  // name (an exclamation mark unless the type names an icon); without a
  // text, the string resource messageId of the current resource module, or
  // the framework's text for an unknown failure. Answers the button.
  int ReportError(UINT type = 0, UINT messageId = 0) const;
};

class CFileException : public CException {
 public:
  enum {
    none = 0,
    genericException = 1,
    fileNotFound = 2,
    badPath = 3,
    tooManyOpenFiles = 4,
    accessDenied = 5,
    invalidFile = 6,
    removeCurrentDir = 7,
    directoryFull = 8,
    badSeek = 9,
    hardIO = 10,
    sharingViolation = 11,
    lockViolation = 12,
    diskFull = 13,
    endOfFile = 14,
  };
  CFileException(int cause = none, LONG osError = -1, std::u16string fileName = {})
      : m_cause(cause), m_lOsError(osError), m_strFileName(std::move(fileName)) {}

  // The cause for a system error code.
  static int OsErrorToException(LONG osError);

  // The framework's text of the cause with the file's name in it.
  BOOL GetErrorMessage(LPWSTR buffer, UINT max, UINT* helpContext = nullptr) const override;

  int m_cause;
  LONG m_lOsError;
  std::u16string m_strFileName;
};

class CFile {
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000,
  };
  enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };
  static inline const HANDLE hFileNull = INVALID_HANDLE_VALUE;

  CFile() = default;
  // Opens or throws a CFileException*.
  CFile(LPCSTR fileName, UINT openFlags);
  CFile(LPCWSTR fileName, UINT openFlags);
  virtual ~CFile();
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // Narrow names are code page 1250. An open file is closed first.
  virtual BOOL Open(LPCSTR fileName, UINT openFlags, CFileException* error = nullptr);
  virtual BOOL Open(LPCWSTR fileName, UINT openFlags, CFileException* error = nullptr);
  // Answers the bytes read (fewer at the end of the file).
  virtual UINT Read(void* buffer, UINT count);
  // Writes all bytes or throws.
  virtual void Write(const void* buffer, UINT count);
  // Answers the new position.
  virtual ULONGLONG Seek(LONGLONG offset, UINT from);
  void SeekToBegin() { Seek(0, begin); }
  ULONGLONG SeekToEnd() { return Seek(0, end); }
  virtual ULONGLONG GetPosition() const;
  virtual ULONGLONG GetLength() const;
  virtual void Flush();
  // Close throws when the handle cannot be closed; Abort never throws.
  virtual void Close();
  virtual void Abort();

  bool isOpen() const { return m_hFile != hFileNull; }

  HANDLE m_hFile = hFileNull;

 private:
  [[noreturn]] void throwLastError() const;

  std::u16string path_;
};
