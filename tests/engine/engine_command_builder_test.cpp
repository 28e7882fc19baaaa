/*
 * Checks the engine command builder against exact expected command lines. Each table case copies a
 * catalogue format by id, starts from default settings and lets a setup lambda change the source,
 * the format or the settings. It then compares the whole quoted command text and the output path
 * the plan reports. Further tests check that PQ and HLG sources are flagged when they cannot be
 * tone-mapped, that the builder leaves its inputs untouched while the plan carries the adjusted
 * sizes and crop, that paths and values stay single arguments, and that extreme stored numbers
 * still give a command. The last three tests cover the helpers that snap a value to a list, pick a
 * default audio bit rate and size a source to an aspect.
 */
#include "app/format_catalog.h"
#include "engine/engine_command_builder.h"
#include "engine/theora_command_builder.h"
#include "support/probed_video.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace {

// The engine path is written quoted at the start of every expected text and appears unquoted as
// the first argument in the argument test.
const QString kEngine = QStringLiteral("/opt/quillmore/mervane");
// Shared prefix for cases that put no options before -i. Cases that seek, skip frames, read a list
// or read a raw format spell the prefix out, because their options land before -i.
const QString kHead = QStringLiteral("\"/opt/quillmore/mervane\" -i \"/videos/clip.mp4\" -dn -sn ");
// Beside a selection of one pass: the branch that tells how far the run has read.
const QString kReadReport = QStringLiteral(
    "split[keep][read];[read]select='isnan(prev_selected_t)+gte(t-prev_selected_t,0.25)',"
    "showinfo@read=checksum=0,nullsink;[keep]");
// Audio part expected for VideoSource's default stereo stream: 44100 Hz at 128000 bit/s, the same
// pair that DefaultAudioBitRateTest lists for stereo at 44100.
const QString kAac =
    QStringLiteral("-c:a aac -strict -2 -cutoff 21000 -ar 44100 -ac 2 -b:a 128000 ");

// Video source shared by most cases. Its expected commands show it as 640x480 at 25 frames per
// second with 10 seconds, and each setup changes fields from there.
SourceMedia VideoSource() {
    return ProbedVideo("/videos/clip.mp4", 640, 480, 10);
}

// Audio-only source with one stereo 48000 Hz stream. The MP3 cases keep that rate (-ar 48000)
// instead of snapping it to 44100, and the MP3 command still carries a -c:v mjpeg part for a cover
// picture.
SourceMedia AudioSource() {
    SourceMedia item;
    item.path = "/music/song.wav";
    item.extension = "wav";
    item.audioStreamIds = {"0:0"};
    item.audioChannels = {2};
    item.audioSampleRates = {48000};
    item.duration = 10;
    return item;
}

using Setup = std::function<void(SourceMedia&, OutputFormat&, ConvertSettings&)>;

// One table row: the builder's inputs, a setup applied to copies of them, and the exact command
// text and output path expected.
struct Case {
    Case(const char* name, int formatId, SourceMedia item, Setup setup, QString expected,
         QString expectedOutputPath = {}, QString plannedPath = {})
        : name(name), formatId(formatId), item(std::move(item)), setup(std::move(setup)),
          expected(std::move(expected)), expectedOutputPath(std::move(expectedOutputPath)),
          plannedPath(std::move(plannedPath)) {}

    const char* name;
    int formatId;
    SourceMedia item;
    // Runs after the catalogue format has been copied and default settings built, so it overrides
    // both for this row only.
    Setup setup;
    QString expected;
    // Picture cases set this to the first file their pattern yields, such as /out/clip_001.jpg for
    // a planned /out/clip.jpg.
    QString expectedOutputPath; // empty: the planned path stays
    // Set only when a case tests how the builder splits a planned name into directory, name and
    // extension.
    QString plannedPath;        // empty: "/out/clip." and the format's extension
};

// Setup for rows that run a catalogue format on an unchanged source with default settings.
void NoSetup(SourceMedia&, OutputFormat&, ConvertSettings&) {}

