#!/usr/bin/env bash
# Installs the build into a staging folder and checks it as a person gets it:
# every file in its place, one version everywhere, manual pages that render,
# metadata the desktop's tools accept, and a real clip converted by the
# installed companion, which must find its engine link and Theora tool in its
# own program folder, wherever it is started from.
set -euo pipefail
build=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }

DESTDIR="$work/root" cmake --install "$build" --prefix /usr >/dev/null
root="$work/root/usr"
programs="$root/lib/quillmore"
for file in quillmore quillmore-cli tolvane mervane tessaline.html; do
    [ -e "$programs/$file" ] || fail "missing in the program folder: $file"
done
for program in quillmore quillmore-cli; do
    [ "$(readlink "$root/bin/$program")" = "../lib/quillmore/$program" ] ||
        fail "usr/bin/$program does not lead into the program folder"
done
desktop-file-validate "$root/share/applications/quillmore.desktop"
# "Open with" offers Quillmore for the files Add Files takes: each of these
# names has a type, as shared-mime-info gives it, that the entry declares.
declared=";$(sed -n 's/^MimeType=//p' "$root/share/applications/quillmore.desktop")"
for extension in mp4 m4v mkv webm mov avi wmv asf flv 3gp 3g2 mpg ts dv ogv ogm nsv mjpg rm rmvb swf \
    mp3 mp2 wav flac ogg oga opus aac m4a m4b wma aiff aifc ac3 amr awb mka wv ape dts au mpc tta \
    voc ra spx mmf; do
    types=$(grep -i ":\*\.$extension\$" /usr/share/mime/globs2 | cut -d: -f2)
    [ -n "$types" ] || fail "shared-mime-info knows no type of *.$extension"
    for type in $types; do
        [[ $declared == *";$type;"* ]] && continue 2
    done
    fail "the desktop entry declares none of the types of *.$extension: "$types
done
appstreamcli validate --no-net "$root/share/metainfo/org.quillmore.Quillmore.metainfo.xml" >/dev/null

# One version: both programs (the window's answer needs no display), the
# manual pages and the newest release of the metadata.
for program in quillmore quillmore-cli; do
    answer=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/bin/$program" --version)
    [ "$answer" = "$program $version" ] || fail "$program --version says \"$answer\", not $version"
    page="$root/share/man/man1/$program.1.gz"
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=all -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$program.1 renders with warnings: $warnings"
    zcat "$page" | sed -n 1p | grep -qF "Quillmore $version" || fail "$program.1 is not of version $version"
done
release=$(grep -om1 '<release version="[^"]*"' "$root/share/metainfo/org.quillmore.Quillmore.metainfo.xml")
[ "$release" = "<release version=\"$version\"" ] || fail "the newest release is $release, not $version"

# The manual page of the companion names every command and option its help does.
manual=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$root/share/man/man1/quillmore-cli.1.gz" 2>/dev/null)
words=$("$root/bin/quillmore-cli" --help | grep -oE -- '--[a-z-]+|^[a-z]+ ' | sort -u)
for word in $words; do
    grep -qF -- "$word" <<<"$manual" || fail "quillmore-cli(1) does not name $word"
done
# ... and the names of the choices --set takes, as the help lists them.
choices=$("$root/bin/quillmore-cli" --help | sed -nE 's/^  [A-Z][A-Za-z]+ +([a-z].*)$/\1/p')
[ -n "$choices" ] || fail "quillmore-cli --help lists no choices by name"
flowing=$(tr -s ' \n' ' ' <<<"$manual")
while IFS= read -r names; do
    grep -qF -- "$names" <<<"$flowing" || fail "quillmore-cli(1) does not list the choices $names"
done <<<"$choices"

export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME"
ffmpeg -v error -f lavfi -i testsrc=size=160x120:rate=25 -f lavfi -i sine -t 1 \
    -c:v mpeg4 -c:a aac "$work/clip.mp4"
cd "$work"
"$root/bin/quillmore-cli" convert --format 710 --set DestOutputFolderOpt=399 \
    --set "DestSpecifiedFolder=$work/frames" clip.mp4
ls "$work/frames"/clip_*.jpg >/dev/null
# The optimised OGG formats run through the Theora tool beside the companion.
"$root/bin/quillmore-cli" convert --format 135 --set DestOutputFolderOpt=399 \
    --set "DestSpecifiedFolder=$work/ogg" clip.mp4
[ -s "$work/ogg/clip.ogg" ]
