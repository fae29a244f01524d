// File services in the roles the product uses: attributes, times, existence,
// deletion, copying, folders and whole-file locks.
//
// Paths go through nativePath (paths.h). File times are FILETIME values:
// 100-nanosecond intervals since 1 January 1601 UTC.
#pragma once

#include "platform/win_types.h"

// Error codes of the file calls (besides those in win_types.h).
constexpr DWORD ERROR_NOT_SAME_DEVICE = 17;
constexpr DWORD ERROR_NO_MORE_FILES = 18;
constexpr DWORD ERROR_GEN_FAILURE = 31;
constexpr DWORD ERROR_HANDLE_EOF = 38;
constexpr DWORD ERROR_FILE_EXISTS = 80;
constexpr DWORD ERROR_DISK_FULL = 112;
constexpr DWORD ERROR_NEGATIVE_SEEK = 131;
constexpr DWORD ERROR_DIR_NOT_EMPTY = 145;

struct FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};

struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};

constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;
constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;

// Attributes: FILE_ATTRIBUTE_DIRECTORY for folders, FILE_ATTRIBUTE_READONLY
// for files without the owner's write permission, else FILE_ATTRIBUTE_NORMAL.
DWORD GetFileAttributesW(LPCWSTR path);
DWORD GetFileAttributesA(LPCSTR path);
// Deletes a file (not a folder); fails with ERROR_ACCESS_DENIED for a
// read-only file and with ERROR_SHARING_VIOLATION while a handle without
// FILE_SHARE_DELETE is open on it (see CreateFileW).
BOOL DeleteFileW(LPCWSTR path);
// Copies content, permissions and the last-write time. The source is opened
// for reading with FILE_SHARE_READ | FILE_SHARE_DELETE, the target for
// writing with FILE_SHARE_WRITE, under the sharing rules of CreateFileW.
// ERROR_FILE_EXISTS when failIfExists and the target exists.
BOOL CopyFileW(LPCWSTR from, LPCWSTR to, BOOL failIfExists);
// Renames a file or folder; fails with ERROR_ALREADY_EXISTS when the target
// exists (a change of case only is allowed) and with ERROR_SHARING_VIOLATION
// while a handle without FILE_SHARE_DELETE is open on the source. A file
// moves across file systems by copy and delete; a folder does not.
BOOL MoveFileW(LPCWSTR from, LPCWSTR to);
// MoveFileW, and with MOVEFILE_REPLACE_EXISTING an existing file is
// replaced in one step (readers see the old file or the new one, never
// neither): refused with ERROR_ACCESS_DENIED for a read-only file or a
// folder and with ERROR_SHARING_VIOLATION while a handle without
// FILE_SHARE_DELETE is open on it; without MOVEFILE_COPY_ALLOWED a file
// does not then replace one on another file system (ERROR_NOT_SAME_DEVICE).
constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;
constexpr DWORD MOVEFILE_COPY_ALLOWED = 0x2;
constexpr DWORD MOVEFILE_WRITE_THROUGH = 0x8;
BOOL MoveFileExW(LPCWSTR from, LPCWSTR to, DWORD flags);
// ERROR_ALREADY_EXISTS when the folder (or a file of that name) exists,
// ERROR_PATH_NOT_FOUND when its parent is missing.
BOOL CreateDirectoryW(LPCWSTR path, LPVOID securityAttributes);
// The current folder in the home system's form (homePath, paths.h). Returns
// the length without the terminator, or the size needed with it when the
// buffer is too small.
DWORD GetCurrentDirectoryW(DWORD size, LPWSTR buffer);

struct WIN32_FILE_ATTRIBUTE_DATA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
};
enum GET_FILEEX_INFO_LEVELS { GetFileExInfoStandard = 0 };
BOOL GetFileAttributesExW(LPCWSTR path, GET_FILEEX_INFO_LEVELS level, LPVOID info);

// Opening files with the home system's sharing rules. A handle holds its
// access and its share mode for its whole life, and other opens are checked
// against them across processes (open-file-description locks on bytes far
// past any content): an open fails with ERROR_SHARING_VIOLATION when it asks
// for access another handle does not share, or denies access another handle
// already has. DeleteFileW fails the same way while a handle without
// FILE_SHARE_DELETE is open on the file.
//
// Two handles of one process are checked against each other like handles of
// two processes. A handle with write access is opened read-write underneath
// (the lock needs a readable file). A handle opened in this process is shared
// with a child made by fork() until one of them closes it. Where the file
// system has no such locks, opens do not see each other.
constexpr DWORD GENERIC_READ = 0x80000000u;
constexpr DWORD GENERIC_WRITE = 0x40000000u;
constexpr DWORD GENERIC_ALL = 0x10000000u;
constexpr DWORD DELETE = 0x00010000u;
constexpr DWORD FILE_SHARE_READ = 0x1;
constexpr DWORD FILE_SHARE_WRITE = 0x2;
constexpr DWORD FILE_SHARE_DELETE = 0x4;
constexpr DWORD CREATE_NEW = 1;
constexpr DWORD CREATE_ALWAYS = 2;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD OPEN_ALWAYS = 4;
constexpr DWORD TRUNCATE_EXISTING = 5;
constexpr DWORD FILE_BEGIN = 0;
constexpr DWORD FILE_CURRENT = 1;
constexpr DWORD FILE_END = 2;
constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFFu;
constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFFu;

