#include "report/stamp_date.h"

#include <array>
#include <cctype>
#include <optional>
#include <vector>

#include "base/text_copy.h"

namespace vl {

namespace {

struct StampDate {
  int year = 0, month = 0, day = 0;
  bool hasTime = false;
  int hour = 0, minute = 0, second = 0;
};

constexpr std::array<std::string_view, 12> monthNames = {
    "january", "february", "march",     "april",   "may",      "june",
    "july",    "august",   "september", "october", "november", "december"};
constexpr std::array<std::string_view, 7> dayNames = {
    "sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday"};

std::string lowered(std::string_view word) {
  std::string low(word);
  for (char& c : low)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return low;
}

// A month or day name in full or cut to its first three letters.
template <std::size_t N>
int nameIndex(std::string_view word, const std::array<std::string_view, N>& names) {
  std::string low = lowered(word);
  for (std::size_t i = 0; i < N; ++i)
    if (low == names[i] || (low.size() == 3 && names[i].substr(0, 3) == low))
      return static_cast<int>(i);
  return -1;
}

bool allDigits(std::string_view text) {
  if (text.empty() || text.size() > 4)
    return false;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c)))
      return false;
  return true;
}

int number(std::string_view digits) {
  int value = 0;
  for (char c : digits)
    value = value * 10 + (c - '0');
  return value;
}

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    std::size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == text.npos)
      return parts;
    text.remove_prefix(at + 1);
  }
}

// "h:mm" or "h:mm:ss".
bool readTime(std::string_view word, StampDate& date) {
  auto parts = split(word, ':');
  if (parts.size() < 2 || parts.size() > 3)
    return false;
  for (auto part : parts)
    if (!allDigits(part) || part.size() > 2)
      return false;
  date.hour = number(parts[0]);
  date.minute = number(parts[1]);
  date.second = parts.size() == 3 ? number(parts[2]) : 0;
  date.hasTime = true;
  return date.hour < 24 && date.minute < 60 && date.second < 60;
}

bool isLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

bool validDate(const StampDate& date) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (date.year < 100 || date.year > 9999 || date.month < 1 || date.month > 12 || date.day < 1)
    return false;
  int last = days[date.month - 1] + (date.month == 2 && isLeapYear(date.year) ? 1 : 0);
  return date.day <= last;
}

// The stamp's words: an optional day name, then the date as month name,
// day and year in either order ("Dec 26 2026", "26 Dec 2026") or as
// "26.12.2026", and an optional time anywhere after the day name.
std::optional<StampDate> readStamp(std::string_view text) {
  std::vector<std::string_view> words;
  for (std::size_t at = 0; at < text.size();) {
    if (text[at] == ' ' || text[at] == '\t' || text[at] == ',') {
      ++at;
      continue;
    }
    std::size_t end = text.find_first_of(" \t,", at);
    if (end == text.npos)
      end = text.size();
    words.push_back(text.substr(at, end - at));
    at = end;
  }
  if (!words.empty() && nameIndex(words.front(), dayNames) >= 0)
    words.erase(words.begin());

  StampDate date;
  std::vector<std::string_view> dateWords;
  for (auto word : words) {
    if (word.find(':') != word.npos) {
      if (date.hasTime || !readTime(word, date))
        return std::nullopt;
    } else {
      dateWords.push_back(word);
    }
  }

  if (dateWords.size() == 1) {
    auto parts = split(dateWords[0], '.');
    if (parts.size() != 3 || !allDigits(parts[0]) || !allDigits(parts[1]) ||
        !allDigits(parts[2]) || parts[2].size() < 3)
      return std::nullopt;
    date.day = number(parts[0]);
    date.month = number(parts[1]);
    date.year = number(parts[2]);
  } else if (dateWords.size() == 3) {
    int month = nameIndex(dateWords[0], monthNames);
    std::string_view day = dateWords[1];
    if (month < 0) {
      month = nameIndex(dateWords[1], monthNames);
      day = dateWords[0];
    }
    if (month < 0 || !allDigits(day) || day.size() > 2 || !allDigits(dateWords[2]) ||
        dateWords[2].size() < 3)
      return std::nullopt;
    date.month = month + 1;
    date.day = number(day);
    date.year = number(dateWords[2]);
  } else {
    return std::nullopt;
  }
  if (!validDate(date))
    return std::nullopt;
  return date;
}

std::string twoDigits(int value) {
  return std::string{char('0' + value / 10), char('0' + value % 10)};
}

// Day and month without leading zeros, hours without, minutes and seconds
// with: the Czech short date and time.
std::string systemForm(const StampDate& date) {
  std::string text = std::to_string(date.day);
  text.append(".").append(std::to_string(date.month)).append(".").append(std::to_string(date.year));
  if (date.hasTime)
    text.append(" ").append(std::to_string(date.hour)).append(":").append(twoDigits(date.minute))
        .append(":").append(twoDigits(date.second));
  return text;
}

}  // namespace

std::string stampInSystemForm(std::string_view stamp) {
  auto date = readStamp(stamp);
  return date ? systemForm(*date) : std::string(stamp);
}

std::u16string stampInSystemForm(std::u16string_view stamp) {
  std::string ascii;
  if (!toAscii(stamp, ascii))
    return std::u16string(stamp);
  auto date = readStamp(ascii);
  return date ? asciiText<char16_t>(systemForm(*date)) : std::u16string(stamp);
}

}  // namespace vl
