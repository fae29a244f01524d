// Counting equal texts of a dimension description: each distinct text once
// with the number of times it was added, in the order of first appearance.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class dimDescTally {
 public:
  struct entry {
    std::string text;
    int count = 0;
    std::uint32_t hash = 0;
  };
  using list = std::vector<entry>;

  // The text's hash: its length in bytes, each byte (as a signed 8-bit
  // value widened to 32 bits) XOR-ed in after a left shift of 8, 16, 24, 0,
  // 8, ... bits in turn.
  static std::uint32_t hashOf(const std::string& text);

  // Counts the text into a list: one more for the entry of equal hash and
  // equal bytes, else a new entry of count 1 at the end.
  static void add(list& entries, const std::string& text);
  // The entry as written: its text when counted once, else "<count>x <text>".
  static std::string countForm(const entry& e);
  // The entries joined by the separator. Forced: every entry in its count
  // form; otherwise a list of exactly one entry gives its bare text and any
  // other list the count forms.
  static std::string join(const list& entries, const char* separator, bool forced);
  // The bare texts joined by the separator, without counts.
  static std::string joinTexts(const list& entries, const char* separator);
  // Sorts by text, bytes compared unsigned.
  static void sortByText(list& entries);

  void addText(const std::string& text) { add(texts, text); }
  void addUnderline(const std::string& text) { add(underlines, text); }

  list texts;       // description texts
  list underlines;  // underline texts
};
