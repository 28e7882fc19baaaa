#!/usr/bin/env bash
# Writes the fuzz targets' seed inputs into tests/fuzz/corpus/: those made from
# the repository's own fixtures by fuzz_make_seeds (built in build-test/), and
# the engine's reports and console output on tiny clips it makes itself. The
# inputs that need no program (clock texts, DVD layouts) are listed here.
set -euo pipefail
cd "$(dirname "$0")/../.."
corpus=tests/fuzz/corpus
mkdir -p "$corpus"/{media_report,console_lines,text_numbers,dvd_titles}
cmake --build build-test --target fuzz_make_seeds
build-test/bin/fuzz_make_seeds "$corpus"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
engine() { ffmpeg -nostdin -loglevel info "$@"; }
engine -f lavfi -i testsrc=d=1:s=160x120:r=10 -f lavfi -i sine=d=1 \
    -metadata title="A: Video: h264, Stream #9" -c:v libx264 -c:a aac -y "$work/clip.mp4" 2>/dev/null
engine -f lavfi -i testsrc=d=1:s=160x120:r=25 -f lavfi -i sine=d=1:f=300 -f lavfi -i sine=d=1 \
    -map 0 -map 1 -map 2 -c:v mpeg4 -c:a libvorbis -y "$work/two_audio.mkv" 2>/dev/null
engine -f lavfi -i sine=d=1 -ac 2 -y "$work/audio.wav" 2>/dev/null
# One report with the engine's banner, as a run of the engine prints it.
engine -i "$work/clip.mp4" 2>"$corpus/media_report/clip.txt" || true
for clip in two_audio.mkv audio.wav; do
    engine -hide_banner -i "$work/$clip" 2>"$corpus/media_report/${clip%.*}.txt" || true
done
# The engine's first line after the report names the missing output; drop it.
sed -i '/At least one output file must be specified/d' "$corpus"/media_report/*.txt

# Console output as a run reads it: the first byte sets the size of the reads.
{ printf '\x07'; engine -stats -i "$work/clip.mp4" -t 0.5 -y "$work/frame%03d.png" 2>&1; } \
    >"$corpus/console_lines/pictures.txt"
{ printf '\xff'; engine -hide_banner -stats -i "$work/audio.wav" -y "$work/none/x.mp3" 2>&1 || true; } \
    >"$corpus/console_lines/missing_folder.txt"
printf '\x03{"duration": 1.0, "position": 0.0}\n{"duration": 1.0, "position": 0.52}\r\n{"result": "ok"}\npart' \
    >"$corpus/console_lines/theora_tool.txt"

printf ' 01:02:03.45' >"$corpus/text_numbers/clock.txt"
printf -- '-9223372036854775809' >"$corpus/text_numbers/beyond.txt"
printf '+1.5e308x' >"$corpus/text_numbers/double.txt"

printf '\x83\x11\x15\x01' >"$corpus/dvd_titles/video_ts.bin"
printf '\x02\x12\x09DVDVIDEO-VTS' >"$corpus/dvd_titles/folder.bin"
# A title set's information file as dvdauthor writes it.
engine -f lavfi -i testsrc=d=1:s=352x240:r=30000/1001 -target ntsc-dvd -y "$work/title.mpg" 2>/dev/null
printf '<dvdauthor dest="%s/dvd"><vmgm/><titleset><titles><pgc><vob file="%s/title.mpg"/>' \
    "$work" "$work" >"$work/dvd.xml"
printf '</pgc></titles></titleset></dvdauthor>\n' >>"$work/dvd.xml"
VIDEO_FORMAT=NTSC dvdauthor -x "$work/dvd.xml" 2>/dev/null
cp "$work/dvd/VIDEO_TS/VTS_01_0.IFO" "$corpus/dvd_titles/title_set.ifo"
ls -l "$corpus"/*
