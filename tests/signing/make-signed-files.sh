#!/bin/sh
# make-signed-files.sh <out-dir> <program.exe> [<more.exe>...]
# Makes throw-away signing keys and self-signed certificates (never kept in
# the repository) and signs copies of <program.exe> with osslsigncode, as a
# publisher would, for the signature tests:
#   a.pem b.pem other.pem  certificates (a and b are the ones tests pin;
#                          a.pin b.pin hold their pins computed by openssl)
#   a.key b.key other.key  their private keys; b.der is b.pem in DER
#   unsigned.exe           the program with a payload appended (as a package)
#   signed-a.exe           unsigned.exe signed with key a, SHA-256
#   signed-b.exe           ... with key b
#   signed-other.exe       ... with the key nobody pins
#   signed-sha1.exe        ... with key a, SHA-1
#   signed-a-2.exe         another payload, signed with key a
#   signed-a-<more>        each further program signed as it is with key a,
#                          SHA-256 (and unsigned-<more>, a copy of it);
#   signed-other-<more>    ... with the key nobody pins, and
#   signed-sha1-<more>     ... with key a, SHA-1
set -eu
out=$1
program=$(realpath "$2")
shift 2
mkdir -p "$out"
more=""
for m in "$@"; do more="$more $(realpath "$m")"; done
cd "$out"

for k in a b other; do
  openssl req -x509 -newkey rsa:2048 -nodes -sha256 -days 30 -subj "/CN=Test Publisher $k" \
    -keyout "$k.key" -out "$k.pem" 2>/dev/null
  openssl x509 -in "$k.pem" -pubkey -noout | openssl pkey -pubin -outform DER | sha256sum | cut -d' ' -f1 >"$k.pin"
done

cp "$program" unsigned.exe
printf 'payload appended to the program, as a package is\n' >>unsigned.exe
cp "$program" unsigned-2.exe
printf 'another payload\n' >>unsigned-2.exe

sign() { # <key> <hash> <in> <out>
  rm -f "$4"
  osslsigncode sign -certs "$1.pem" -key "$1.key" -h "$2" -n "Signature test" -in "$3" -out "$4" >/dev/null
}
sign a sha256 unsigned.exe signed-a.exe
sign b sha256 unsigned.exe signed-b.exe
sign other sha256 unsigned.exe signed-other.exe
sign a sha1 unsigned.exe signed-sha1.exe
sign a sha256 unsigned-2.exe signed-a-2.exe
openssl x509 -in b.pem -outform DER -out b.der
for m in $more; do
  cp "$m" "unsigned-$(basename "$m")"
  sign a sha256 "$m" "signed-a-$(basename "$m")"
  sign other sha256 "$m" "signed-other-$(basename "$m")"
  sign a sha1 "$m" "signed-sha1-$(basename "$m")"
done
