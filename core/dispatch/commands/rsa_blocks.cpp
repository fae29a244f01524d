// Loading the command table: the public key and the RSA block decoding.
//
// The file format needs the raw public-key operation of libcrypto's RSA
// calls, which OpenSSL 3 marks deprecated in favour of its EVP layer; the
// deprecation is silenced for this file only.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/bn.h>
#include <openssl/rsa.h>

#include <cstdint>

#include "dispatch/commands/cmd_stack.h"
#include "dispatch/commands/file_bytes.h"

namespace {

// PKCS#1 v1.5 padding takes 11 bytes of a block; the format keeps 30 more
// spare, so a piece holds the block size minus 41.
constexpr int kBlockReserve = 41;

// One key record: a 32-bit little-endian count, then an MPI of that many
// bytes. Advances past it; null when it does not convert.
BIGNUM* readRecord(const BYTE*& p, std::size_t& left) {
  if (left < 4) return nullptr;
  std::uint32_t count = p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24;
  if (count > left - 4 || count > INT32_MAX) return nullptr;
  BIGNUM* number = BN_new();
  if (!number) return nullptr;
  if (!BN_mpi2bn(p + 4, static_cast<int>(count), number)) {
    BN_free(number);
    return nullptr;
  }
  p += 4 + count;
  left -= 4 + count;
  return number;
}

}  // namespace

bool cmdStack::loadKey(RSA* key) const {
  std::vector<BYTE> bytes;
  if (!key || !keyBytes(bytes)) return false;
  const BYTE* p = bytes.data();
  std::size_t left = bytes.size();
  BIGNUM* modulus = readRecord(p, left);
  if (!modulus) return false;
  BIGNUM* exponent = readRecord(p, left);
  if (!exponent || !RSA_set0_key(key, modulus, exponent, nullptr)) {
    BN_free(modulus);
    BN_free(exponent);
    return false;
  }
  return true;
}

bool cmdStack::readFile(const WCHAR* path, RSA* key, std::vector<BYTE>& bytes) {
  std::vector<BYTE> data;
  if (!readWholeFile(path, data)) return false;
  return decode(key, data.data(), data.size(), bytes);
}

bool cmdStack::decode(RSA* key, const BYTE* data, std::size_t size, std::vector<BYTE>& bytes) {
  bytes.clear();
  if (!key || !RSA_get0_n(key) || !RSA_get0_e(key)) return false;
  const int k = RSA_size(key);
  if (k <= kBlockReserve) return false;  // no room for a piece
  const std::size_t block = static_cast<std::size_t>(k);
  const std::size_t piece = block - kBlockReserve;
  if (size % block != 0) return false;
  const std::size_t blocks = size / block;
  bytes.reserve(blocks * piece);
  // RSA_public_decrypt may give up to k - 11 bytes, more than a piece: each
  // block goes to a scratch buffer and only a whole piece is kept.
  std::vector<BYTE> scratch(block);
  for (std::size_t i = 0; i < blocks; ++i) {
    int n = RSA_public_decrypt(k, data + i * block, scratch.data(), key, RSA_PKCS1_PADDING);
    bool last = i + 1 == blocks;
    if (n < 0 || static_cast<std::size_t>(n) > piece ||
        (!last && static_cast<std::size_t>(n) != piece)) {
      bytes.clear();
      return false;
    }
    bytes.insert(bytes.end(), scratch.begin(), scratch.begin() + n);
  }
  return true;
}

bool cmdStack::load(const WCHAR* path) {
  groups_.clear();
  RSA* key = RSA_new();
  if (!key) return false;
  std::vector<BYTE> text;
  bool ok = loadKey(key) && readFile(path, key, text) && parseText(text.data(), text.size());
  RSA_free(key);
  if (!ok) {
    groups_.clear();
    return false;
  }
  warnCommandCount(commandCount());
  return true;
}
