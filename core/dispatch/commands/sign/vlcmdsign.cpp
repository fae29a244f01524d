// vlcmdsign: makes the command table file regCmds.dat and its key.
//
//   vlcmdsign genkey <private key>
//       A new 2048-bit RSA key pair, written as PEM readable by the owner
//       only. An existing file is kept.
//   vlcmdsign pubkey <private key> <key file> <resource text>
//       The public key as the loader reads it (the modulus, then the
//       exponent, each a 32-bit little-endian count followed by an OpenSSL
//       MPI), once as a key file and once as a resource text item
//       "BINARY BINARY RSA_KEY hex ... end".
//   vlcmdsign sign <private key> <source> <regCmds.dat>
//       The source, UTF-8 text in the table's own line format, converted to
//       code page 1250 (a character the code page lacks becomes its "\U+"
//       escape), cut into pieces of the block size minus 41 bytes, each
//       padded as PKCS#1 v1.5 type 1 and transformed with the private key
//       into one block.
//
// The private key stays in the build folder; only the public key ships.
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "text/text_conversion.h"
#include "platform/codepage.h"
#include "platform/text.h"

namespace {

constexpr int kKeyBits = 2048;
constexpr int kBlockReserve = 41;

struct PkeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CtxFree {
  void operator()(EVP_PKEY_CTX* ctx) const { EVP_PKEY_CTX_free(ctx); }
};
struct BnFree {
  void operator()(BIGNUM* number) const { BN_free(number); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;

int fail(const std::string& what) {
  std::fprintf(stderr, "vlcmdsign: %s\n", what.c_str());
  return 1;
}

bool readBytes(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool writeBytes(const std::string& path, const void* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  return static_cast<bool>(out.flush());
}

Pkey readPrivateKey(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return nullptr;
  Pkey key(PEM_read_PrivateKey(file, nullptr, nullptr, nullptr));
  std::fclose(file);
  if (key && EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA) key.reset();
  return key;
}

int genkey(const std::string& path) {
  namespace fs = std::filesystem;
  if (fs::exists(path)) return 0;
  Pkey key(EVP_RSA_gen(kKeyBits));
  if (!key) return fail("cannot generate a key");
  std::string temporary = path + ".new";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) return fail("cannot write " + temporary);
  std::error_code ec;
  fs::permissions(temporary, fs::perms::owner_read | fs::perms::owner_write,
                  fs::perm_options::replace, ec);
  bool ok = !ec && PEM_write_PrivateKey(file, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
  ok = std::fclose(file) == 0 && ok;
  if (ok) fs::rename(temporary, path, ec);
  if (!ok || ec) {
    fs::remove(temporary, ec);
    return fail("cannot write " + path);
  }
  return 0;
}

// One key record: little-endian count, then the MPI.
bool appendRecord(const EVP_PKEY* key, const char* name, std::string& out) {
  BIGNUM* raw = nullptr;
  if (!EVP_PKEY_get_bn_param(key, name, &raw)) return false;
  std::unique_ptr<BIGNUM, BnFree> number(raw);
  int size = BN_bn2mpi(number.get(), nullptr);
  std::vector<unsigned char> mpi(size);
  BN_bn2mpi(number.get(), mpi.data());
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((size >> shift) & 0xFF);
  out.append(mpi.begin(), mpi.end());
  return true;
}

int pubkey(const std::string& keyPath, const std::string& keyFile, const std::string& resource) {
  Pkey key = readPrivateKey(keyPath);
  if (!key) return fail("no RSA private key in " + keyPath);
  std::string records;
  if (!appendRecord(key.get(), OSSL_PKEY_PARAM_RSA_N, records) ||
      !appendRecord(key.get(), OSSL_PKEY_PARAM_RSA_E, records))
    return fail("cannot read the public key of " + keyPath);
  if (!writeBytes(keyFile, records.data(), records.size())) return fail("cannot write " + keyFile);

  std::string text =
      "# The public key of the command table regCmds.dat (made by the build).\n"
      "BINARY BINARY RSA_KEY hex\n";
  static const char kDigits[] = "0123456789abcdef";
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (i % 32 == 0) text += "  ";
    auto byte = static_cast<unsigned char>(records[i]);
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xF];
    if (i % 32 == 31 || i + 1 == records.size()) text += '\n';
  }
  text += "end\n";
  if (!writeBytes(resource, text.data(), text.size())) return fail("cannot write " + resource);
  return 0;
}

// The source as the loader's decoded text: code page 1250 with escapes.
bool sourceText(const std::string& path, std::string& narrow) {
  std::string utf8;
  if (!readBytes(path, utf8)) return false;
  std::u16string wide = vl::text::fromUtf8(utf8);
  if (vl::text::toUtf8(wide) != utf8) return false;  // not well-formed UTF-8
  if (wide.find(u'\0') != std::u16string::npos) return false;
  std::vector<char> buffer(7 * (wide.size() + 1));
  wideToNarrow(static_cast<int>(wide.size() + 1), wide.c_str(), buffer.data(), CP_1250);
  narrow.assign(buffer.data());
  return true;
}

int sign(const std::string& keyPath, const std::string& source, const std::string& output) {
  Pkey key = readPrivateKey(keyPath);
  if (!key) return fail("no RSA private key in " + keyPath);
  std::string text;
  if (!sourceText(source, text)) return fail(source + " is not UTF-8 text");
  const int block = EVP_PKEY_get_size(key.get());
  if (block <= kBlockReserve) return fail("key too small");
  const std::size_t piece = block - kBlockReserve;

  std::unique_ptr<EVP_PKEY_CTX, CtxFree> ctx(EVP_PKEY_CTX_new(key.get(), nullptr));
  if (!ctx || EVP_PKEY_sign_init(ctx.get()) <= 0 ||
      EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0)
    return fail("cannot set up signing");
  std::string encoded;
  std::vector<unsigned char> out(block);
  for (std::size_t at = 0; at < text.size(); at += piece) {
    std::size_t n = std::min(piece, text.size() - at);
    std::size_t outLength = out.size();
    if (EVP_PKEY_sign(ctx.get(), out.data(), &outLength,
                      reinterpret_cast<const unsigned char*>(text.data() + at), n) <= 0 ||
        outLength != static_cast<std::size_t>(block))
      return fail("signing failed");
    encoded.append(reinterpret_cast<const char*>(out.data()), outLength);
  }
  if (!writeBytes(output, encoded.data(), encoded.size())) return fail("cannot write " + output);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "genkey") return genkey(args[1]);
  if (args.size() == 4 && args[0] == "pubkey") return pubkey(args[1], args[2], args[3]);
  if (args.size() == 4 && args[0] == "sign") return sign(args[1], args[2], args[3]);
  std::fprintf(stderr,
               "usage: vlcmdsign genkey <private key>\n"
               "       vlcmdsign pubkey <private key> <key file> <resource text>\n"
               "       vlcmdsign sign <private key> <source> <regCmds.dat>\n");
  return 2;
}
