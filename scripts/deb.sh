#!/usr/bin/env bash
# Builds the Debian package dist/tolmira_VERSION~debRELEASE_ARCH.deb with Debian's own
# tools: what `cmake --install` lays down (vandel and tolmira in /usr/bin,
# their manual pages, the desktop entry and its icons in the hicolor
# theme, the AppStream metainfo), the copyright file, the changelogs and the
# read-me; the dependencies come from
# the binaries (dpkg-shlibdeps). The
# package's version is the build's (CMake's project version) with the
# Debian revision of packaging/debian/changelog and the release built on
# (~deb12, ~deb13: /etc/os-release's VERSION_ID). appstreamcli checks the
# metainfo, desktop-file-validate the desktop entry and lintian the package:
# an error or a warning fails the script (but for the missing homepage).
# Usage: scripts/deb.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install_missing.sh" cmake g++ make qt6-base-dev qt6-svg-dev dpkg-dev lintian appstream \
  desktop-file-utils
umask 022

# Built with Debian's flags and all their hardening, installed into /usr.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
build="$root/build-deb"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DBUILD_TESTING=OFF \
      -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
      -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" > /dev/null
cmake --build "$build" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target vandel tolmira > /dev/null

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
changelog="$root/packaging/debian/changelog"
package_version=$(dpkg-parsechangelog -l "$changelog" -SVersion)
if [ "${package_version%-*}" != "$version" ]; then
  echo "deb.sh: packaging/debian/changelog is at $package_version, the build at $version;" \
       "add a changelog entry for $version" >&2
  exit 1
fi

# A package built on Debian 12 depends on other library versions than one
# built on 13: each takes its release in its version (1.3-1~deb12), which sorts
# below the plain revision, as a backport's does.
release=$(. /etc/os-release && echo "${VERSION_ID:-}")
if [ -z "$release" ]; then
  echo "deb.sh: /etc/os-release names no VERSION_ID; build on a Debian release" >&2
  exit 1
fi
package_version="$package_version~deb$release"

# dpkg-shlibdeps and dpkg-gencontrol work in a source tree's debian/, whose
# changelog is the package's own at that version.
work="$build/package"
rm -rf "$work"
mkdir -p "$work/debian"
cp "$root/packaging/debian/control" "$work/debian/"
sed "1s/(\([^)]*\))/(\1~deb$release)/" "$changelog" > "$work/debian/changelog"
changelog="$work/debian/changelog"
stage="$work/debian/tolmira"
DESTDIR="$stage" cmake --install "$build" > /dev/null
strip --remove-section=.comment --remove-section=.note --strip-unneeded \
      "$stage/usr/bin/vandel" "$stage/usr/bin/tolmira"

man="$stage/usr/share/man/man1"
gzip -9n "$man/vandel.1" "$man/tolmira.1"
doc="$stage/usr/share/doc/tolmira"
mkdir -p "$doc"
cp "$root/packaging/debian/copyright" "$doc/"
gzip -9n < "$changelog" > "$doc/changelog.Debian.gz"
# The upstream read-me and changelog, compressed as policy asks of
# documents of that size.
gzip -9n < "$root/README.md" > "$doc/README.md.gz"
gzip -9n < "$root/CHANGELOG.md" > "$doc/changelog.gz"

mkdir -p "$stage/DEBIAN"
(cd "$stage" && find usr -type f -exec md5sum {} + | LC_ALL=C sort -k 2) > "$stage/DEBIAN/md5sums"
(
  cd "$work"
  dpkg-shlibdeps -Tdebian/tolmira.substvars debian/tolmira/usr/bin/vandel debian/tolmira/usr/bin/tolmira
  dpkg-gencontrol -ptolmira -Tdebian/tolmira.substvars -Pdebian/tolmira
)
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
deb="$root/dist/tolmira_${package_version}_${arch}.deb"
mkdir -p "$root/dist"
rm -f "$deb"
dpkg-deb --root-owner-group --build "$stage" "$deb" > /dev/null

# The AppStream metainfo as software centres read it, addresses followed
# where the network allows: no error, no warning, but for the missing
# homepage that AppStream 1.0 warns of: the project has none, and an address
# that cannot resolve would be worse. The desktop entry as the desktop reads
# it: no error.
metainfo="$stage/usr/share/metainfo/example.tolmira.tolmira.metainfo.xml"
echo "appstreamcli $(appstreamcli --version | sed 's/.* //'):"
validation=$(appstreamcli validate --pedantic "$metainfo" 2>&1) || true
echo "$validation"
if grep '^[EW]:' <<< "$validation" | grep -qv ': url-homepage-missing$'; then
  echo "deb.sh: the AppStream metainfo has errors or warnings" >&2
  exit 1
fi
echo "desktop-file-validate:"
desktop-file-validate "$stage/usr/share/applications/tolmira.desktop"

# lintian's own run of appstreamcli (Debian 13's lintian has one) is left to
# the check above, which knows the one warning that stays.
quiet=()
if lintian-explain-tags --list-tags | grep -x appstream-metadata-validation-failed > /dev/null; then
  quiet=(--suppress-tags appstream-metadata-validation-failed)
fi
echo "lintian $(lintian --version | cut -d ' ' -f 2):"
lintian --display-info --fail-on error,warning "${quiet[@]}" "$deb"
echo "$deb"