// Each row pins one rule of the builder. The worked numbers in the comments below follow from the
// row's setup and its expected text.
std::vector<Case> EngineCases() {
    return {
        {"worked example: video to JPG pictures", 710, VideoSource(),
         [](SourceMedia& item, OutputFormat&, ConvertSettings&) {
             // The 1280x720 size is passed on only as -aspect, since pictures get no -s. The
             // numbering is %03d because 10 s at 25 frames gives 250 files.
             item.width = 1280;
             item.height = 720;
         },
         kHead + "-f image2 -c:v mjpeg -vf \"showinfo@pick0=checksum=0\" -aspect 1280:720 -q:v 2 "
                 "-fps_mode passthrough -an "
                 "-y \"/out/clip_%03d.jpg\"",
         "/out/clip_001.jpg"},
        {"worked example: video to H.264 MP4", 80, VideoSource(),
         [](SourceMedia& item, OutputFormat&, ConvertSettings&) {
             // Only the input path changes; the planned output stays /out/clip.mp4. The rate 29.97
             // is printed with three decimals as 29.970.
             item.path = "/videos/trip.avi";
             item.frameRate = 29.97;
         },
         "\"/opt/quillmore/mervane\" -i \"/videos/trip.avi\" -dn -sn -movflags faststart -c:v "
         "libx264 -preset medium -s 640x480 -aspect 640:480 -crf 26 -r 29.970 " +
             kAac + "-y \"/out/clip.mp4\""},
        {"worked example: audio to MP3 keeps the cover", 1160, AudioSource(), NoSetup,
         "\"/opt/quillmore/mervane\" -i \"/music/song.wav\" -dn -sn -c:v mjpeg -q:v 2 -c:a "
         "libmp3lame -id3v2_version 3 -ar 48000 -ac 2 -b:a 192000 -y \"/out/clip.mp3\""},
        {"worked example: joined list to AVI", 40, VideoSource(),
         [](SourceMedia& item, OutputFormat&, ConvertSettings& settings) {
             // A joined list is read with -f concat -safe 0 before -i. Its expected text has
             // neither yadif nor an aresample filter, though both settings are on.
             item.kind = KindJoinedList;
             item.path = "/tmp/list.txt";
             item.frameRate = 29.97;
             settings.VideoDeinterlace = true; // not for the joined run
             settings.FixAudioUnsync = true;
         },
         "\"/opt/quillmore/mervane\" -f concat -safe 0 -i \"/tmp/list.txt\" -dn -sn -c:v "
         "msmpeg4v2 -s 640x480 -aspect 640:480 -q:v 5 -r 29.970 -c:a libmp3lame -ar 44100 -ac 2 "
         "-b:a 128000 -y \"/out/clip.avi\""},
        {"odd source size is evened first", 80, VideoSource(),
         [](SourceMedia& item, OutputFormat&, ConvertSettings&) {
             // Odd sizes are raised to the next even number, so 719x405 becomes 720x406 in both -s
             // and -aspect.
             item.width = 719;
             item.height = 405;
         },
         kHead +
             "-movflags faststart -c:v libx264 -preset medium -s 720x406 -aspect 720:406 "
             "-crf 26 -r 25.000 " +
             kAac + "-y \"/out/clip.mp4\""},
        {"DV at 576 lines stays PAL at its own rate, padded to its frame", 60, VideoSource(),
         [](SourceMedia&, OutputFormat& format, ConvertSettings&) { format.VideoHeight = 576; },
         kHead + "-c:v dvvideo -target pal-dv -vf \"scale=720:540,pad=720:576:0:18\" -aspect "
                 "720:576 -c:a pcm_s16le -ar 48000 -ac 2 -y \"/out/clip.dv\""},
        {"DV at any other height becomes NTSC", 60, VideoSource(),
         [](SourceMedia&, OutputFormat& format, ConvertSettings&) {
             // Any height other than 576 gives the NTSC frame 720x480 at 29.970. The 640x480
             // source already has 480 lines, so it is only padded, by (720-640)/2 = 40 on the
             // left. In the PAL row above, 640x480 is scaled to 720x540 and padded by (576-540)/2
             // = 18 on top.
             format.VideoWidth = 100;
             format.VideoHeight = 1000;
         },
         kHead + "-c:v dvvideo -target ntsc-dv -vf \"pad=720:480:40:0\" -aspect 720:480 -r "
                 "29.970 -c:a pcm_s16le -ar 48000 -ac 2 -y \"/out/clip.dv\""},
        {"keep aspect with padding frames a wide picture", 80, VideoSource(),
         [](SourceMedia& item, OutputFormat& format, ConvertSettings&) {
             // Keep aspect with padding: 1920x1080 fits 640 wide as 640x360 (640*1080/1920). It is
             // padded by (480-360)/2 = 60 lines on top, and the filter form replaces -s.
             item.width = 1920;
             item.height = 1080;
             format.VideoWidth = 640;
             format.VideoHeight = 480;
             format.AddPadding = true;
         },
         kHead +
             "-movflags faststart -c:v libx264 -preset medium -vf "
             "\"scale=640:360,pad=640:480:0:60\" -aspect 640:480 -crf 26 -r 25.000 " +
             kAac + "-y \"/out/clip.mp4\""},
        {"keep aspect without padding lowers the frame", 80, VideoSource(),
         [](SourceMedia& item, OutputFormat& format, ConvertSettings&) {
             // Without AddPadding, the same fit makes the frame itself 640x360, given by -s and
             // -aspect.
             item.width = 1920;
             item.height = 1080;
             format.VideoWidth = 640;
             format.VideoHeight = 480;
         },
         kHead +
             "-movflags faststart -c:v libx264 -preset medium -s 640x360 -aspect 640:360 "
             "-crf 26 -r 25.000 " +
             kAac + "-y \"/out/clip.mp4\""},
        {"rotation with paired crop swaps the aspect", 80, VideoSource(),
         [](SourceMedia&, OutputFormat&, ConvertSettings& settings) {
             // The crop takes 10 from each side, so 640x480 becomes 620x460. The clockwise turn
             // (transpose=1) runs after the crop and swaps the aspect to 460:620.
             settings.CropPictures = true;
             settings.CropLeft = 10;
             settings.CropTop = 10;
             settings.CropRight = 99; // the pairing flags win
             settings.RotateFlip = PictureTurn::Clockwise;
         },
         kHead +
             "-movflags faststart -c:v libx264 -preset medium -vf "
             "\"crop=in_w-20:in_h-20:10:10,transpose=1\" -aspect 460:620 -crf 26 -r 25.000 " +
             kAac + "-y \"/out/clip.mp4\""},
        {"automatic x264 bit rate is half of 2.4 per pixel of width", 80, VideoSource(),
         [](SourceMedia& item, OutputFormat& format, ConvertSettings&) {
             // With quality mode off, x264 gets a bit rate: 1280 * 2.4 = 3072, halved to 1536k,
             // instead of -crf.
             item.width = 1280;
             item.height = 720;
             format.VideoVBREnabled = false;
         },
         kHead +
             "-movflags faststart -c:v libx264 -preset medium -s 1280x720 -aspect 1280:720 "
             "-b:v 1536k -r 25.000 " +
             kAac + "-y \"/out/clip.mp4\""},
        {"automatic x264 bit rate of a wide picture", 80, VideoSource(),
         [](SourceMedia& item, OutputFormat& format, ConvertSettings&) {
             // For 1920x800 the expected rate is 1920k, not the 2304k that 1920 * 2.4 / 2 would
             // give, so a wide picture is not rated by its width alone.
             item.width = 1920;
             item.height = 800;
             format.VideoVBREnabled = false;
         },
         kHead +
             "-movflags faststart -c:v libx264 -preset medium -s 1920x800 -aspect 1920:800 "
             "-b:v 1920k -r 25.000 " +
             kAac + "-y \"/out/clip.mp4\""},
        {"automatic MPEG-4 bit rate is not halved", 110, VideoSource(),
         [](SourceMedia& item, OutputFormat& format, ConvertSettings&) {
             // The same 1920x800 picture through mpeg4 expects 3840k, twice the x264 figure in the
             // row above.
             item.width = 1920;
             item.height = 800;
             format.VideoVBREnabled = false;
         },
         kHead +
             "-movflags faststart -c:v mpeg4 -s 1920x800 -aspect 1920:800 -b:v 3840k -r "
             "25.000 " +
             kAac + "-y \"/out/clip.mp4\""},
        {"ignoring more than remains converts nothing", 80, VideoSource(),
         [](SourceMedia&, OutputFormat&, ConvertSettings& settings) {
             // Ignoring 20 s of a 10 s source leaves nothing, so the length is -t 0. Turning
             // KeepID3Tag off adds -map_metadata -1 before -y.
             settings.EnableIgnoreTheLast = true;
             settings.IgnoreLength = 20000;
             settings.KeepID3Tag = false;
         },
         kHead +
             "-movflags faststart -c:v libx264 -preset medium -s 640x480 -aspect 640:480 "
             "-crf 26 -r 25.000 " +
             kAac + "-t 0 -map_metadata -1 -y \"/out/clip.mp4\""},
        {"start and ignored end with milliseconds", 80, VideoSource(),
         [](SourceMedia&, OutputFormat&, ConvertSettings& settings) {
             // Both values are milliseconds. The start is 1.5 s and the length is 10 - 1.5 - 2 =
             // 6.5 s, printed as -ss 00:00:01.500 -t 00:00:06.500 after the audio options.
             settings.EnableSkipLength = true;
             settings.SkipLength = 1500;
             settings.EnableIgnoreTheLast = true;
             settings.IgnoreLength = 2000;
         },
         kHead +
             "-movflags faststart -c:v libx264 -preset medium -s 640x480 -aspect 640:480 "
             "-crf 26 -r 25.000 " +
             kAac + "-ss 00:00:01.500 -t 00:00:06.500 -y \"/out/clip.mp4\""},
        {"the ignored end counted from the source's length to the millisecond", 80, VideoSource(),
         [](SourceMedia& source, OutputFormat&, ConvertSettings& settings) {
             // The remaining length uses the millisecond duration, not the whole seconds: 10720 -
             // 2000 = 8720 ms, printed as 00:00:08.720.
             source.durationMilliseconds = 10720; // 10 s in whole seconds
             settings.EnableIgnoreTheLast = true;
             settings.IgnoreLength = 2000;
         },
         kHead +
             "-movflags faststart -c:v libx264 -preset medium -s 640x480 -aspect 640:480 "
             "-crf 26 -r 25.000 " +
             kAac + "-t 00:00:08.720 -y \"/out/clip.mp4\""},
        {"lengths in whole seconds and beyond 99 hours", 80, VideoSource(),
         [](SourceMedia&, OutputFormat&, ConvertSettings& settings) {
             // 360000000 ms has no fraction, so the start is printed as plain seconds, 360000. The
             // length of 360000001 ms keeps its millisecond as 100:00:00.001, with an hour field
             // wider than two digits.
             settings.EnableSkipLength = true;
             settings.SkipLength = 360000000; // 100 h, whole seconds
             settings.EnableConvertLength = true;
             settings.ConvertLength = 360000001;
             settings.EnableIgnoreTheLast = true; // a length to convert wins
             settings.IgnoreLength = 5000;
         },
         kHead +
             "-movflags faststart -c:v libx264 -preset medium -s 640x480 -aspect 640:480 "
             "-crf 26 -r 25.000 " +
             kAac + "-ss 360000 -t 100:00:00.001 -y \"/out/clip.mp4\""},
        {"a codec with a quality only uses it, whatever mode was stored", 710, VideoSource(),
         [](SourceMedia&, OutputFormat& format, ConvertSettings&) {
             // Even with the stored mode set to bit rate, mjpeg pictures still get -q:v 2 and no
             // -b:v.
             format.VideoVBREnabled = false;
         },
         kHead + "-f image2 -c:v mjpeg -vf \"showinfo@pick0=checksum=0\" -aspect 640:480 -q:v 2 "
                 "-fps_mode passthrough -an "
                 "-y \"/out/clip_%03d.jpg\"",
         "/out/clip_001.jpg"},
        {"PNG pictures of a source without duration", 755, VideoSource(),
         [](SourceMedia& item, OutputFormat&, ConvertSettings&) { item.duration = 0; },
         kHead + "-f image2 -c:v png -vf \"showinfo@pick0=checksum=0\" -aspect 640:480 -fps_mode "
                 "passthrough -an "
                 "-y \"/out/clip_%d.png\"",
         "/out/clip_1.png"},
        {"every 10th frame: the selection in place of the rate, each frame as it comes", 710,
         VideoSource(),
         [](SourceMedia&, OutputFormat& format, ConvertSettings& settings) {
             // The picture rate of 0.5 is dropped in favour of the selection. 250 frames, one kept
             // in every 10, gives 25 pictures, numbered %02d, and the read report branch comes
             // before the select.
             format.VideoFrameRate = 0.5;
             settings.PictureSelection = FrameSelection::EveryNthFrame;
             settings.PictureEvery = 10;
         },
         kHead + "-f image2 -c:v mjpeg -vf \"" + kReadReport +
             "select='not(mod(n,10))',showinfo@pick0=checksum=0\" -aspect 640:480 -q:v 2 -fps_mode "
             "passthrough -an "
             "-y \"/out/clip_%02d.jpg\"",
         "/out/clip_01.jpg"},
        {"keyframes: the decoder skips every other frame, the filter where it does not", 710,
         VideoSource(),
         [](SourceMedia&, OutputFormat&, ConvertSettings& settings) {
             // Keyframes put -skip_frame nokey before -i, and the select=key filter still runs
             // after decoding.
             settings.PictureSelection = FrameSelection::Keyframes;
         },
         "\"/opt/quillmore/mervane\" -skip_frame nokey -i \"/videos/clip.mp4\" -dn -sn -f image2 "
         "-c:v mjpeg -vf \"select=key,showinfo@pick0=checksum=0\" -aspect 640:480 -q:v 2 -fps_mode "
         "passthrough -an "
         "-y \"/out/clip_%03d.jpg\"",
         "/out/clip_001.jpg"},
        {"keyframes of an open GOP: the filter alone", 710, VideoSource(),
         [](SourceMedia& source, OutputFormat&, ConvertSettings& settings) {
             // With an open GOP, the decoder option before -i is left out and select=key alone
             // picks the frames.
             source.openGop = true;
             settings.PictureSelection = FrameSelection::Keyframes;
         },
         "\"/opt/quillmore/mervane\" -i \"/videos/clip.mp4\" -dn -sn -f image2 "
         "-c:v mjpeg -vf \"select=key,showinfo@pick0=checksum=0\" -aspect 640:480 -q:v 2 -fps_mode "
         "passthrough -an "
         "-y \"/out/clip_%03d.jpg\"",
         "/out/clip_001.jpg"},
        {"another video stream: the list's picture and sound are named", 80, VideoSource(),
         [](SourceMedia& source, OutputFormat&, ConvertSettings& settings) {
             // A second video stream makes the builder name its streams: -map 0:0 before the video
             // options and -map 0:1 before the audio ones.
             source.otherVideoStreams = true;
             settings.KeepID3Tag = false;
         },
         kHead +
             "-movflags faststart -map 0:0 -c:v libx264 -preset medium -s 640x480 "
             "-aspect 640:480 -crf 26 -r 25.000 -map 0:1 " +
             kAac + "-map_metadata -1 -y \"/out/clip.mp4\""},
        {"a selection reads its range alone: its frames are counted from its start", 710,
         VideoSource(),
         [](SourceMedia&, OutputFormat&, ConvertSettings& settings) {
             // The range is read on its own, with -ss 00:00:02.500 -t 4 before -i. 4 s at 25
             // frames, one kept in every 2, gives 50 pictures, so %02d.
             settings.PictureSelection = FrameSelection::EveryNthFrame;
             settings.PictureEvery = 2;
             settings.EnableSkipLength = true;
             settings.SkipLength = 2500;
             settings.EnableConvertLength = true;
             settings.ConvertLength = 4000;
         },
         "\"/opt/quillmore/mervane\" -ss 00:00:02.500 -t 4 -i \"/videos/clip.mp4\" -dn -sn "
         "-f image2 -c:v mjpeg -vf \"" +
             kReadReport +
             "select='not(mod(n,2))',showinfo@pick0=checksum=0\" -aspect 640:480 -q:v 2 -fps_mode "
             "passthrough -an "
             "-y \"/out/clip_%02d.jpg\"",
         "/out/clip_01.jpg"},
        {"sparse picks seek to each in one run, the range's end closing the last; the "
         "picture's filters follow the picks, each picture reported",
         710, VideoSource(),
         [](SourceMedia& item, OutputFormat& format, ConvertSettings& settings) {
             // Two picks over the range 60..600 s are each centred in their half of the 540 s
             // span: 60 + 540/4 = 195 and 60 + 3*540/4 = 465. Each pick is its own input seeking
             // there with -copyts, its trim ends at the next pick's time or at 600 for the last,
             // and one frame is kept from each.
             item.duration = 600;
             item.audioStreamIds = {"0:1", "0:2"};
             format.VideoWidth = 320;
             format.VideoHeight = 240;
             settings.PictureSelection = FrameSelection::InAll;
             settings.PictureCount = 2;
             settings.EnableSkipLength = true;
             settings.SkipLength = 60000;
             // CounterclockwiseFlipped is expected as transpose=0 after scale=320:240 on the
             // interleaved picks, so the aspect becomes 240:320. Two pictures need only %01d.
             settings.RotateFlip = PictureTurn::CounterclockwiseFlipped;
         },
         "\"/opt/quillmore/mervane\" -copyts -start_at_zero -threads 1 -ss 195.000000 "
         "-i \"/videos/clip.mp4\" -threads 1 -ss 465.000000 -i \"/videos/clip.mp4\" -dn -sn "
         "-f image2 -c:v mjpeg -filter_complex "
         "\"[0:0]trim=end=465.000000,trim=end_frame=1[pick0];"
         "[1:0]trim=end=600.000000,trim=end_frame=1[pick1];"
         "[pick0][pick1]interleave=nb_inputs=2,scale=320:240,transpose=0,"
         "showinfo@pick0=checksum=0[pictures]\" "
         "-map [pictures] -aspect 240:320 -q:v 2 -fps_mode passthrough -an "
         "-y \"/out/clip_%01d.jpg\"",
         "/out/clip_1.jpg"},
        {"scene changes: chosen after deinterlacing, before scaling", 710, VideoSource(),
         [](SourceMedia&, OutputFormat& format, ConvertSettings& settings) {
             // Expected order: yadif, the read report, the scene select, then scale. The eq(n,0)
             // term keeps the first frame whatever its scene score.
             format.VideoWidth = 320;
             format.VideoHeight = 240;
             settings.VideoDeinterlace = true;
             settings.PictureSelection = FrameSelection::SceneChanges;
         },
         kHead + "-f image2 -c:v mjpeg -vf \"yadif," + kReadReport +
             "select='eq(n,0)+gt(scene,0.3)',scale=320:240,showinfo@pick0=checksum=0\" -aspect "
             "320:240 -q:v 2 "
             "-fps_mode passthrough -an -y \"/out/clip_%03d.jpg\"",
         "/out/clip_001.jpg"},
        {"every frame named by time: read from the range's start, each picture reported", 755,
         VideoSource(),
         [](SourceMedia&, OutputFormat&, ConvertSettings& settings) {
             // Naming by time with a start puts -ss before -i but adds no select and no read
             // report. 7.5 s left at 25 frames is 187.5, so %03d.
             settings.PictureNames = PictureNaming::Times;
             settings.EnableSkipLength = true;
             settings.SkipLength = 2500;
         },
         "\"/opt/quillmore/mervane\" -ss 00:00:02.500 -i \"/videos/clip.mp4\" -dn -sn -f image2 "
         "-c:v png -vf \"showinfo@pick0=checksum=0\" -aspect 640:480 -fps_mode passthrough -an "
         "-y \"/out/clip_%03d.png\"",
         "/out/clip_001.png"},
        {"named by time at a rate of its own: reported after the rate and the shape", 755,
         VideoSource(),
         [](SourceMedia&, OutputFormat& format, ConvertSettings& settings) {
             // Here the filter order is scale, then fps, then showinfo. 10 s at 0.5 pictures per
             // second gives 5 pictures, so %01d.
             format.VideoFrameRate = 0.5;
             format.VideoWidth = 320;
             format.VideoHeight = 240;
             settings.PictureNames = PictureNaming::Times;
         },
         kHead + "-f image2 -c:v png -vf \"scale=320:240,fps=fps=0.500,showinfo@pick0=checksum=0\" "
                 "-aspect 320:240 -fps_mode passthrough -an -y \"/out/clip_%01d.png\"",
         "/out/clip_1.png"},
        {"percent signs of the path are doubled in the pattern only", 755, VideoSource(),
         [](SourceMedia& item, OutputFormat&, ConvertSettings&) { item.duration = 0; },
         kHead + "-f image2 -c:v png -vf \"showinfo@pick0=checksum=0\" -aspect 640:480 -fps_mode "
                 "passthrough -an "
                 "-y \"/out/50%%/pct%%d_%d.png\"",
         "/out/50%/pct%d_1.png", "/out/50%/pct%d.png"},
        {"picture rate filter and the numbering it implies", 755, VideoSource(),
         [](SourceMedia&, OutputFormat& format, ConvertSettings&) { format.VideoFrameRate = 0.5; },
         kHead + "-f image2 -c:v png -vf \"fps=fps=0.500,showinfo@pick0=checksum=0\" -aspect "
                 "640:480 -fps_mode passthrough -an "
                 "-y \"/out/my.dir/clip_%01d\"",
         "/out/my.dir/clip_1", "/out/my.dir/clip"},
        {"six channels for MP3 become two", 1160, AudioSource(),
         [](SourceMedia&, OutputFormat& format, ConvertSettings&) { format.AudioChannels = 6; },
         "\"/opt/quillmore/mervane\" -i \"/music/song.wav\" -dn -sn -c:v mjpeg -q:v 2 -c:a "
         "libmp3lame -id3v2_version 3 -ar 48000 -ac 2 -b:a 192000 -y \"/out/clip.mp3\""},
        {"one channel for ALAC becomes two; compression level", 1050, AudioSource(),
         [](SourceMedia&, OutputFormat& format, ConvertSettings&) { format.AudioChannels = 1; },
         "\"/opt/quillmore/mervane\" -i \"/music/song.wav\" -dn -sn -f ipod -movflags faststart "
         "-vn -c:a alac -ar 48000 -ac 2 -compression_level 2 -y \"/out/clip.m4a\""},
        {"G.726 bit rate is bits per sample times the rate", 1200, AudioSource(),
         [](SourceMedia&, OutputFormat& format, ConvertSettings&) {
             // The G.726 bit rate is AudioBitRate, 4 bits per sample, times the 8000 Hz it runs
             // at: -b:a 32000, with one channel.
             format.AudioCodec = "g726";
             format.AudioBitRate = 4;
         },
         "\"/opt/quillmore/mervane\" -i \"/music/song.wav\" -dn -sn -vn -c:a g726 -ar 8000 -ac 1 "
         "-b:a 32000 -y \"/out/clip.wav\""},
        {"chosen stream of several, six-channel default bit rate", 80, VideoSource(),
         [](SourceMedia& item, OutputFormat&, ConvertSettings&) {
             // chosenAudioStream 1 picks the second entry of each list: -map 0:2 with 32000 Hz and
             // 6 channels. For these the expected default bit rate is 256000.
             item.audioStreamIds = {"0:1", "0:2"};
             item.audioChannels = {2, 6};
             item.audioSampleRates = {44100, 32000};
             item.chosenAudioStream = 1;
         },
         kHead + "-movflags faststart -map 0:0 -c:v libx264 -preset medium -s 640x480 -aspect "
                 "640:480 -crf 26 -r 25.000 -map 0:2 -c:a aac -strict -2 -cutoff 21000 -ar 32000 "
                 "-ac 6 -b:a 256000 -y \"/out/clip.mp4\""},
        {"deinterlacing is the first filter", 80, VideoSource(),
         [](SourceMedia& item, OutputFormat& format, ConvertSettings& settings) {
             // Deinterlacing comes before the aspect fit, giving
             // yadif,scale=640:360,pad=640:480:0:60.
             item.width = 1920;
             item.height = 1080;
             format.VideoWidth = 640;
             format.VideoHeight = 480;
             format.AddPadding = true;
             settings.VideoDeinterlace = true;
         },
         kHead +
             "-movflags faststart -c:v libx264 -preset medium -vf "
             "\"yadif,scale=640:360,pad=640:480:0:60\" -aspect 640:480 -crf 26 -r 25.000 " +
             kAac + "-y \"/out/clip.mp4\""},
        {"deinterlacing alone still takes the filter form", 80, VideoSource(),
         [](SourceMedia&, OutputFormat&, ConvertSettings& settings) {
             // With yadif alone the size is not given as -s; the expected text has only -vf
             // "yadif" and -aspect 640:480.
             settings.VideoDeinterlace = true;
         },
         kHead +
             "-movflags faststart -c:v libx264 -preset medium -vf \"yadif\" -aspect 640:480 "
             "-crf 26 -r 25.000 " +
             kAac + "-y \"/out/clip.mp4\""},
        {"volume and resync are audio filters", 1160, AudioSource(),
         [](SourceMedia& item, OutputFormat& format, ConvertSettings& settings) {
             // A .ulw source is read raw with -f mulaw -ar 8k -ac 1 before -i. Volume 50 becomes
             // volume=0.50, and the resync adds aresample=async=1 after it in the same -af.
             item.path = "/music/voice.ulw";
             item.extension = "ulw";
             format.AudioVolume = 50;
             settings.FixAudioUnsync = true;
         },
         "\"/opt/quillmore/mervane\" -f mulaw -ar 8k -ac 1 -i \"/music/voice.ulw\" -dn -sn -c:v "
         "mjpeg -q:v 2 -c:a libmp3lame -id3v2_version 3 -ar 48000 -ac 2 -b:a 192000 -af "
         "\"volume=0.50,aresample=async=1\" -y \"/out/clip.mp3\""},
        {"baseline profile is 4:2:0 and keeps the aspect", 516, VideoSource(), NoSetup,
         kHead +
             "-movflags faststart -c:v libx264 -profile:v baseline -pix_fmt yuv420p -preset "
             "medium -s 426x320 -aspect 426:320 -crf 26 -r 23.970 " +
             kAac + "-y \"/out/clip.mp4\""},
        {"VP8 quality mode pins the encoder's own level as well", 195, VideoSource(),
         [](SourceMedia&, OutputFormat& format, ConvertSettings&) {
             // In quality mode, libvpx gets -qmin, -qmax and -crf, all at 30.
             format.VideoVBREnabled = true;
         },
         kHead + "-f webm -c:v libvpx -s 640x480 -aspect 640:480 -qmin 30 -qmax 30 -crf 30 -r "
                 "25.000 -c:a libvorbis -ar 44100 -ac 2 -b:a 128000 -y \"/out/clip.webm\""},
        {"explicit aspect text is passed on; a source without size gets none", 30, VideoSource(),
         [](SourceMedia& item, OutputFormat& format, ConvertSettings&) {
             // A zero size gives no -s, and a zero frame rate gives -r 30 without decimals. The
             // aspect text 16:9 is passed on unchanged.
             item.width = item.height = 0;
             item.frameRate = 0;
             format.VideoAspect = "16:9";
             format.VideoVBREnabled = false;
         },
         kHead + "-c:v msmpeg4 -aspect 16:9 -r 30 -c:a wmav2 -ar 44100 -ac 2 -b:a 128000 "
                 "-y \"/out/clip.asf\""},
        {"unknown codecs and silent sources drop their parts", 80, VideoSource(),
         [](SourceMedia& item, OutputFormat& format, ConvertSettings&) {
             // No sample rates means no audio part, only -an. A video codec the format does not
             // offer gives -vn, so only the container option is left.
             item.audioSampleRates.clear();
             format.VideoCodec = "libx265"; // not offered by this format
         },
         kHead + "-movflags faststart -vn -an -y \"/out/clip.mp4\""},
        {"a turned source is planned upright as the probe gives it", 710, VideoSource(),
         [](SourceMedia& item, OutputFormat&, ConvertSettings&) {
             // Rotation 90 is not applied again: the probed 480x640 gives -aspect 480:640 and no
             // transpose filter.
             item.rotation = 90;
             item.width = 480;
             item.height = 640;
         },
         kHead + "-f image2 -c:v mjpeg -vf \"showinfo@pick0=checksum=0\" -aspect 480:640 -q:v 2 "
                 "-fps_mode passthrough -an "
                 "-y \"/out/clip_%03d.jpg\"",
         "/out/clip_001.jpg"},
        {"frames at uneven times pass through into pictures", 755, VideoSource(),
         [](SourceMedia& item, OutputFormat&, ConvertSettings&) {
             // When realFrameRate differs from frameRate, pictures pass frames through with no fps
             // filter.
             item.frameRate = 22.69;
             item.realFrameRate = 30;
         },
         kHead + "-f image2 -c:v png -vf \"showinfo@pick0=checksum=0\" -aspect 640:480 -fps_mode "
                 "passthrough -an "
                 "-y \"/out/clip_%03d.png\"",
         "/out/clip_001.png"},
        {"a chosen picture rate still resamples uneven frames", 755, VideoSource(),
         [](SourceMedia& item, OutputFormat& format, ConvertSettings&) {
             // A chosen picture rate adds fps=fps=10.000 even for uneven frames. 10 s at 10
             // pictures per second gives 100 pictures, so %03d.
             item.frameRate = 22.69;
             item.realFrameRate = 30;
             format.VideoFrameRate = 10;
         },
         kHead + "-f image2 -c:v png -vf \"fps=fps=10.000,showinfo@pick0=checksum=0\" -aspect "
                 "640:480 -fps_mode passthrough -an "
                 "-y \"/out/clip_%03d.png\"",
         "/out/clip_001.png"},
        {"a video keeps a constant rate for uneven frames", 80, VideoSource(),
         [](SourceMedia& item, OutputFormat&, ConvertSettings&) {
             // A video output keeps a constant -r taken from frameRate, 22.690, not from
             // realFrameRate.
             item.frameRate = 22.69;
             item.realFrameRate = 30;
         },
         kHead +
             "-movflags faststart -c:v libx264 -preset medium -s 640x480 -aspect 640:480 "
             "-crf 26 -r 22.690 " +
             kAac + "-y \"/out/clip.mp4\""},
        {"a video keeps the rate the container states, not the report's hundredths", 80,
         VideoSource(),
         [](SourceMedia& item, OutputFormat&, ConvertSettings&) {
             // A stated numerator and denominator are printed as the fraction -r 24000/1001
             // instead of 23.98.
             item.frameRate = item.realFrameRate = 23.98;
             item.frameRateNumerator = 24000;
             item.frameRateDenominator = 1001;
         },
         kHead +
             "-movflags faststart -c:v libx264 -preset medium -s 640x480 -aspect 640:480 "
             "-crf 26 -r 24000/1001 " +
             kAac + "-y \"/out/clip.mp4\""},
        {"a chosen video rate stands over the stated one", 80, VideoSource(),
         [](SourceMedia& item, OutputFormat& format, ConvertSettings&) {
             // The chosen rate of 10 wins over the stated fraction, giving -r 10.000.
             item.frameRate = item.realFrameRate = 23.98;
             item.frameRateNumerator = 24000;
             item.frameRateDenominator = 1001;
             format.VideoFrameRate = 10;
         },
         kHead +
             "-movflags faststart -c:v libx264 -preset medium -s 640x480 -aspect 640:480 "
             "-crf 26 -r 10.000 " +
             kAac + "-y \"/out/clip.mp4\""},
        {"a late video passes through, at a chosen rate too", 755, VideoSource(),
         [](SourceMedia& item, OutputFormat& format, ConvertSettings&) {
             // A 3 s start delay leaves the expected text as for an on-time source: the fps filter
             // and the passthrough mode.
             item.videoStartDelay = 3.0;
             format.VideoFrameRate = 10;
         },
         kHead +
             "-f image2 -c:v png -vf \"fps=fps=10.000,showinfo@pick0=checksum=0\" -aspect 640:480 "
             "-fps_mode passthrough -an -y \"/out/clip_%03d.png\"",
         "/out/clip_001.png"},
        {"a video a frame's time late is late", 755, VideoSource(),
         [](SourceMedia& item, OutputFormat&, ConvertSettings&) { item.videoStartDelay = 0.04; },
         kHead + "-f image2 -c:v png -vf \"showinfo@pick0=checksum=0\" -aspect 640:480 -fps_mode "
                 "passthrough -an "
                 "-y \"/out/clip_%03d.png\"",
         "/out/clip_001.png"},
        {"the container's frame count sizes the numbering", 710, VideoSource(),
         [](SourceMedia& item, OutputFormat&, ConvertSettings&) {
             // A frameCount of 1000 needs four digits, although 39 s at 25 frames would give only
             // 975.
             item.duration = 39;
             item.frameCount = 1000;
         },
         kHead + "-f image2 -c:v mjpeg -vf \"showinfo@pick0=checksum=0\" -aspect 640:480 -q:v 2 "
                 "-fps_mode passthrough -an "
                 "-y \"/out/clip_%04d.jpg\"",
         "/out/clip_0001.jpg"},
        {"a length just under a thousand frames leaves room for the thousandth", 710, VideoSource(),
         [](SourceMedia& item, OutputFormat&, ConvertSettings&) {
             item.duration = 39; // 975 frames in whole seconds
             // 39990 ms at 25 frames is 999.75, and the numbering leaves room for a 1000th frame,
             // so %04d.
             item.durationMilliseconds = 39990;
         },
         kHead + "-f image2 -c:v mjpeg -vf \"showinfo@pick0=checksum=0\" -aspect 640:480 -q:v 2 "
                 "-fps_mode passthrough -an "
                 "-y \"/out/clip_%04d.jpg\"",
         "/out/clip_0001.jpg"},
        {"a chosen picture rate numbers by the length, not the frames", 710, VideoSource(),
         [](SourceMedia& item, OutputFormat& format, ConvertSettings&) {
             // With a chosen rate of 2, the count comes from the length: 40 s * 2 = 80 pictures,
             // so %02d, and frameCount 1000 is not used.
             item.frameCount = 1000;
             item.durationMilliseconds = 40000;
             format.VideoFrameRate = 2;
         },
         kHead + "-f image2 -c:v mjpeg -vf \"fps=fps=2.000,showinfo@pick0=checksum=0\" -aspect "
                 "640:480 -q:v 2 -fps_mode passthrough -an "
                 "-y \"/out/clip_%02d.jpg\"",
         "/out/clip_01.jpg"},
        {"PQ pictures are tone-mapped into 8-bit RGB", 710, VideoSource(),
         [](SourceMedia& item, OutputFormat&, ConvertSettings&) {
             // A PQ source into mjpeg pictures is linearised, converted to bt709 primaries and
             // tone-mapped with mobius. It then becomes full-range bt709 in 8-bit gbrp before
             // showinfo.
             item.colorPrimaries = "bt2020";
             item.colorTransfer = "smpte2084";
         },
         kHead + "-f image2 -c:v mjpeg -vf \"zscale=t=linear:npl=100,format=gbrpf32le,"
                 "zscale=p=bt709,tonemap=tonemap=mobius:desat=0,zscale=t=bt709:m=bt709:r=full,"
                 "format=gbrp,showinfo@pick0=checksum=0\" -aspect 640:480 -q:v 2 -fps_mode "
                 "passthrough -an -y "
                 "\"/out/clip_%03d.jpg\"",
         "/out/clip_001.jpg"},
        {"HLG into an 8-bit video is tone-mapped before it is scaled", 40, VideoSource(),
         [](SourceMedia& item, OutputFormat& format, ConvertSettings&) {
             // An HLG source into msmpeg4v2 goes through the same chain, which ends in tv range
             // and yuv420p instead; scale=320:240 comes after the chain.
             item.colorTransfer = "arib-std-b67";
             format.VideoWidth = 320;
             format.VideoHeight = 240;
         },
         kHead + "-c:v msmpeg4v2 -vf \"zscale=t=linear:npl=100,format=gbrpf32le,zscale=p=bt709,"
                 "tonemap=tonemap=mobius:desat=0,zscale=t=bt709:m=bt709:r=tv,format=yuv420p,"
                 "scale=320:240\" -aspect 320:240 -q:v 5 -r 25.000 -c:a libmp3lame -ar 44100 -ac "
                 "2 -b:a 128000 -y \"/out/clip.avi\""},
        {"H.264 keeps the 10 bits and tags of a PQ source", 80, VideoSource(),
         [](SourceMedia& item, OutputFormat&, ConvertSettings&) {
             // For this H.264 format the PQ source gets no tone-mapping chain, and the expected
             // text matches the plain MP4 case.
             item.colorTransfer = "smpte2084";
         },
         kHead +
             "-movflags faststart -c:v libx264 -preset medium -s 640x480 -aspect 640:480 "
             "-crf 26 -r 25.000 " +
             kAac + "-y \"/out/clip.mp4\""},
        {"staged source and VCD size", 180, VideoSource(),
         [](SourceMedia& item, OutputFormat&, ConvertSettings&) {
             // The staged file replaces path as the input, quoted with its space. For VCD, 640x480
             // goes to the NTSC size 352x240: scaled to 320x240 and padded by 16 on each side.
             item.needsStaging = item.staged = true;
             item.stagedFile = "/tmp/qm/title 1.vob";
         },
         "\"/opt/quillmore/mervane\" -i \"/tmp/qm/title 1.vob\" -dn -sn -f vcd -c:v mpeg1video "
         "-target ntsc-vcd -vf \"scale=320:240,pad=352:240:16:0\" -aspect 352:240 -b:v 1150000 -r "
         "29.970 -c:a "
         "mp2 -ar 44100 -ac 2 -b:a 224000 -y \"/out/clip.mpg\""},
    };
}

