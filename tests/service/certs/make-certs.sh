#!/usr/bin/env bash
# Makes the test CA and the loopback service's certificate (127.0.0.1 .. 127.0.0.5, localhost).
# The keys are test material only; they are committed so that every checkout trusts the same CA.
set -euo pipefail
cd "$(dirname "$0")"
days=7300
openssl req -x509 -newkey rsa:2048 -nodes -sha256 -days $days \
    -subj "/O=Norvane Test/CN=Norvane Test CA" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" \
    -keyout ca.key -out ca.pem
openssl req -newkey rsa:2048 -nodes -sha256 -subj "/O=Norvane Test/CN=localhost" \
    -keyout server.key -out server.csr
cat > server.ext <<EXT
basicConstraints=CA:FALSE
keyUsage=critical,digitalSignature,keyEncipherment
extendedKeyUsage=serverAuth
subjectAltName=DNS:localhost,IP:127.0.0.1,IP:127.0.0.2,IP:127.0.0.3,IP:127.0.0.4,IP:127.0.0.5
EXT
openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -sha256 -days $days \
    -extfile server.ext -out server.pem
rm -f server.csr server.ext ca.srl
