// Library folders and their locks: the function table's GetLibraryPath
// (slot 1) and LockLibrary (slot 44).
//
// The folder of each library kind is a value of section LIBRARY_PATHS of
// the profile's Dat\Library.ini. Before a tool changes library files it
// takes the kind's lock: a lock file "<key>.share" in the library folder,
// held open in the sharing mode of the lock, so that two processes on one
// shared folder cannot both hold an exclusive lock.
#pragma once

struct Export2D;

// Library kinds 0 to 32.
inline constexpr int kLibraryKindCount = 33;

// The key of a kind in LIBRARY_PATHS, null outside 0 to 32.
const char* libraryKey(int kind);

// The kind's folder into buffer (code page 1250, at most size - 1 bytes and
// a terminator): the configured value, for kinds 9, 10 and 31 without one
// trailing separator, for the others ending in "\"; true. Without a value
// the profile folder followed by "\DAT" and false. A null buffer or a size
// below 1 gets nothing and false.
bool GetLibraryPath(int kind, char* buffer, int size);

// Lock flags.
inline constexpr int kLockExclusive = 1;
inline constexpr int kUnlockShared = 2;
inline constexpr int kUnlockExclusive = 4;
inline constexpr int kUnlockAll = kUnlockShared | kUnlockExclusive;
inline constexpr int kLockTellRefusal = 8;
// Results.
inline constexpr int kLockDone = 1;
inline constexpr int kLockSharedInstead = 2;
inline constexpr int kLockFailed = 3;

// The string shown with kLockTellRefusal when the exclusive lock is refused.
inline constexpr unsigned kLibraryBusyText = 10006;

// Takes or releases the kind's lock (flags above; none of 1, 2, 4 takes a
// shared lock). 1 done, 2 exclusive refused but shared taken, 3 failed; 3
// for a kind outside 0 to 32 or one without a configured folder.
int LockLibrary(int kind, int flags);

// Releases every lock of the process and deletes its lock files (exit).
void releaseLibraryLocks();

// Puts slots 1 and 44 into the table.
void fillLibrarySlots(Export2D& t);