// Each row starts from a catalogue copy and default settings. FindById's result is dereferenced
// without a check, so every id in the table must exist.
TEST(EngineCommandBuilderTest, BuildsTheExactCommandForEachCase) {
    FormatCatalog catalog;
    // EngineCases builds a new vector on each call, so the setups only change this run's copies.
    for (Case& c : EngineCases()) {
        SCOPED_TRACE(c.name);
        OutputFormat format = *catalog.FindById(c.formatId);
        ConvertSettings settings;
        // The setup runs before the planned path is formed, so a setup that changed
        // format.extension would change that path too.
        c.setup(c.item, format, settings);
        const QString planned =
            c.plannedPath.isEmpty() ? "/out/clip." + format.extension : c.plannedPath;
        // RequestOf is computed from the same adjusted copies the builder receives, so the request
        // and the inputs agree.
        const CommandPlan plan = BuildEngineCommand(
            c.item, format, settings, RequestOf(c.item, format, settings), planned, kEngine);
        EXPECT_EQ(plan.command().text().toStdString(), c.expected.toStdString());
        // Picture rows compare against the first numbered file; every other row expects the
        // planned path back unchanged.
        const QString outputPath = c.expectedOutputPath.isEmpty() ? planned : c.expectedOutputPath;
        EXPECT_EQ(plan.outputPath.toStdString(), outputPath.toStdString());
    }
}

