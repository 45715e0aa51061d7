#!/usr/bin/env bash
# Builds Dazudozuv for 64-bit Windows on Debian 12 (as root) and tests it
# under wine64:
#   1. installs what it needs from Debian (tools/install-deps.sh);
#   2. cross-builds, once, a static Qt and the libraries of the study and the
#      core tests (GMP, MPFR) into a cache outside the work tree
#      (packaging/windows/build-qt.sh,
#      build-test-libs.sh);
#   3. cross-builds the core and its tests, and runs the tests under wine64;
#   4. cross-builds the program, the installer and the zip into build/windows/:
#      dazudozuv.exe, dazudozuv-VERSION-setup.exe, dazudozuv-VERSION-win64.zip;
#   5. runs the end-to-end test of the program and the installer under wine64
#      on a private Xvfb display (packaging/windows/e2e.sh).
#
# --ci: steps 1 and 3 always; 4 and 5 only when the cached Qt is already
# there (building it takes half an hour on two cores), else says so.
set -euo pipefail
# A step that fails without a word of its own is named with its line.
trap 'echo "FAILED: tools/build-windows.sh, line $LINENO: $BASH_COMMAND" >&2' ERR
cd "$(dirname "$0")/.."
root=$(pwd)
ci=false
[[ ${1:-} == --ci ]] && ci=true

bash tools/install-deps.sh
jobs=${DAZUDOZUV_JOBS:-$(($(nproc) < 8 ? $(nproc) : 8))}
out="$root/build/windows"
mkdir -p "$out"
version=$(sed -n 's/^project(dazudozuv VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

# A private Wine prefix for this run, ended with its wineserver.
export WINEPREFIX
WINEPREFIX=$(mktemp -d /tmp/dazudozuv-wine.XXXXXX)
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
  /usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT
stage() { echo "== windows: $*"; }
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

stage "test libraries (cached in ${DAZUDOZUV_CACHE:-/var/cache/dazudozuv})"
start=$SECONDS
testlibs=$(bash packaging/windows/build-test-libs.sh | tail -1) ||
  fail "the test libraries for Windows (the lines above say which step)"
/usr/lib/wine/wine64 wineboot -i >"$out/wineboot.log" 2>&1 ||
  fail "preparing the Wine prefix; its log: $out/wineboot.log"
echo "   ready in $((SECONDS - start)) s"

stage "core and its tests, under wine64"
start=$SECONDS
cmake -S . -B "$out/core" -G Ninja --log-level=WARNING \
  -DCMAKE_TOOLCHAIN_FILE="$root/packaging/windows/mingw-w64.cmake" \
  -DDAZUDOZUV_WINDOWS_PREFIXES="$testlibs" \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DDAZUDOZUV_GUI=OFF \
  "-DCMAKE_EXE_LINKER_FLAGS=-static"
cmake --build "$out/core" -j "$jobs"
# The separator tests change and read the user's regional setting of the one
# Wine prefix, which every test process shares: they run alone, after the rest.
separator_tests='ReadNumberSettings'
(cd "$out/core" && ctest -j "$jobs" --timeout 120 --output-on-failure -E "$separator_tests" >ctest.log &&
  ctest --timeout 120 --output-on-failure -R "$separator_tests" >>ctest.log) ||
  { cat "$out/core/ctest.log"; fail "the core's tests under wine64; their log: $out/core/ctest.log"; }
grep -E 'tests passed|tests failed' "$out/core/ctest.log"
echo "   built and tested in $((SECONDS - start)) s"

if $ci && ! qt=$(bash packaging/windows/build-qt.sh --check 2>/dev/null | tail -1); then
  echo "SKIPPED: the Windows program, its installer and its end-to-end test under wine64:"
  echo "  no cached static Qt for Windows on this machine; 'bash tools/build-windows.sh' builds it."
  exit 0
fi

stage "static Qt for Windows (cached in ${DAZUDOZUV_CACHE:-/var/cache/dazudozuv})"
start=$SECONDS
qt=$(bash packaging/windows/build-qt.sh | tail -1) ||
  fail "the static Qt for Windows (the lines above say which step)"
echo "   $qt ready in $((SECONDS - start)) s"

stage "the program"
start=$SECONDS
cmake -S . -B "$out/gui" -G Ninja --log-level=WARNING \
  -DCMAKE_TOOLCHAIN_FILE="$root/packaging/windows/mingw-w64.cmake" \
  -DDAZUDOZUV_WINDOWS_PREFIXES="$qt;$testlibs" -DCMAKE_PREFIX_PATH="$qt" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_TESTING=OFF \
  "-DCMAKE_CXX_FLAGS=-ffunction-sections -fdata-sections"
cmake --build "$out/gui" -j "$jobs" --target dazudozuv
cp "$out/gui/dazudozuv.exe" "$out/dazudozuv.exe"
echo "   built in $((SECONDS - start)) s: $(du -h "$out/dazudozuv.exe" | cut -f1)"
# Only system DLLs, and a GUI program.
x86_64-w64-mingw32-objdump -p "$out/dazudozuv.exe" >"$out/objdump.txt"
grep -q 'Subsystem.*0002' "$out/objdump.txt" || fail "not a GUI program: $out/objdump.txt"
if grep 'DLL Name' "$out/objdump.txt" | grep -Eiq 'libgcc|libstdc|winpthread|qt6'; then
  grep 'DLL Name' "$out/objdump.txt" >&2
  fail "the program needs a DLL that Windows does not have"
fi

stage "installer and zip"
cp LICENSE "$out/COPYING.txt"
makensis -V2 -DVERSION="$version" -DSOURCE="$out" -DICON="$root/app/icons/dazudozuv.ico" \
  -DOUTFILE="$out/dazudozuv-$version-setup.exe" packaging/windows/dazudozuv.nsi
rm -f "$out/dazudozuv-$version-win64.zip"
(cd "$out" && mkdir -p zip/Dazudozuv && cp dazudozuv.exe COPYING.txt zip/Dazudozuv/ &&
  cd zip && zip -q -9 -r "../dazudozuv-$version-win64.zip" Dazudozuv && cd .. && rm -rf zip)
ls -l "$out"/dazudozuv.exe "$out"/dazudozuv-"$version"-*

stage "end-to-end test under wine64"
start=$SECONDS
bash packaging/windows/e2e.sh "$out/dazudozuv.exe" "$out/dazudozuv-$version-setup.exe"
echo "   passed in $((SECONDS - start)) s"