// CREATE_ALWAYS and OPEN_ALWAYS on an existing file succeed and set
// ERROR_ALREADY_EXISTS; a folder cannot be opened (ERROR_ACCESS_DENIED).
// The flags and the template are ignored. Failure gives INVALID_HANDLE_VALUE.
HANDLE CreateFileW(LPCWSTR path, DWORD access, DWORD shareMode, LPVOID securityAttributes,
                   DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile);
HANDLE CreateFileA(LPCSTR path, DWORD access, DWORD shareMode, LPVOID securityAttributes,
                   DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile);
// ReadFile at the end of the file succeeds with 0 bytes read. Reading needs
// read access, writing write access (ERROR_ACCESS_DENIED otherwise).
// SetFilePointer without distanceHigh moves by a signed 32-bit distance and
// fails with ERROR_INVALID_PARAMETER when the new position needs more bits;
// a position before the start fails with ERROR_NEGATIVE_SEEK. GetFileTime
// gives the birth time as creation time when the file system keeps one,
// else the last-write time.
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read, LPVOID overlapped);
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD written, LPVOID overlapped);
DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD method);
DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh);
BOOL GetFileTime(HANDLE file, FILETIME* creation, FILETIME* lastAccess, FILETIME* lastWrite);
BOOL FlushFileBuffers(HANDLE file);
// Cuts or extends the file to end at the handle's current position (the
// position stays); ERROR_ACCESS_DENIED without write access.
BOOL SetEndOfFile(HANDLE file);

// Calendar conversions in UTC (years 1601 to 30827; SystemTimeToFileTime
// checks every field and ignores wDayOfWeek). FileTimeToLocalFileTime adds
// the local time zone's current offset from UTC, as the home system does.
BOOL FileTimeToSystemTime(const FILETIME* fileTime, SYSTEMTIME* systemTime);
BOOL SystemTimeToFileTime(const SYSTEMTIME* systemTime, FILETIME* fileTime);
BOOL FileTimeToLocalFileTime(const FILETIME* utc, FILETIME* local);
void GetSystemTimeAsFileTime(FILETIME* now);
void GetLocalTime(SYSTEMTIME* now);


// Listing a folder: FindFirstFileW takes "folder\pattern" (the folder
// through nativePath, the current one when absent) where "*" stands for any
// run of characters and "?" for one, names compared without case; "*.*" is
// "*". A folder other than a drive root lists "." and ".." first, the other
// entries follow in upper-cased name order, as one snapshot taken when the
// search starts. ERROR_PATH_NOT_FOUND for a missing folder,
// ERROR_FILE_NOT_FOUND when nothing matches, ERROR_NO_MORE_FILES from
// FindNextFileW at the end. Attributes are those of GetFileAttributesW;
// folders have size 0; there are no short names (cAlternateFileName is
// empty). Names that do not fit cFileName are left out. FindClose ends a
// search (ERROR_INVALID_HANDLE for any other handle).
struct WIN32_FIND_DATAW {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  WCHAR cFileName[MAX_PATH];
  WCHAR cAlternateFileName[14];
};
HANDLE FindFirstFileW(LPCWSTR pattern, WIN32_FIND_DATAW* found);
BOOL FindNextFileW(HANDLE search, WIN32_FIND_DATAW* found);
BOOL FindClose(HANDLE search);

// The temporary folder: TMP, else TEMP, else USERPROFILE, else the
// machine's temporary folder in the home system's form, always ending in
// "\". Answers the length without the terminator, or the size needed with
// it when the buffer is too small.
DWORD GetTempPathW(DWORD size, LPWSTR buffer);
DWORD GetTempPathA(DWORD size, LPSTR buffer);
// "<folder>\<up to 3 characters of prefix><hex>.TMP" into `name` (MAX_PATH
// characters). With unique 0 a free number is found and the file is made
// empty at once, atomically (no two callers, threads or processes, get the
// same name), and that number is the answer; another unique value only
// forms the name (low 16 bits) and answers the value. 0 on failure:
// ERROR_DIRECTORY for a missing folder, ERROR_BUFFER_OVERFLOW for a folder
// name over MAX_PATH - 14 characters, ERROR_FILE_EXISTS when every number
// is taken.
UINT GetTempFileNameW(LPCWSTR folder, LPCWSTR prefix, UINT unique, LPWSTR name);
UINT GetTempFileNameA(LPCSTR folder, LPCSTR prefix, UINT unique, LPSTR name);