// Where the engine has no tone-mapping filters, or the Theora tool runs, a PQ or
// HLG source goes into an ordinary output as it is, and the plan says so.
TEST(EngineCommandBuilderTest, TellsWhenHighDynamicRangeColoursStayUnconverted) {
    // engineToneMaps tells BuildEngineCommand whether the engine has the tone-mapping filters.
    // Theora formats go through BuildTheoraCommand, which takes no such flag and is expected to
    // flag PQ either way.
    FormatCatalog catalog;
    const struct {
        const char* name;
        int formatId;
        const char* transfer;
        bool engineToneMaps;
        bool notConverted;
    } cases[] = {
        {"pictures, engine without the filters", 710, "smpte2084", false, true},
        {"pictures, engine with them", 710, "smpte2084", true, false},
        {"10-bit H.264 needs none", 80, "arib-std-b67", false, false},
        {"an ordinary source needs none", 710, "bt709", false, false},
        {"the Theora tool cannot", 135, "smpte2084", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SourceMedia source = VideoSource();
        source.colorTransfer = c.transfer;
        const OutputFormat& format = *catalog.FindById(c.formatId);
        // usesTheoraTool decides which builder runs, so the Theora row's format id must have it
        // set.
        const CommandPlan plan =
            format.usesTheoraTool
                ? BuildTheoraCommand(source, format, ConvertSettings(), "/out/clip.ogv", kEngine)
                : BuildEngineCommand(source, format, ConvertSettings(),
                                     RequestOf(source, format, ConvertSettings()), "/out/clip.jpg",
                                     kEngine, c.engineToneMaps);
        EXPECT_EQ(plan.coloursNotConverted, c.notConverted);
        // A plan flagged as not converted must not also carry a zscale stage.
        EXPECT_FALSE(plan.coloursNotConverted && plan.command().text().contains("zscale"));
    }
}

// The plan is built from copies it leaves alone: the catalogue's format and the
// user's settings stay as they were, and what the run uses instead is in the
// plan. DV, DVD and VCD keep their PAL size and take the NTSC one for any other.
TEST(EngineCommandBuilderTest, LeavesItsInputsAsTheyWereAndCarriesWhatItAdjusted) {
    // Rows pair a stored format size with the target the plan must carry. A height of 576 keeps
    // the PAL size (720x576 or 352x288), any other height, zero included, gives NTSC (720x480 or
    // 352x240), and another format keeps 641x0 as stored.
    const struct {
        int formatId;
        VideoSize stored;
        VideoSize used;
    } cases[] = {
        {60, {100, 1000}, {720, 480}}, {60, {720, 576}, {720, 576}},  {65, {0, 0}, {720, 480}},
        {65, {640, 576}, {720, 576}},  {180, {352, 288}, {352, 288}}, {180, {720, 480}, {352, 240}},
        {80, {641, 0}, {641, 0}},
    };
    const FormatCatalog catalog;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formatId);
        OutputFormat format = *catalog.FindById(c.formatId);
        format.VideoWidth = c.stored.width;
        format.VideoHeight = c.stored.height;
        // An odd source size is evened to 720x406 in plan.source, while the caller's source keeps
        // 719x405.
        SourceMedia source = VideoSource();
        source.width = 719;
        source.height = 405;
        ConvertSettings settings;
        settings.CropPictures = true;
        settings.CropLeft = 4;
        settings.CropRight = 8; // "same as left" wins
        settings.CropTop = 6;
        settings.CropSameAsTop = false;
        settings.CropBottom = 2;
        // Copies taken before the call are compared with operator== after it, so any write to the
        // inputs fails the row.
        const OutputFormat formatBefore = format;
        const SourceMedia sourceBefore = source;
        const ConvertSettings settingsBefore = settings;

        const CommandPlan plan = BuildEngineCommand(
            source, format, settings, RequestOf(source, format, settings), "/out/a", kEngine);
        EXPECT_TRUE(format == formatBefore);
        EXPECT_TRUE(source == sourceBefore);
        EXPECT_TRUE(settings == settingsBefore);
        EXPECT_EQ(plan.target.width, c.used.width);
        EXPECT_EQ(plan.target.height, c.used.height);
        EXPECT_EQ(plan.source.width, 720);
        EXPECT_EQ(plan.source.height, 406);
        // Right copies left (4), and bottom stays 2 because CropSameAsTop is off. This gives 8 off
        // the width and 8 off the height: crop=in_w-8:in_h-8:4:6.
        EXPECT_EQ(plan.crop, (CropMargins{4, 4, 6, 2}));
        EXPECT_TRUE(plan.command().text().contains("crop=in_w-8:in_h-8:4:6"));
    }
}

