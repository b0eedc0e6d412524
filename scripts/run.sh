#!/usr/bin/env bash
# Sets up, builds and starts kelvaror.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release
cmake --build --preset release --target kelvaror
exec build/release/app/kelvaror
