#!/usr/bin/env bash
# Builds the Debian package tavimo_VERSION_ARCH.deb in a build folder of its own, the way Debian
# builds its packages:
#   - the compiler and linker flags of dpkg-buildflags with every hardening feature
#     (DEB_BUILD_MAINT_OPTIONS=hardening=+all): fortify (-D_FORTIFY_SOURCE=2 at -O2), the stack
#     protector, relro and bindnow; PIE is the compiler's default. Build type None, so that those
#     flags alone choose the optimisation, and NDEBUG as in the developer's RelWithDebInfo build;
#   - reproducible: SOURCE_DATE_EPOCH (the commit's time unless set; in a tree without git, such
#     as a release archive, the time of packaging/changelog's latest entry) is every time stamp the
#     package holds (its files' times, the resource compiler's, the help file's), and the source
#     and build folders are mapped away (-ffile-prefix-map), so that the same commit gives the same
#     bytes from any folder;
#   - without the tests and benchmarks (TAVIMO_TESTS=OFF), which the package does not hold.
# The developer's build folder (build/) keeps its own flags.
# Usage: build_deb.sh SOURCE_DIR BUILD_DIR OUT_DIR [JOBS]
set -euo pipefail
# The modes Debian's tools make files with, whatever the caller's umask: a file the build writes
# (the desktop entry, the compressed pages, the package's own members) is 0644, a folder 0755.
umask 022

usage="usage: build_deb.sh SOURCE_DIR BUILD_DIR OUT_DIR [JOBS]"
source_dir=$(cd "${1:?$usage}" && pwd)
build_dir=${2:?$usage}
out_dir=${3:?$usage}
jobs=${4:-8}
mkdir -p "$build_dir" "$out_dir"
build_dir=$(cd "$build_dir" && pwd)
out_dir=$(cd "$out_dir" && pwd)

# The time of HEAD's commit, or in a tree without git that of the changelog's latest entry, unless
# set (packaging/package_version.cmake, which CPack asks for the package's version too).
SOURCE_DATE_EPOCH=$(cmake -DSOURCE_DIR="$source_dir" -P "$source_dir/packaging/source_date_epoch.cmake" 2>/dev/null) || {
  echo "build_deb.sh: ${SOURCE_DATE_EPOCH:-cmake -P packaging/source_date_epoch.cmake failed}" >&2
  exit 1
}
export SOURCE_DATE_EPOCH
# The help file and the window icon keep the time of the build that made them: a build folder of
# another time is made anew, so that the package is what a build from nothing gives.
stamp=$build_dir/source-date-epoch
if [ -f "$stamp" ] && [ "$(cat "$stamp")" != "$SOURCE_DATE_EPOCH" ] && [ -f "$build_dir/CMakeCache.txt" ]; then
  echo "build_deb.sh: SOURCE_DATE_EPOCH is not that of $build_dir's last build: building it anew"
  rm -rf "${build_dir:?}"/* "${build_dir:?}"/.[!.]*
fi
# Sorted file lists and the same texts whatever the builder's locale and time zone.
export LC_ALL=C.UTF-8 TZ=UTC

for dir in "$source_dir" "$build_dir"; do
  case $dir in *[\"\$\`\\]*) echo "build_deb.sh: a folder's name with \" \$ \` or \\: $dir" >&2; exit 1 ;; esac
done
flag() {
  DEB_BUILD_MAINT_OPTIONS="hardening=+all reproducible=-fixfilepath" dpkg-buildflags --get "$1"
}
# dpkg-buildflags would map only the folder it runs in; the source folder is mapped to "." and
# the build folder (generated sources, and where the compiler runs) to "build", each quoted for
# the shell that runs the compiler (a name may hold spaces). The later map is tried first.
cxxflags="$(flag CPPFLAGS) $(flag CXXFLAGS) -DNDEBUG"
cxxflags+=" -ffile-prefix-map=\"$source_dir\"=. -ffile-prefix-map=\"$build_dir\"=build"
ldflags=$(flag LDFLAGS)

cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=None -DTAVIMO_TESTS=OFF \
  "-DCMAKE_CXX_FLAGS=$cxxflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" \
  "-DCMAKE_SHARED_LINKER_FLAGS=$ldflags" "-DCMAKE_MODULE_LINKER_FLAGS=$ldflags"
echo "$SOURCE_DATE_EPOCH" >"$stamp"
cmake --build "$build_dir" -j "$jobs"
cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$out_dir"