// Values with spaces, quotes and dashes must reach the engine as single arguments, not be split
// into options.
TEST(EngineCommandBuilderTest, PathsAndValuesStayWholeArguments) {
    FormatCatalog catalog;
    OutputFormat format = *catalog.FindById(80);
    format.VideoAspect = "4:3 -y /etc/passwd";
    SourceMedia item = VideoSource();
    item.path = "/videos/a \"b\" -i c.mp4";
    ConvertSettings settings;
    const QStringList arguments =
        BuildEngineCommand(item, format, settings, RequestOf(item, format, settings),
                           "/out/x y.mp4", kEngine)
            .command()
            .arguments();
    // arguments() is the list handed to the process: the engine, then -i and the unsplit path, and
    // the output path last, right after -y.
    EXPECT_EQ(arguments.first(), kEngine);
    EXPECT_EQ(arguments[1], "-i");
    EXPECT_EQ(arguments[2], item.path);
    // The whole aspect text is one argument, so the -y and the path inside it never act as
    // options.
    EXPECT_TRUE(arguments.contains("4:3 -y /etc/passwd"));
    EXPECT_EQ(arguments.last(), "/out/x y.mp4");
    EXPECT_EQ(arguments[arguments.size() - 2], "-y");
}

// Hand-edited settings can hold any number; the command for them must still be
// computed without overflowing (the sanitizer build stops at the first).
TEST(EngineCommandBuilderTest, AbsurdStoredNumbersStillGiveACommand) {
    // The stored values reach the maximum int and infinite doubles. Each row only requires a
    // command whose text still ends with the quote closing the output path.
    constexpr int kMax = std::numeric_limits<int>::max();
    const struct {
        const char* name;
        int formatId;
        ::Setup setup;
    } cases[] = {
        {"huge aspect", 90,
         [](SourceMedia&, OutputFormat& format, ConvertSettings&) {
             // An aspect of 1e300 with bit rate mode gives a ratio and a bit rate far beyond any
             // picture width.
             format.VideoAspect = "1e300";
             format.VideoVBREnabled = false;
         }},
        {"tiny aspect at a fixed size", 90,
         [](SourceMedia&, OutputFormat& format, ConvertSettings&) {
             // A near-zero aspect with keep-aspect at 640x480 drives the fitted width toward zero.
             format.VideoAspect = "0.0000001";
             format.VideoWidth = 640;
             format.VideoHeight = 480;
             format.VideoKeepAspect = true;
         }},
        {"largest size", 90,
         [](SourceMedia&, OutputFormat& format, ConvertSettings&) {
             // kMax on both sides tests that derived sizes, padding and bit rates still come out
             // as numbers.
             format.VideoWidth = kMax;
             format.VideoHeight = kMax;
             format.VideoVBREnabled = false;
         }},
        {"largest crop", 90,
         [](SourceMedia&, OutputFormat&, ConvertSettings& settings) {
             settings.CropPictures = true;
             // Crops of kMax - 1 on left and top exceed any picture, and the crop sums reach past
             // the int range.
             settings.CropLeft = kMax - 1;
             settings.CropTop = kMax - 1;
         }},
        {"endless frame rate for pictures", 710,
         [](SourceMedia&, OutputFormat& format, ConvertSettings&) {
             // An infinite picture rate feeds both the fps filter and the numbering width.
             format.VideoFrameRate = std::numeric_limits<double>::infinity();
         }},
        {"largest frame rate for pictures", 710,
         [](SourceMedia&, OutputFormat& format, ConvertSettings&) {
             format.VideoFrameRate = std::numeric_limits<double>::max();
         }},
    };
    FormatCatalog catalog;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OutputFormat format = *catalog.FindById(c.formatId);
        SourceMedia item = VideoSource();
        ConvertSettings settings;
        c.setup(item, format, settings);
        const CommandLine line =
            BuildEngineCommand(item, format, settings, RequestOf(item, format, settings),
                               "/out/clip." + format.extension, kEngine)
                .command();
        // Ending with the quote shows that the output path was still written last.
        EXPECT_TRUE(line.text().endsWith(u'"'));
    }
}

TEST(FindNearestTest, SnapsToTheNearerEntryAndTheLowerOnATie) {
    // -1 ends the list. A value between two entries goes to the nearer one, 12000 ties and takes
    // the lower 8000, and values beyond either end snap to that end.
    static const int kList[] = {8000, 16000, 32000, -1};
    const struct {
        int value;
        int expected;
    } cases[] = {{100, 8000},    {8000, 8000},   {11999, 8000},  {12000, 8000},
                 {12001, 16000}, {24001, 32000}, {90000, 32000}, {-5, 8000}};
    for (const auto& c : cases)
        EXPECT_EQ(FindNearest(c.value, kList), c.expected) << c.value;
    // A null list returns the value unchanged.
    EXPECT_EQ(FindNearest(1234, nullptr), 1234);
}

TEST(DefaultAudioBitRateTest, FollowsTheRateRowsAndScalesBeyondStereo) {
    const struct {
        int rate;
        int channels;
        int expected;
    } cases[] = {{8000, 1, 24000},   {12000, 2, 48000},  {12001, 1, 32000},  {22050, 2, 64000},
                 {32000, 1, 64000},  {44100, 2, 128000}, {48000, 1, 128000}, {96000, 2, 192000},
                 {48000, 6, 576000}, {44100, 5, 320000}, {16000, 0, 56000}};
    // Rows cover the rate bands in mono and stereo, plus more channels scaled from stereo: 6 at
    // 48000 Hz expect 576000, three times 192000, and 5 at 44100 expect 320000, 2.5 times the
    // stereo 128000.
    for (const auto& c : cases)
        EXPECT_EQ(DefaultAudioBitRate(c.rate, c.channels), c.expected)
            << c.rate << " Hz, " << c.channels;
}

