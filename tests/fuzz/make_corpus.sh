#!/usr/bin/env bash
# Writes the fuzz targets' seed inputs into tests/fuzz/corpus/: those made from
# the repository's own fixtures by fuzz_make_seeds (built in build-test/), and
# the engine's reports and console output on tiny clips it makes itself. The
# inputs that need no program (clock texts, DVD layouts) are listed here.
set -euo pipefail
cd "$(dirname "$0")/../.."
corpus=tests/fuzz/corpus
mkdir -p "$corpus"/{media_report,console_lines,text_numbers,dvd_titles,picture_log,console_record,encoder_list}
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
# The engine's list of encoders: its legend and first entries, and a few that
# formats use.
ffmpeg -hide_banner -encoders 2>/dev/null | head -40 >"$corpus/encoder_list/debian_start.txt"
ffmpeg -hide_banner -encoders 2>/dev/null |
    grep -E " (aac|libx264|libmp3lame|png|mjpeg|h263|mpeg4|libvorbis|libtheora) " \
        >"$corpus/encoder_list/some_encoders.txt"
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

# Pictures reported as a run of a selection reports them: the planned path, a
# NUL, then the console, with the read report beside.
engine -f lavfi -i testsrc=d=1:s=160x120:r=25 -c:v mpeg4 -y "$work/clip.mkv" 2>/dev/null
report="split[keep][read];[read]select='isnan(prev_selected_t)+gte(t-prev_selected_t,0.25)',"
report+="showinfo@read=checksum=0,nullsink;[keep]select='not(mod(n\\,6))',showinfo@pick0=checksum=0[v]"
engine -hide_banner -stats -ss 0.2 -i "$work/clip.mkv" -filter_complex "[0:v]$report" -map '[v]' \
    -fps_mode passthrough -y "$work/pic_%03d.jpg" >"$work/pictures.txt" 2>&1
{ printf '/out/clip.jpg\0'; cat "$work/pictures.txt"; } >"$corpus/picture_log/selection.txt"
# Two outputs on clocks of their own, a time told twice, one before the start,
# and a name with a line feed in a folder with a dot.
{ printf '/out/a.b/clip\nnew\0'; printf '%s\n' \
    '[showinfo@pick0 @ 0x5] config in time_base: 1/12800, frame_rate: 25/1' \
    '[showinfo@pick1 @ 0x6] config in time_base: 1001/30000, frame_rate: 30000/1001' \
    '[showinfo@pick0 @ 0x5] n:   0 pts:   -512 pts_time:-0.04' \
    '[showinfo@pick0 @ 0x5] n:   1 pts:    512 pts_time:0.04' \
    '[showinfo@pick0 @ 0x5] n:   2 pts:    512 pts_time:0.04' \
    '[showinfo@pick1 @ 0x6] n:   0 pts: 111889 pts_time:3733.36'; } \
    >"$corpus/picture_log/two_outputs.txt"
# The console record: the first byte sets how far the lines are blown up (in
# 16 KiB), the second how often each line repeats itself.
record() { { printf "$1"; cat "$work/pictures.txt"; } >"$corpus/console_record/$2.txt"; }
record '\000\000' whole
record '\140\000' cut
record '\100\012' long_lines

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
