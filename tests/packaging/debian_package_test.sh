#!/usr/bin/env bash
# Builds the Debian package of the build and has lintian judge it: no error and
# no warning. It carries the build's version, its manual pages, completion and
# metadata, and an engine link that leads to the system's ffmpeg.
set -euo pipefail
build=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >/dev/null
package=$(ls "$work"/quillmore_*.deb)
dpkg-deb -f "$package" Depends | grep -q ffmpeg
[ "$(dpkg-deb -f "$package" Version)" = "$version" ] || fail "the package is not of version $version"
dpkg-deb -x "$package" "$work/root"
for file in share/man/man1/quillmore.1.gz share/man/man1/quillmore-cli.1.gz \
    share/bash-completion/completions/quillmore-cli share/metainfo/org.quillmore.Quillmore.metainfo.xml; do
    [ -s "$work/root/usr/$file" ] || fail "the package lacks usr/$file"
done
# The icon as pictures of every size of the theme, each as large as it says.
for size in 16 22 24 32 48 64 128 256 512; do
    icon=$work/root/usr/share/icons/hicolor/${size}x${size}/apps/quillmore.png
    file "$icon" | grep -qF "PNG image data, $size x $size," || fail "no ${size}x${size} icon: $icon"
done
zcat "$work/root/usr/share/doc/quillmore/changelog.gz" | sed -n 1p | grep -qF "quillmore ($version)" ||
    fail "the changelog's newest entry is not $version"
# Relative, as links within one top-level folder should be.
link=$(readlink "$work/root/usr/lib/quillmore/mervane")
[ "$(realpath -m "/usr/lib/quillmore/$link")" = "$(command -v ffmpeg)" ] && [ "${link#/}" = "$link" ] ||
    fail "the engine link leads to $link, not relatively to ffmpeg"
lintian --fail-on error,warning "$package"
