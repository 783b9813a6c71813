#!/usr/bin/env bash
# Installs what is missing, builds, starts the loopback service with demo data and, once the
# client is built, the client pointed at it. Ctrl+C stops both.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${NORVANE_BUILD_DIR:-$root/build}
port=${NORVANE_SERVICE_PORT:-8443}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"

telephony_port=$((port + 1))
"$build/tests/service/norvane-service" --demo --port "$port" --telephony-port "$telephony_port" &
service=$!
trap 'kill $service 2>/dev/null; wait $service 2>/dev/null' EXIT INT TERM

export NORVANE_DISPATCHER_HOST=127.0.0.2 NORVANE_AUTH_HOST=127.0.0.1 NORVANE_EDGE_HOST=127.0.0.3
export NORVANE_EVENT_HOST=127.0.0.4 NORVANE_FILE_HOST=127.0.0.5
export NORVANE_SERVICE_PORT=$port NORVANE_CA_FILE=$root/tests/service/certs/ca.pem
# The demo's version document lists no file that differs, so the client goes straight to sign-in.
export NORVANE_VERSION_INFO_URL=https://127.0.0.1:$port/app/VersionInfo.dat
export NORVANE_SETUP_URL=https://127.0.0.1:$port/app/PALVEXSetup.exe
# The customer directory and make-call services of the stand-in, on the auth address.
export NORVANE_DIRECTORY_URL=https://127.0.0.1:$port/QuorlindCrsService/WebService/NORVANE.asmx
export NORVANE_MAKECALL_URL=https://127.0.0.1:$port
# The telephony server of the stand-in: Mina Park and Ada Yoon are on the phone.
export NORVANE_TELEPHONY_HOST=127.0.0.1 NORVANE_TELEPHONY_PORT=$telephony_port

client=$build/app/Norvane
if [ -x "$client" ]; then
    echo "Starting Norvane against the loopback service (sign in as demo / demo)."
    "$client"
else
    echo "The client is not built yet; the service keeps running until Ctrl+C."
    echo "Try: curl --cacert tests/service/certs/ca.pem https://127.0.0.3:$port/_service/state"
    wait $service
fi
