#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds Kesora and starts it. Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
tools/build.sh default
exec build/default/src/app/kesora "$@"
