#!/usr/bin/env bash
# Debian 12 packages the build, the tests, the sanitizer and fuzzing stages, the end-to-end road, the
# screenshots and the start-up benchmark need.
set -euo pipefail
packages=(cmake ninja-build g++ clang clang-format libclang-rt-14-dev lld qtbase5-dev qtbase5-dev-tools libx11-dev xvfb xauth
    fonts-dejavu-core qttranslations5-l10n openbox trayer xdotool x11-utils imagemagick)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "missing packages: ${missing[*]} (run as root to install them)" >&2
        exit 1
    fi
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi
