// The command table: the command groups and commands that regCmds.dat
// offers the host besides the built-in commands.
//
// The file is a plain sequence of RSA blocks, each the PKCS#1 v1.5 type 1
// form of one piece of the text made with our private key; the public key
// decodes it. The text (code page 1250 with "\U+" escapes) names groups, one
// tool module each, and their commands:
//
//   ; comment
//   module.vmx : second.vmx : %FOLDER%\sub
//   : localName : _globalName : VARLEK2D : exportName : reserved : arg : arg
//
// A group line holds up to three fields, a command line (first non-blank
// character ":") five fields and then optional arguments, split at ":". In
// an argument, and nowhere else, "\" takes the next character literally,
// "\n" is a line feed and "\t" a tab. Fields and arguments are trimmed of
// spaces and tabs. Commands are numbered from 0 across all groups in file
// order; the dispatcher knows command k as 0x10000 + k.
//
// Anything outside the widths below (a longer line, field or argument), a
// trailing backslash in an argument or a group line with a fourth field makes
// the whole file invalid: the table stays empty.
#pragma once

#include <openssl/types.h>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/win_types.h"

// Widths of the text fields in units, terminator included.
inline constexpr std::size_t kModuleUnits = 256;
inline constexpr std::size_t kFolderUnits = 1024;
inline constexpr std::size_t kCommandFieldUnits = 30;
inline constexpr std::size_t kArgumentBytes = 2048;
inline constexpr std::size_t kLineUnits = 2048;

// Above this many commands loading warns that the entry points run short.
inline constexpr std::size_t kCommandCountWarning = 1100;

// The key that decodes the file is only ever the resource "BINARY"
// "RSA_KEY" built into the plug-in's own module, so only files made with the
// matching private key load: the modulus, then the public exponent, each a
// 32-bit little-endian byte count followed by that many bytes of an OpenSSL
// MPI.

// Removes spaces and tabs at both ends, in place.
void trimBlanks(std::u16string& text);

class cmdStack {
 public:
  // A command function of a tool module: argument count and code page 1250
  // texts (null when the count is 0).
  using commandFunction = int (*)(int argc, char** argv);
  using argumentSlot = std::array<char, kArgumentBytes>;

  struct cmdEntry {
    std::u16string commandGroup;  // host command group (field 3)
    std::u16string localName;     // field 1
    std::u16string globalName;    // field 2; may begin with "_"
    std::u16string exportName;    // export of the group's module (field 4)
    std::u16string reserved;      // field 5, kept as it stands
    commandFunction function = nullptr;  // looked up on the first run
    int key = 0;                  // position among all commands of the file
    std::vector<argumentSlot> arguments;  // NUL-terminated code page 1250 texts
  };

  struct cmdGroup {
    std::u16string module;        // tool module file name
    std::u16string secondModule;  // loaded with the first, from the same folder
    std::u16string folder;        // may hold %VAR% references; empty: LtExecDir
    HMODULE hModule = nullptr;    // not owned
    HMODULE hSecond = nullptr;    // not owned
    std::vector<cmdEntry> commands;
  };

  // `keyModule` carries the resource "BINARY" "RSA_KEY".
  explicit cmdStack(HMODULE keyModule = nullptr);

  // Reads, decodes and parses the file. True when the whole text parsed;
  // false, and an empty table, when the key or the file cannot be read, the
  // file does not decode or its text is invalid.
  bool load(const WCHAR* path);

  // Reads the public key from the resource into `key`.
  bool loadKey(RSA* key) const;
  // Reads the whole file and decodes it into `bytes`.
  static bool readFile(const WCHAR* path, RSA* key, std::vector<BYTE>& bytes);
  // Decodes `size` bytes of 256-byte blocks (RSA_size of the key) into the
  // concatenated pieces. Every piece holds at most 215 bytes (block size
  // minus 41); every piece but the last exactly that.
  static bool decode(RSA* key, const BYTE* data, std::size_t size, std::vector<BYTE>& bytes);
  // Converts decoded text to UTF-16 and parses it into the table; on an
  // invalid text the table is emptied and false returned.
  bool parseText(const BYTE* text, std::size_t length);
  // Parses one group and its commands from `cursor`, numbering from
  // `counter`. Afterwards `cursor` is at the next group line, or null at the
  // end of the text; on an invalid group line it is unchanged and the result
  // false. False too when the text held no group line.
  static bool parseGroup(const WCHAR*& cursor, int& counter, cmdGroup& group);

  // Registration with the host and running (the command runner library,
  // vlcore_runner). Command k is registered under entry point k.
  bool registerCmds();
  // Removes nothing itself: the exit routine removes the command group.
  bool unregisterCmds();
  static void registerOne(const WCHAR* localName, const WCHAR* globalName,
                          const WCHAR* commandGroup, void (*function)());
  // The command function's result; 0 when no group holds the key or the
  // command could not run.
  int run(int key);
  // -1 when the group has no command with the key or it could not run.
  static int runInGroup(int key, cmdGroup& group);
  // Loads the group's modules on first use; true when they are loaded.
  static bool loadModules(cmdGroup& group);

  std::vector<cmdGroup>& groups() { return groups_; }
  const std::vector<cmdGroup>& groups() const { return groups_; }
  std::size_t commandCount() const;

 private:
  // The bytes of the key file or of the key resource.
  bool keyBytes(std::vector<BYTE>& bytes) const;
  // The information box for a table that leaves few entry points spare.
  static void warnCommandCount(std::size_t count);

  HMODULE keyModule_;
  std::vector<cmdGroup> groups_;
};
