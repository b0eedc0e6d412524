#!/usr/bin/env bash
# Sets up, builds and starts kelvaror.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVAROR_BUILD_TESTS=OFF
cmake --build build/release --target kelvaror
exec build/release/app/kelvaror
