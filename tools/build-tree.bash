# Sourced by tools/run-tests and tools/run: the one build tree both use ($BUILD_DIR, else build/),
# configured alike, so that the designer and the tests are built once.
# The tree is optimised (-O2) with line tables: programs run at the speed the README gives, and a
# failure's stack trace still names its lines; asserts stay on. SANITIZE=1 builds with
# AddressSanitizer and UndefinedBehaviorSanitizer, as CI does, at -O1 (a Debug tree): the level
# the sanitizers recommend for a usable speed, every check kept (unoptimised, the longest test
# programs took minutes).
# BUILD_TYPE picks another CMake build type; DEBUG_FLAGS=-g gives full debug information to step
# through.
# UNITY_BATCH_SIZE=0 compiles each target whole, a third less work than batches of 16 for a build
# made once (CI), at the price of recompiling the whole target for one changed source;
# UNITY_BUILD=OFF compiles each source on its own.
build_tree() {
  echo "${BUILD_DIR:-$1/build}"
}
configure_build_tree() {
  local root=$1 build=$2 sanitize=OFF type=RelWithDebInfo debug_level=
  [ "${SANITIZE:-0}" = 1 ] && sanitize=ON type=Debug debug_level=-O1
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-$type}" \
    -DCORVANE_SANITIZE=$sanitize -DCORVANE_UNITY_BUILD="${UNITY_BUILD:-ON}" \
    -DCMAKE_UNITY_BUILD_BATCH_SIZE="${UNITY_BATCH_SIZE:-16}" \
    -DCMAKE_CXX_FLAGS_DEBUG="$debug_level ${DEBUG_FLAGS:--g1}" \
    -DCMAKE_C_FLAGS_DEBUG="$debug_level ${DEBUG_FLAGS:--g1}" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 ${DEBUG_FLAGS:--g1}" \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 ${DEBUG_FLAGS:--g1}"
}
