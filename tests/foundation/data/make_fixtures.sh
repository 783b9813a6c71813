#!/usr/bin/env bash
# Rebuilds the signature fixtures: a test CA, a publisher certificate under it, another publisher
# under a CA nobody trusts, and tiny PE files signed with osslsigncode (one signed, one tampered
# after signing, one unsigned, one whose chain is not trusted). The keys are thrown away.
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

make_ca() { # name subject
    openssl req -x509 -newkey rsa:2048 -nodes -days 36500 -subj "$2" \
        -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" \
        -keyout "$work/$1.key" -out "$work/$1.pem" 2>/dev/null
}
make_signer() { # name ca subject
    openssl req -newkey rsa:2048 -nodes -subj "$3" -keyout "$work/$1.key" -out "$work/$1.csr" 2>/dev/null
    printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=codeSigning\n' \
        >"$work/$1.ext"
    openssl x509 -req -in "$work/$1.csr" -CA "$work/$2.pem" -CAkey "$work/$2.key" -CAcreateserial \
        -days 36500 -extfile "$work/$1.ext" -out "$work/$1.pem" 2>/dev/null
}
sign() { # signer in out
    osslsigncode sign -certs "$work/$1.pem" -key "$work/$1.key" -h sha256 -n "Norvane test" \
        -in "$2" -out "$3" >/dev/null
}

make_ca test-ca "/O=Norvane Tests/CN=Norvane Test CA"
make_ca stranger-ca "/O=Nobody/CN=Untrusted Test CA"
make_signer publisher test-ca "/O=Norvane Tests/CN=Norvane Test Publisher"
make_signer stranger stranger-ca "/O=Nobody/CN=Stranger Publisher"

python3 make_pe.py unsigned.exe 1.2.3.4
sign publisher unsigned.exe signed.exe
sign stranger unsigned.exe untrusted.exe
cp signed.exe tampered.exe
printf '\x90' | dd of=tampered.exe bs=1 seek=$((0x200)) conv=notrunc status=none
cp "$work/test-ca.pem" test-ca.pem