TEST(SourceSizeWithAspectTest, WidensToTheAspectTextOrTheSourceRatio) {
    const struct {
        const char* text;
        double sourceAspect;
        int expectedWidth;
    } cases[] = {
        {"", -1.0, 640},          // no aspect anywhere: the source size
        {"", 16.0 / 9, 854},      // the source's display aspect
        {"16:9", -1.0, 854},      //
        {" 2.35abc", -1.0, 1128}, // a decimal, read up to what cannot continue it
        {"4:0", 16.0 / 9, 854},   // an unusable ratio falls back to the source's
        {"N", 16.0 / 9, 640},     // a text without a number means none
        {"4:3", 16.0 / 9, 640},   // within 2 pixels of the source width
    };
    // The 640x480 picture keeps its height, and the width becomes 480 times the aspect: 16:9 gives
    // 853.33, expected as 854, and 2.35 gives 1128.
    SourcePicture picture{640, 480};
    for (const auto& c : cases) {
        picture.displayAspect = c.sourceAspect;
        // Each row expects a size, and the -s option text carries the same width and height as
        // scaleWidth and scaleHeight.
        const OutputSize size = SourceSizeWithAspect(picture, c.text);
        EXPECT_TRUE(size.hasSize);
        EXPECT_EQ(size.scaleWidth, c.expectedWidth) << c.text;
        EXPECT_EQ(size.scaleHeight, 480);
        EXPECT_EQ(size.sizeOption, QString::asprintf("-s %dx480 ", c.expectedWidth));
    }
    // A zero width gives no size at all, even with a usable aspect text.
    picture.width = 0;
    EXPECT_FALSE(SourceSizeWithAspect(picture, "16:9").hasSize);
}

} // namespace
