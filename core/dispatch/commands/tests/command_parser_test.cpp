// The decoded text of the command table parsed into groups and commands.
#include <gtest/gtest.h>

#include <string>

#include "dispatch/commands/cmd_stack.h"
#include "platform/text.h"

namespace {

// The table as text: one line per group "[module|second|folder]", one per
// command "  key [local|global|group|export|reserved]" followed by its
// arguments in braces; texts in UTF-8.
std::string dump(const cmdStack& table) {
  std::string out;
  auto u8 = [](const std::u16string& text) { return vl::text::toUtf8(text); };
  for (const auto& group : table.groups()) {
    out += '[';
    out += u8(group.module) + "|" + u8(group.secondModule) + "|" + u8(group.folder) + "]\n";
    for (const auto& c : group.commands) {
      out += "  " + std::to_string(c.key) + " [" + u8(c.localName) + "|" + u8(c.globalName) +
             "|" + u8(c.commandGroup) + "|" + u8(c.exportName) + "|" + u8(c.reserved) + "]";
      for (const auto& slot : c.arguments) {
        out += '{';
        out += vl::text::cp1250ToUtf8(slot.data()) + "}";
      }
      out += "\n";
    }
  }
  return out;
}

struct ParseCase {
  const char* what;
  std::string text;  // code page 1250
  bool ok;
  std::string table;
};

bool parse(const std::string& text, cmdStack& table) {
  return table.parseText(reinterpret_cast<const BYTE*>(text.data()), text.size());
}

TEST(CommandTableText, ParsesGroupsCommandsAndArguments) {
  const ParseCase cases[] = {
      {"empty text", "", true, ""},
      {"comments and blank lines only", "; one\n  \t; two\r\n\r\n   \n;", true, ""},
      {"module and two colons", "mod.vmx::\n", true, "[mod.vmx||]\n"},
      {"one colon after the folder", "m:s:f:\n", true, "[m|s|f]\n"},
      {"four fields give an empty reserved field and no arguments",
       "m\n:l:g:grp:exp\n", true, "[m||]\n  0 [l|g|grp|exp|]\n"},
      {"argument escapes: a word, an escaped colon and backslash, an empty one",
       "m\n:l:g:grp:e:r:word:\\:a\\\\b::\n", true, "[m||]\n  0 [l|g|grp|e|r]{word}{:a\\b}{}\n"},
      {"a colon at the very end adds no argument; nothing after the fifth field none",
       "m\n:l:g:grp:e:r:x:\n:l2:g:grp:e:r:\n", true,
       "[m||]\n  0 [l|g|grp|e|r]{x}\n  1 [l2|g|grp|e|r]\n"},
      {"line feed and tab escapes, trimmed after they are resolved",
       "m\n:l:g:grp:e:r:x\\ny\\tz:\\ a\\ :\\t\n", true, "[m||]\n  0 [l|g|grp|e|r]{x\ny\tz}{a}{}\n"},
      {"keys run across groups in file order",
       "a.vmx\n:a1\n:a2\nb.vmx\n:b1\n:b2\n:b3\n", true,
       "[a.vmx||]\n  0 [a1||||]\n  1 [a2||||]\n[b.vmx||]\n  2 [b1||||]\n  3 [b2||||]\n  4 [b3||||]\n"},
      {"blanks around every field go, blanks inside stay",
       " \t m o d \t: s\t:\tf f \n: \t l n \t:g: grp :e x p: r \t: a b \t:c\n", true,
       "[m o d|s|f f]\n  0 [l n|g|grp|e x p|r]{a b}{c}\n"},
      {"blanks after the last colon make one empty argument",
       "m\n:l:g:grp:e:r:a: \t\n", true, "[m||]\n  0 [l|g|grp|e|r]{a}{}\n"},
      {"CR LF, lone CR, LF and no line end at the close",
       "a\r\n:c1\r:c2\nb\r\n:c3", true, "[a||]\n  0 [c1||||]\n  1 [c2||||]\n[b||]\n  2 [c3||||]\n"},
      {"comments between commands are skipped", "m\n:c1\n ; :x\n\n:c2\n", true,
       "[m||]\n  0 [c1||||]\n  1 [c2||||]\n"},
      {"a group without commands", "a\nb\n:c\n", true, "[a||]\n[b||]\n  0 [c||||]\n"},
      {"a command line before any group line is the group line", ":a:b\n:c\n", true,
       "[|a|b]\n  0 [c||||]\n"},
      {"escapes of the code page conversion and code page 1250 text",
       "k\\U+00e5.vmx\n:\x8A\xE1ra:g:grp:e:r:\xE8\xE1ra:k\\U+00e5\n", true,
       "[kå.vmx||]\n  0 [Šára|g|grp|e|r]{čára}{k\\U+00e5}\n"},
      {"parsing stops at the first NUL", std::string("m\n:c1\n\0:c2\n", 12), true,
       "[m||]\n  0 [c1||||]\n"},
      {"a backslash elsewhere is a plain character", "m:s:%VL%\\sub\n:l\\n:g\n", true,
       "[m|s|%VL%\\sub]\n  0 [l\\n|g|||]\n"},

      {"a group line with a fourth field", "m.vmx:s.vmx:f:x\n:c\n", false, ""},
      {"a fourth field in a later group discards the whole table",
       "a.vmx\n:c1\nb.vmx:s:f:x\n:c2\n", false, ""},
      {"two colons after the folder", "m:s:f::\n", false, ""},
      {"a command line before any group line with more than three fields", ":a:b:c:d\n", false,
       ""},
      {"a backslash that ends an argument", "m\n:l:g:grp:e:r:abc\\\n", false, ""},
  };
  for (const auto& c : cases) {
    cmdStack table;
    EXPECT_EQ(parse(c.text, table), c.ok) << c.what;
    EXPECT_EQ(dump(table), c.table) << c.what;
  }
}

TEST(CommandTableText, ParsingLeavesModulesAndFunctionsUnset) {
  cmdStack table;
  ASSERT_TRUE(parse("m:s\n:c1\n:c2:g:grp:e:r:a\n", table));
  ASSERT_EQ(table.groups().size(), 1u);
  EXPECT_EQ(table.groups()[0].hModule, nullptr);
  EXPECT_EQ(table.groups()[0].hSecond, nullptr);
  for (const auto& c : table.groups()[0].commands) EXPECT_EQ(c.function, nullptr);
  EXPECT_EQ(table.commandCount(), 2u);
}

// Widths of lines, fields and arguments: the longest that fits loads, one
// more makes the file invalid. Fields count their blanks before trimming.
TEST(CommandTableText, RejectsTextsWiderThanTheirFields) {
  auto repeat = [](std::size_t n, const std::string& unit = "x") {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += unit;
    return s;
  };
  struct Width {
    const char* what;
    std::string (*make)(std::size_t, decltype(repeat)&);
    std::size_t fits;
  };
  const Width widths[] = {
      {"module", [](std::size_t n, decltype(repeat)& r) { return r(n) + "\n"; }, 255},
      {"second module", [](std::size_t n, decltype(repeat)& r) { return "m:" + r(n) + "\n"; }, 255},
      {"folder", [](std::size_t n, decltype(repeat)& r) { return "m::" + r(n) + "\n"; }, 1023},
      {"local name", [](std::size_t n, decltype(repeat)& r) { return "m\n:" + r(n) + "\n"; }, 29},
      {"local name with blanks",
       [](std::size_t n, decltype(repeat)& r) { return "m\n: " + r(n - 2) + " \n"; }, 29},
      {"reserved field",
       [](std::size_t n, decltype(repeat)& r) { return "m\n:l:g:c:e:" + r(n) + "\n"; }, 29},
      {"line", [](std::size_t n, decltype(repeat)& r) { return "m\n;" + r(n - 1) + "\n"; }, 2047},
      // Each escape is one unit of the line but seven bytes of the argument.
      {"argument in code page 1250",
       [](std::size_t n, decltype(repeat)& r) {
         return "m\n:l:g:c:e:r:" + r(n / 7, "\\U+00e5") + r(n % 7) + "\n";
       },
       2047},
  };
  for (const auto& w : widths) {
    cmdStack fits, wider;
    EXPECT_TRUE(parse(w.make(w.fits, repeat), fits)) << w.what;
    EXPECT_FALSE(parse(w.make(w.fits + 1, repeat), wider)) << w.what;
    EXPECT_TRUE(wider.groups().empty()) << w.what;
  }
}

TEST(CommandTableText, TrimBlanksRemovesSpacesAndTabsAtBothEnds) {
  std::u16string text = u" \t a \t b\t ";
  trimBlanks(text);
  EXPECT_EQ(text, u"a \t b");
  std::u16string blank = u" \t";
  trimBlanks(blank);
  EXPECT_EQ(blank, u"");
}

}  // namespace
