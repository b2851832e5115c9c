#!/usr/bin/env bash
# Sets up what the test suite needs (Debian packages: see require-packages.sh),
# then builds and runs it in build/default.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tests/require-packages.sh cmake ninja-build g++ libgtest-dev libmpfr-dev locales pkg-config groff-base
cmake --workflow --preset default
