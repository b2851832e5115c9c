#!/usr/bin/env bash
# tests/require-packages.sh PACKAGE...
# Installs those of the named Debian packages that this machine lacks,
# saying which, when it can (as root, or through sudo without a password).
# When it cannot, it stops at once with one message naming them.
set -euo pipefail

if ! command -v dpkg-query > /dev/null; then
  echo "require-packages: not a Debian system; the suite expects these Debian packages or their equivalents: $*" >&2
  exit 0
fi

missing=()
for package in "$@"; do
  dpkg-query -W -f='${Status}' "$package" 2> /dev/null | grep -q 'install ok installed' || missing+=("$package")
done
((${#missing[@]})) || exit 0

if [[ $(id -u) -eq 0 ]]; then
  as_root=()
elif command -v sudo > /dev/null && sudo -n true 2> /dev/null; then
  as_root=(sudo -n)
else
  echo "require-packages: these Debian packages are missing: ${missing[*]}" >&2
  echo "install them (sudo apt-get install ${missing[*]}) and run this again" >&2
  exit 1
fi

echo "require-packages: installing ${missing[*]}"
"${as_root[@]}" apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
