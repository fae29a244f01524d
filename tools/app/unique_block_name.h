// Names of the module's anonymous blocks: "*UMSVL9" and a counter in
// upper-case hexadecimal, one counter for the whole module.
#pragma once

// Buffers for a name hold at least this many bytes.
inline constexpr int kUniqueBlockNameSize = 16;

// A counter of anonymous block names; the module keeps one.
class anonymousBlockCounter {
 public:
  // Writes the next name into the buffer and returns it. The first call
  // starts the counter at its start value; later calls ignore theirs.
  char* next(char* buffer, int start);

 private:
  bool started_ = false;
  unsigned value_ = 0;
};

// The next name of the module's counter (see anonymousBlockCounter::next).
char* uniqueBlockName(char* buffer, int start = 0);
