// The command table reader: the input as an encoded file (RSA blocks decoded
// with the corpus key, then parsed) and as decoded text (parsed directly).
//   - a file whose size is not a multiple of 256 never decodes; decoded
//     output holds 215 bytes for every block but the last, at most 215 for
//     the last;
//   - a parsed table numbers its commands 0, 1, ... in file order, keeps
//     every field and argument within its width, and an invalid text leaves
//     the table empty.
// The seeds encoded_* were signed with the corpus key by the openssl
// command-line tool; its private half was discarded once they were made, only
// its public half is kept below.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/bn.h>
#include <openssl/rsa.h>

#include "dispatch/commands/cmd_stack.h"

namespace {

// The corpus key: modulus and exponent records as the loader reads them.
const char kCorpusKey[] =
    "050100000000010100b2ed5ad37b22c58248c7ab134d64a970e95f3e75e0c0f8"
    "5e4feaf059ab31ac6169dadcd66f4978b12eb27289f21a567170e1e41b9d62d0"
    "a8b356fda25943c19f53eadee9494f6819f5aa47d7c44ae22cb622ff64fb1f57"
    "e2ad63ad10d05f4e45c6a66f2809806c554e2e7b5e7bbdf94daa9cd2a07c74b3"
    "cf00fc2f88f3f822f69d7769cd6f9d150315637f8ff50e104993ee88a52f83bc"
    "f4b3483bc213ac5c9881d7c7cd1fee0a2ec2247dceef1e05471718803136346c"
    "6ccc1832042afb89e1b22913f4bc5b1af798224658b457c14aca3b058af93526"
    "913e5e9bb42415a186659c54d02d4bfd16443ccc54bce17d57864ce41c9e224f"
    "f750b15b2242d4a8b90700000000000003010001";

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

// The corpus key as an RSA key object, read from its two records.
RSA* corpusKey() {
  static RSA* key = [] {
    std::vector<unsigned char> bytes;
    for (const char* p = kCorpusKey; p[0] && p[1]; p += 2)
      bytes.push_back(static_cast<unsigned char>(std::stoi(std::string(p, 2), nullptr, 16)));
    const std::size_t modulusSize = bytes[0] | bytes[1] << 8;
    BIGNUM* n = BN_mpi2bn(bytes.data() + 4, static_cast<int>(modulusSize), nullptr);
    BIGNUM* e = BN_mpi2bn(bytes.data() + 8 + modulusSize,
                          static_cast<int>(bytes.size() - 8 - modulusSize), nullptr);
    RSA* rsa = RSA_new();
    check(n && e && rsa && RSA_set0_key(rsa, n, e, nullptr), "corpus key reads");
    return rsa;
  }();
  return key;
}

void checkTable(const cmdStack& table, bool ok) {
  if (!ok) {
    check(table.groups().empty(), "an invalid text leaves the table empty");
    return;
  }
  int next = 0;
  for (const auto& group : table.groups()) {
    check(group.module.size() < kModuleUnits && group.secondModule.size() < kModuleUnits &&
              group.folder.size() < kFolderUnits,
          "group fields within their widths");
    check(!group.hModule && !group.hSecond, "modules not loaded");
    for (const auto& command : group.commands) {
      check(command.key == next++, "keys run without gaps in file order");
      for (const auto* field : {&command.localName, &command.globalName, &command.commandGroup,
                                &command.exportName, &command.reserved})
        check(field->size() < kCommandFieldUnits, "command fields within their widths");
      for (const auto& slot : command.arguments)
        check(std::memchr(slot.data(), 0, slot.size()) != nullptr, "arguments terminated");
    }
  }
  check(static_cast<std::size_t>(next) == table.commandCount(), "count matches");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cmdStack text;
  checkTable(text, text.parseText(data, size));

  std::vector<BYTE> decoded;
  bool ok = cmdStack::decode(corpusKey(), data, size, decoded);
  if (size % 256 != 0) check(!ok, "a partial block never decodes");
  if (ok) {
    std::size_t blocks = size / 256;
    check(decoded.size() <= blocks * 215, "at most 215 bytes a block");
    check(blocks == 0 || decoded.size() >= (blocks - 1) * 215, "whole pieces before the last");
    cmdStack table;
    checkTable(table, table.parseText(decoded.data(), decoded.size()));
  } else {
    check(decoded.empty(), "a failed decoding gives nothing");
  }
  return 0;
}
