# Sourced by tools/run-tests and tools/run: the one build tree both use ($BUILD_DIR, else build/),
# configured alike, so that the designer and the tests are built once.
# SANITIZE=1 builds with AddressSanitizer and UndefinedBehaviorSanitizer. Line tables are all a
# failure's stack trace needs; full debug information costs a sixth of the compile. DEBUG_FLAGS=-g
# gives a build to step through. UNITY_BATCH_SIZE=0 compiles each target whole, a third less work
# than batches of 16 for a build made once (CI), at the price of recompiling the whole target for
# one changed source.
build_tree() {
  echo "${BUILD_DIR:-$1/build}"
}
configure_build_tree() {
  local root=$1 build=$2 sanitize=OFF
  [ "${SANITIZE:-0}" = 1 ] && sanitize=ON
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Debug}" \
    -DCORVANE_SANITIZE=$sanitize -DCORVANE_UNITY_BUILD="${UNITY_BUILD:-ON}" \
    -DCMAKE_UNITY_BUILD_BATCH_SIZE="${UNITY_BATCH_SIZE:-16}" \
    -DCMAKE_CXX_FLAGS_DEBUG="${DEBUG_FLAGS:--g1}" -DCMAKE_C_FLAGS_DEBUG="${DEBUG_FLAGS:--g1}"
}
