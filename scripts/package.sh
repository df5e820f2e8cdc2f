#!/usr/bin/env bash
# Builds the Debian package build-package/patchscope_VERSION_ARCH.deb with Debian's build flags,
# and checks it with lintian (errors and warnings fail).
#   scripts/package.sh           build and check the package
#   scripts/package.sh --check   then, as root, install it for real, run the installed programs
#                                and remove it again (unless it was installed before)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

# Hardened as Debian builds its packages: fortified functions, stack protector, full RELRO, PIE.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS="$cxxflags" \
  -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_POSITION_INDEPENDENT_CODE=ON \
  -DPATCHSCOPE_BUILD_TESTS=OFF -DPATCHSCOPE_BUILD_BENCH=OFF >/dev/null
cmake --build build-package
rm -f build-package/patchscope_*.deb
(cd build-package && cpack -G DEB >/dev/null)
package=$(ls build-package/patchscope_*.deb)
echo "built $package"

# --fail-on warning: what lintian calls an error or a warning is a fault of ours.
lintian --fail-on error,warning --tag-display-limit 0 "$package"
echo "lintian: no errors, no warnings"

if [ "${1:-}" = "--check" ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "--check installs the package for real and needs root" >&2
    exit 1
  fi
  installed_before=$(dpkg-query -W -f='${Status}' patchscope 2>/dev/null | grep -c "install ok installed" || true)
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$package" </dev/null >/dev/null
  (cd / && patchscope dump "$OLDPWD/examples/example.pch2" | head -n 3)
  patchscope --version
  man -w patchscope
  if [ "$installed_before" = "0" ]; then
    DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq patchscope </dev/null >/dev/null
  fi
  echo "installed, run and removed: ok"
fi
