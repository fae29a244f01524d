#!/usr/bin/env bash
# Test fixtures of the command table, made at test time so that no private
# key is ever kept.
#   make_fixture.sh <out folder> <vlcmdsign>
#
# openssl/: encoded with the openssl command-line tool alone: a fresh
#   2048-bit key, each piece signed with PKCS#1 v1.5 type 1 padding (by
#   rsautl: pkeyutl signs no input longer than a digest), the public key
#   written as the two records the loader reads.
# tool/: the same kind of file made by our signing tool, and each of its
#   blocks recovered again by openssl.
set -euo pipefail
rm -rf "$1"
mkdir -p "$1/openssl" "$1/tool"
out=$(cd "$1" && pwd)
sign_tool=$(realpath "$2")

# Bytes from hexadecimal digits.
hex_bytes() { printf "$(sed 's/../\\x&/g' <<<"$1")"; }

# A little-endian 32-bit count, then an MPI of the hexadecimal magnitude.
mpi_record() {
  local hex=$1
  if [ $(( ${#hex} % 2 )) -ne 0 ]; then hex=0$hex; fi
  case ${hex:0:1} in [89a-fA-F]) hex=00$hex ;; esac  # top bit is the sign
  local bytes=$(( ${#hex} / 2 ))
  local count
  count=$(printf '%08x' "$bytes")
  local total
  total=$(printf '%08x' $(( bytes + 4 )))
  hex_bytes "${total:6:2}${total:4:2}${total:2:2}${total:0:2}${count}${hex}"
}

# Encodes text file $2 with key $1 into $3: 215-byte pieces, one block each.
encode() {
  local key=$1 text=$2 target=$3 pieces
  pieces=$(mktemp -d)
  : >"$target"
  if [ -s "$text" ]; then
    split -b 215 -d -a 5 "$text" "$pieces/p"
    for piece in "$pieces"/p*; do
      openssl rsautl -sign -pkcs -inkey "$key" -in "$piece" -out "$piece.sig" 2>/dev/null
      cat "$piece.sig" >>"$target"
    done
  fi
  rm -rf "$pieces"
}

# Signs the given pieces of file $2 (byte counts) with key $1 into $3.
encode_pieces() {
  local key=$1 text=$2 target=$3 offset=0 piece
  piece=$(mktemp)
  shift 3
  : >"$target"
  for size in "$@"; do
    tail -c +$((offset + 1)) "$text" | head -c "$size" >"$piece"
    openssl rsautl -sign -pkcs -inkey "$key" -in "$piece" -out "$piece.sig" 2>/dev/null
    cat "$piece.sig" >>"$target"
    offset=$((offset + size))
  done
  rm -f "$piece" "$piece.sig"
}

# --- openssl/ --------------------------------------------------------------
cd "$out/openssl"
openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:2048 -out private.pem 2>/dev/null
modulus=$(openssl rsa -in private.pem -noout -modulus | sed 's/^Modulus=//')
exponent=$(openssl rsa -in private.pem -noout -text | sed -n 's/^publicExponent: .*(0x\([0-9a-fA-F]*\)).*/\1/p')
{ mpi_record "$modulus"; mpi_record "$exponent"; } >regCmds.key
printf 'BINARY BINARY RSA_KEY file regCmds.key\n' >openssl_key.res

# The table: a 210-byte comment puts the escape of the next line across the
# boundary of the first two pieces; code page 1250 bytes for the Czech text.
{
  printf ';%0208d\n' 0
  printf 'k\\U+00e5.vmx : helper.vmx : %%VLTEST%%\\moduly\r\n'
  printf '  ; an indented comment\r\n'
  printf '\r\n'
  printf ': BUBBLE_EDIT : _BUBBLE_EDIT : VARLEK2D : bubbleEdit : r1 : E : P\xf8\xedli\x9a \x9elu\x9dou\xe8k\xfd\n'
  printf ':KRESLI:_DRAW:VARLEK2D:draw\r'
  printf 'kvz.vmx::\n'
  printf ':\ttab\t: g :VARLEK2D:exp::a\\:b:\\\\x:\n'
} >table.txt
encode private.pem table.txt table.dat

{ printf 'm.vmx\n'; for i in $(seq 1100); do printf ':c%d\n' "$i"; done; } >count1100.txt
encode private.pem count1100.txt count1100.dat
{ cat count1100.txt; printf ':c1101\n'; } >count1101.txt
encode private.pem count1101.txt count1101.dat

# Blocks whose pieces break the layout: a first piece of 216 bytes, and a
# first piece of 100 bytes before the rest.
{ printf 'm.vmx\n'; for i in $(seq 60); do printf ':c%d\n' "$i"; done; } >pieces.txt
# whole.dat holds the same text in proper pieces.
rest=$(( $(stat -c %s pieces.txt) - 215 ))
encode_pieces private.pem pieces.txt oversized.dat 216 $(( rest - 1 ))
encode_pieces private.pem pieces.txt short_first.dat 100 $(( rest + 115 ))
encode_pieces private.pem pieces.txt whole.dat 215 "$rest"

: >empty.dat
head -c 300 table.dat >size300.dat

# --- tool/ -----------------------------------------------------------------
cd "$out/tool"
"$sign_tool" genkey private.pem
"$sign_tool" pubkey private.pem regCmds.key tool_key.res
# UTF-8 source with Czech text and a character code page 1250 lacks (å).
# The comment makes three pieces.
{ printf 'modul.vmx::\n: ČÁRA : _LINE : VARLEK2D : cara : : Kråka : žluť\n'; printf '; %0300d\n' 0; } >source.txt
"$sign_tool" sign private.pem source.txt regCmds.dat
{ printf 'modul.vmx::\n: \xc8\xc1RA : _LINE : VARLEK2D : cara : : Kr\\U+00e5ka : \x9elu\x9d\n'; printf '; %0300d\n' 0; } >expected.txt
: >recovered.txt
size=$(stat -c %s regCmds.dat)
for ((at = 0; at < size; at += 256)); do
  tail -c +$((at + 1)) regCmds.dat | head -c 256 >block
  openssl pkeyutl -verifyrecover -inkey private.pem -pkeyopt rsa_padding_mode:pkcs1 -in block >>recovered.txt
done
rm -f block
cmp expected.txt recovered.txt
rm -f private.pem "$out/openssl/private.pem"
