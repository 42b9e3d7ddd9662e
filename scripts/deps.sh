#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; does nothing when all are there.
set -euo pipefail

packages=(cmake ninja-build ccache g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          clang libclang-rt-dev qt6-base-dev libgl-dev libcli11-dev nlohmann-json3-dev fonts-dejavu-core xvfb xauth
          librsvg2-bin desktop-file-utils appstream man-db groff-base libxml2-utils bash-completion
          dpkg-dev file ser2net libcsv-dev libxcb1-dev nettle-dev libtelnet-dev python3-serial
          libcairo2-dev libqrencode-dev poppler-utils zbar-tools)

# One dpkg-query for the whole list; a name dpkg has never heard of gets no line at all.
declare -A installed=()
while read -r package status; do
    if [[ $status == "install ok installed" ]]; then
        installed[$package]=1
    fi
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true)

missing=()
for package in "${packages[@]}"; do
    if [[ -z ${installed[$package]:-} ]]; then
        missing+=("$package")
    fi
done
((${#missing[@]} == 0)) && exit 0

echo "Installing: ${missing[*]}" >&2
sudo=()
if ((EUID != 0)); then
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
