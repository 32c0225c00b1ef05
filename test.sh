#!/usr/bin/env bash
# Builds Tavrolin with clang under the address and undefined-behaviour sanitizers (build-test/) and
# runs every test, headless. Exit code: that of ctest.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
source "$root/tools/setup.sh"

tavrolin_install_packages
tavrolin_build_tests "$root"

export QT_QPA_PLATFORM=offscreen
tavrolin_sanitizer_environment "$root"
cd "$root/build-test"
ctest --output-on-failure --no-tests=error --parallel "$(nproc)" --timeout 900
