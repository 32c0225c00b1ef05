# Shared by run.sh and test.sh: install what the build needs, then configure and build in build/.
# Sourced, not run.

TAVROLIN_PACKAGES=(
    build-essential cmake ninja-build pkg-config qt6-l10n-tools
    qt6-base-dev qt6-base-dev-tools libgl-dev
    libsqlite3-dev libxml2-dev zlib1g-dev
    libgtest-dev libgmock-dev libbenchmark-dev ccache
    fonts-dejavu-core fonts-liberation2 poppler-utils
    clang libclang-rt-14-dev llvm lld
    libxcb1-dev libfontconfig-dev xvfb openbox xdg-utils
)

tavrolin_missing_packages() {
    local missing=()
    for package in "${TAVROLIN_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    echo "${missing[@]}"
}

tavrolin_install_packages() {
    local missing
    missing=$(tavrolin_missing_packages)
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "These packages are missing. Install them with:"
        echo "sudo apt-get install -y $missing"
        return 1
    fi
    echo "Installing: $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq || return 1
    # shellcheck disable=SC2086
    apt-get install -y -qq --no-install-recommends $missing || return 1
}

# The program and ormandel as a user runs them: gcc, optimised, in build/. Only those two: the tests
# and benchmarks of the same folder would double a first build's time.
tavrolin_build() {
    local root=$1
    cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo || return 1
    cmake --build "$root/build" --parallel "$(nproc)" --target tavrolin ormandel || return 1
}

# What the tests run on: clang with the address and undefined-behaviour sanitizers, and the fuzz
# harnesses, in build-test/. Optimised lightly: the sanitizers' checks matter here, not speed, and
# -O1 compiles much faster. LLVM's linker links the sanitized programs in half the time.
tavrolin_build_tests() {
    local root=$1
    cmake -S "$root" -B "$root/build-test" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
        -DCMAKE_EXE_LINKER_FLAGS="-fuse-ld=lld" \
        -DTAVROLIN_SANITIZE=ON -DTAVROLIN_FUZZ=ON || return 1
    cmake --build "$root/build-test" --parallel "$(nproc)" || return 1
}

# The sanitizers' settings of a test run: any finding fails the test that met it.
tavrolin_sanitizer_environment() {
    local root=$1
    export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
    export LSAN_OPTIONS=suppressions=$root/tools/lsan.supp
    export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
}
