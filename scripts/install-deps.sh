#!/usr/bin/env bash
# Installs every Debian package that building, testing, benchmarking, fuzzing and
# real-window checks of Norvane need. Quick when everything is present.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config git ca-certificates
    qtbase5-dev qtbase5-dev-tools qttools5-dev qttools5-dev-tools
    qtmultimedia5-dev libqt5multimedia5-plugins libqt5webkit5-dev libqt5svg5-dev libqt5svg5
    libcrypto++-dev libssl-dev openssl gsoap libgsoap-dev
    libcpp-httplib-dev libbenchmark-dev libxss-dev libx11-dev libxext-dev libxi-dev libxtst-dev libfontconfig-dev
    clang libclang-rt-14-dev osslsigncode
    xvfb xauth xdotool imagemagick fonts-dejavu-core openbox trayer x11-utils
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
