#include "annotation/descriptions/dim_desc_tally.h"

#include <algorithm>

std::uint32_t dimDescTally::hashOf(const std::string& text) {
  std::uint32_t hash = std::uint32_t(text.size());
  unsigned shift = 8;
  for (char c : text) {
    std::uint32_t widened = std::uint32_t(std::int32_t(static_cast<signed char>(c)));
    hash ^= widened << shift;
    shift = (shift + 8) % 32;
  }
  return hash;
}

void dimDescTally::add(list& entries, const std::string& text) {
  std::uint32_t hash = hashOf(text);
  for (entry& e : entries)
    if (e.hash == hash && e.text == text) {
      ++e.count;
      return;
    }
  entries.push_back({text, 1, hash});
}

std::string dimDescTally::countForm(const entry& e) {
  return e.count < 2 ? e.text : std::to_string(e.count) + "x " + e.text;
}

std::string dimDescTally::join(const list& entries, const char* separator, bool forced) {
  if (!forced && entries.size() == 1)
    return entries.front().text;
  std::string out;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i)
      out += separator;
    out += countForm(entries[i]);
  }
  return out;
}

std::string dimDescTally::joinTexts(const list& entries, const char* separator) {
  std::string out;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i)
      out += separator;
    out += entries[i].text;
  }
  return out;
}

void dimDescTally::sortByText(list& entries) {
  // std::string compares its bytes as unsigned characters.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const entry& a, const entry& b) { return a.text < b.text; });
}
