// The escaped form in which the second family of settings stores keeps its
// texts in INI values, which cannot hold line breaks and lose surrounding
// blanks and quotes.
//
// Escapes: "\\" a backslash, "\n" a line feed, "\r" a carriage return, "\t" a
// tab, "\$" a dollar sign (written only at the start of a value, so that a
// text "$EMPTY$" does not read as the marker of an absent value) and, inside
// string lists, "\|" a bar. Any other backslash is kept as it stands, so a
// path typed into the file by hand ("C:\DAT\x.ini") reads unchanged unless
// it happens to hold one of the escapes. A value that starts or ends with a
// blank or a quote is written between double quotes; the INI layer removes
// one pair of surrounding quotes on reading.
//
// A string list is its items, each escaped and followed by "|": "a|b|" is
// {"a", "b"}, "|" is {""}, and an empty value no items.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vl {

namespace escape_detail {

template <class Char>
bool needsQuotes(std::basic_string_view<Char> text) {
  auto special = [](Char c) {
    return c == Char(' ') || c == Char('\t') || c == Char('"') || c == Char('\'');
  };
  return !text.empty() && (special(text.front()) || special(text.back()));
}

template <class Char>
void appendEscaped(std::basic_string<Char>& out, std::basic_string_view<Char> text,
                   bool inList) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    Char c = text[i];
    if (c == Char('\\'))
      out += {Char('\\'), Char('\\')};
    else if (c == Char('\n'))
      out += {Char('\\'), Char('n')};
    else if (c == Char('\r'))
      out += {Char('\\'), Char('r')};
    else if (c == Char('\t'))
      out += {Char('\\'), Char('t')};
    else if (c == Char('$') && out.empty())
      out += {Char('\\'), Char('$')};
    else if (c == Char('|') && inList)
      out += {Char('\\'), Char('|')};
    else
      out += c;
  }
}

template <class Char>
std::basic_string<Char> quotedIfNeeded(std::basic_string<Char> value) {
  if (!needsQuotes(std::basic_string_view<Char>(value)))
    return value;
  return Char('"') + value + Char('"');
}

// The escape at text[i] (a backslash): appends what it stands for and
// returns how many characters it took.
template <class Char>
std::size_t unescapeOne(std::basic_string<Char>& out, std::basic_string_view<Char> text,
                        std::size_t i, bool inList) {
  if (i + 1 >= text.size()) {
    out += Char('\\');
    return 1;
  }
  Char next = text[i + 1];
  if (next == Char('\\'))
    out += Char('\\');
  else if (next == Char('n'))
    out += Char('\n');
  else if (next == Char('r'))
    out += Char('\r');
  else if (next == Char('t'))
    out += Char('\t');
  else if (next == Char('$'))
    out += Char('$');
  else if (next == Char('|') && inList)
    out += Char('|');
  else {
    out += Char('\\');
    return 1;
  }
  return 2;
}

}  // namespace escape_detail

template <class Char>
std::basic_string<Char> escapeText(std::basic_string_view<Char> text) {
  std::basic_string<Char> out;
  escape_detail::appendEscaped(out, text, false);
  return escape_detail::quotedIfNeeded(std::move(out));
}

template <class Char>
std::basic_string<Char> unescapeText(std::basic_string_view<Char> value) {
  std::basic_string<Char> out;
  for (std::size_t i = 0; i < value.size();) {
    if (value[i] == Char('\\'))
      i += escape_detail::unescapeOne(out, value, i, false);
    else
      out += value[i++];
  }
  return out;
}

template <class Char>
std::basic_string<Char> escapeList(const std::vector<std::basic_string<Char>>& items) {
  std::basic_string<Char> out;
  for (const auto& item : items) {
    std::basic_string<Char> one;
    escape_detail::appendEscaped(one, std::basic_string_view<Char>(item), true);
    out += one;
    out += Char('|');
  }
  return escape_detail::quotedIfNeeded(std::move(out));
}

// A last item without its closing bar still counts.
template <class Char>
std::vector<std::basic_string<Char>> unescapeList(std::basic_string_view<Char> value) {
  std::vector<std::basic_string<Char>> items;
  std::basic_string<Char> item;
  bool open = false;
  for (std::size_t i = 0; i < value.size();) {
    open = true;
    if (value[i] == Char('\\')) {
      i += escape_detail::unescapeOne(item, value, i, true);
    } else if (value[i] == Char('|')) {
      items.push_back(std::move(item));
      item.clear();
      open = false;
      ++i;
    } else {
      item += value[i++];
    }
  }
  if (open)
    items.push_back(std::move(item));
  return items;
}

}  // namespace vl
