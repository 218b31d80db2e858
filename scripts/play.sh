#!/usr/bin/env bash
# Installs what is needed, builds the game (optimised) and starts it. Extra arguments go to the game,
# for example: scripts/play.sh --headless --seconds 25
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTAGE_BUILD_TESTS=OFF -DVANTAGE_BUILD_BENCH=OFF
cmake --build build/release --target vantage
exec build/release/app/vantage "$@"
