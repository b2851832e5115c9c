#!/usr/bin/env bash
# cmake/fetch-target-mpfr.sh ARCH DEST
# Unpacks Debian's MPFR and GMP for the Debian architecture ARCH into
# DEST/root, for the oracle tests of a cross build. apt fetches and checks
# the packages (signed lists, hashes) with lists and caches of its own under
# DEST, so the machine's package configuration stays as it is.
set -euo pipefail
arch=$1
dest=$2
apt_dir=$dest/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$dest/debs" "$dest/root"
options=(-q -o "APT::Architectures=$arch" -o "APT::Architecture=$arch"
         -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
         -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache="
         -o "APT::Sandbox::User=$(id -un)" -o "Debug::NoLocking=1")
apt-get "${options[@]}" update > "$apt_dir/update.log" 2>&1 || { cat "$apt_dir/update.log" >&2; exit 1; }
cd "$dest/debs"
apt-get "${options[@]}" download "libmpfr-dev:$arch" "libmpfr6:$arch" "libgmp-dev:$arch" "libgmp10:$arch"
for deb in ./*.deb; do
  dpkg-deb -x "$deb" "$dest/root"
done
