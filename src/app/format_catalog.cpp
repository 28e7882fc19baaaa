/*
 * Builds the program's fixed list of output formats from one static table of rows. Each row names
 * a format's number, category, extension, muxer details, the codec keys it offers and its default
 * parameters. FormatCatalog's constructor turns every row into an OutputFormat through MakeFormat.
 * MakeFormat copies the defaults, takes the script name from kFormatNames and resolves each codec
 * key against the codec tables, stopping the program when a name or codec is missing. The
 * OutputFormat methods then derive the text, extension, muxer and settings prefix a format shows
 * or uses, and for a contact sheet they follow the picture format of the chosen codec. Catalogues
 * built here all share the same row order, so CopyParametersFrom can pair their formats by
 * position.
 */
#include "app/format_catalog.h"

#include <QCoreApplication>
#include <QtGlobal>
#include <array>

namespace {

// The engine's presets of the formats made to a standard.
const FixedTarget kDvTarget{"dv", "DV", 720, 576, 480};
// Row 65 points at this preset through fixedTarget, and MakeFormat copies only the address into
// the format. As a namespace-scope constant it outlives every format that holds that pointer.
const FixedTarget kDvdTarget{"dvd", "DVD", 720, 576, 480};
// Only the VCD row (180) points at this preset; rows without a fixedTarget keep nullptr.
const FixedTarget kVcdTarget{"vcd", "VCD", 352, 288, 240};

// One catalogue row: identity, how the format is made, the codecs it offers (as
// FindVideoCodecEntry and FindAudioCodecEntry know them, in the order the Video
// and Audio page lists them) and its default parameters. A parameter a row does
// not name keeps the value of a blank record.
struct FormatRow {
    // The key every lookup uses: kFormatNames pairs names with it, FindById and ResolveCustomGroup
    // search by it, and the stored SelectedFormat holds one (710 by default). The lookups take the
    // first match, so a second row with the same number could never be found.
    int id;
    // Decides how a row is treated: PictureRowOf only considers ImageSequence rows, and the
    // contact-sheet row is the one whose extension and muxer are derived.
    FormatCategory category;
    // Several rows share an extension ("avi" for 40, 50 and 210), so it does not identify a
    // format. The contact-sheet row leaves it null, and FileExtension supplies its extension from
    // the codec instead.
    const char* extension;
    // Marked with QT_TRANSLATE_NOOP in the "OutputFormat" context so translation tools collect it,
    // and translated only when shown, in ShownName. A row without one is listed by its upper-case
    // extension.
    const char* displayName = nullptr;
    // A row that leaves this null gets an empty muxer text. The TIFF row carries more than a muxer
    // name in it, and FileMuxer hands that text on whole.
    const char* muxer = nullptr;
    // SettingsPrefix prefers this over the extension, which lets rows sharing an extension store
    // apart: row 40 gives "AVI", row 50 gives "DIVX". Rows without one and with the same extension
    // (130 and 1180, both "ogg") get the same prefix.
    const char* settingsKey = nullptr;
    // Copied into the format unchanged; the rows that set it all use 1.
    int fastStart = 0;
    const FixedTarget* fixedTarget = nullptr;
    // Set only by the three "optimized" rows (135, 145, 155), each of which offers just the
    // "libtheora/tool" entry.
    bool usesTheoraTool = false;
    // Only the DivX row sets it. MakeFormat copies the pointer, not the text.
    const char* videoTag = nullptr;
    // Set on the AAC, AIFF and MP3 rows. It points at a string literal and is stored in the format
    // as that pointer.
    const char* tagOptions = nullptr;
    // Only the MP3 row sets it.
    bool keepsCoverPicture = false;
    // Unnamed slots are value-initialized to nullptr, and CodecEntries stops at the first one, so
    // 24 is the most a row can offer. The AVI row uses all 24; a 25th key would not compile.
    std::array<const char*, 24> videoCodecs{};
    // Same scheme as the video keys. The WAV row fills all 28 slots.
    std::array<const char*, 28> audioCodecs{};
    // Designated initializers set only the members they name; every other parameter keeps the
    // default member initializer of FormatParameters. For example, rows that never name
    // AudioEnable keep whatever a blank record holds.
    FormatParameters defaults{};
};

// clang-format off
const FormatRow kFormatRows[] = {
    {.id = 10, .category = FormatCategory::Video, .extension = "3g2", .fastStart = 1,
     .videoCodecs = {"h263", "libx264", "h264mp", "h264bp", "mpeg4"},
     .audioCodecs = {"aac", "libopencore_amrnb", "libvo_amrwbenc"},
     .defaults = {.VideoEnable = true, .VideoCodec = "h263", .VideoWidth = 352, .VideoHeight = 288,
                  .VideoKeepAspect = true, .AddPadding = true, .VideoBitRate = 448000,
                  .VideoVBRQuality = 5, .VideoVBREnabled = true, .VideoFrameRate = 15.0,
                  .AudioCodec = "libopencore_amrnb", .AudioBitRate = 12200, .AudioSampleRate = 8000,
                  .AudioChannels = 1}},
    {.id = 20, .category = FormatCategory::Video, .extension = "3gp", .fastStart = 1,
     .videoCodecs = {"h263", "libx264", "h264mp", "h264bp", "mpeg4"},
     .audioCodecs = {"aac", "libopencore_amrnb", "libvo_amrwbenc"},
     .defaults = {.VideoEnable = true, .VideoCodec = "h263", .VideoWidth = 352, .VideoHeight = 288,
                  .VideoKeepAspect = true, .AddPadding = true, .VideoBitRate = 448000,
                  .VideoVBRQuality = 5, .VideoVBREnabled = true, .VideoFrameRate = 15.0,
                  .AudioCodec = "libopencore_amrnb", .AudioBitRate = 12200, .AudioSampleRate = 8000,
                  .AudioChannels = 1}},
    {.id = 25, .category = FormatCategory::Video, .extension = "apng",
     .displayName = QT_TRANSLATE_NOOP("OutputFormat", "APNG (Animation PNG)"), .videoCodecs = {"apng"},
     .defaults = {.VideoEnable = true, .VideoCodec = "apng", .VideoKeepAspect = true, .AudioEnable = false}},
    {.id = 30, .category = FormatCategory::Video, .extension = "asf",
     .videoCodecs = {"msmpeg4v2", "msmpeg4", "wmv1", "wmv2"},
     .audioCodecs = {"adpcm_ima_wav", "adpcm_ms", "wmav1", "wmav2"},
     .defaults = {.VideoEnable = true, .VideoCodec = "msmpeg4", .VideoKeepAspect = true,
                  .VideoVBRQuality = 5, .VideoVBREnabled = true, .AudioCodec = "wmav2"}},
    {.id = 40, .category = FormatCategory::Video, .extension = "avi",
     .videoCodecs = {"dvvideo", "h261", "h263", "h263p", "libx264", "h264mp", "h264bp", "libx265",
                     "huffyuv", "msvideo1", "mjpeg", "mpeg1video", "mpeg2video", "mpeg4",
                     "msmpeg4v2", "msmpeg4", "rawvideo", "rv10", "rv20", "svq1", "libxvid", "wmv1",
                     "wmv2", "zlib"},
     .audioCodecs = {"ac3", "pcm_alaw", "pcm_mulaw", "adpcm_ima_wav", "adpcm_ms", "mp2",
                     "libmp3lame", "pcm_u8", "pcm_s16le", "pcm_s24le", "pcm_s32le", "pcm_f32le",
                     "pcm_f64le", "wmav1", "wmav2"},
     .defaults = {.VideoEnable = true, .VideoCodec = "msmpeg4v2", .VideoKeepAspect = true,
                  .VideoVBRQuality = 5, .VideoVBREnabled = true, .AudioCodec = "libmp3lame",
                  .AudioVBRQuality = 5}},
    {.id = 50, .category = FormatCategory::Video, .extension = "avi", .displayName = QT_TRANSLATE_NOOP("OutputFormat", "DivX"),
     .settingsKey = "divx", .videoTag = "divx", .videoCodecs = {"mpeg4"},
     .audioCodecs = {"ac3", "dca", "mp2", "libmp3lame", "pcm_s16le"},
     .defaults = {.VideoEnable = true, .VideoCodec = "mpeg4", .VideoKeepAspect = true,
                  .VideoVBRQuality = 5, .VideoVBREnabled = true, .AudioCodec = "libmp3lame",
                  .AudioVBRQuality = 5}},
    {.id = 60, .category = FormatCategory::Video, .extension = "dv", .fixedTarget = &kDvTarget,
     .videoCodecs = {"dvvideo"},  .audioCodecs = {"pcm_s16le"},
     .defaults = {.VideoEnable = true, .VideoCodec = "dvvideo", .VideoWidth = 720, .VideoHeight = 480,
                  .VideoKeepAspect = true, .AddPadding = true, .VideoFrameRate = 29.97,
                  .AudioCodec = "pcm_s16le", .AudioSampleRate = 48000, .AudioChannels = 2}},
    {.id = 65, .category = FormatCategory::Video, .extension = "vob", .displayName = QT_TRANSLATE_NOOP("OutputFormat", "DVD Video"),
     .muxer = "dvd", .settingsKey = "DVDVOB", .fixedTarget = &kDvdTarget,
     .videoCodecs = {"mpeg2video/dvd"},  .audioCodecs = {"ac3", "dca", "mp2"},
     .defaults = {.VideoEnable = true, .VideoCodec = "mpeg2video", .VideoWidth = 720,
                  .VideoHeight = 480, .VideoKeepAspect = true, .AddPadding = true,
                  .VideoBitRate = 5000000, .VideoVBRQuality = 5, .VideoFrameRate = 29.97,
                  .AudioCodec = "mp2"}},
    {.id = 70, .category = FormatCategory::Video, .extension = "flv",
     .videoCodecs = {"flv", "libx264", "h264mp", "h264bp"},
     .audioCodecs = {"libmp3lame/flash", "aac/flash"},
     .defaults = {.VideoEnable = true, .VideoCodec = "flv", .VideoKeepAspect = true, .VideoVBRQuality = 5,
                  .VideoVBREnabled = true, .AudioCodec = "libmp3lame", .AudioVBRQuality = 5}},
    {.id = 75, .category = FormatCategory::Video, .extension = "gif",
     .displayName = QT_TRANSLATE_NOOP("OutputFormat", "GIF Animation"), .videoCodecs = {"gif"},
     .defaults = {.VideoEnable = true, .VideoCodec = "gif", .VideoKeepAspect = true, .AudioEnable = false}},
    {.id = 80, .category = FormatCategory::Video, .extension = "mp4", .displayName = QT_TRANSLATE_NOOP("OutputFormat", "H.264 AVC"),
     .settingsKey = "h264", .fastStart = 1, .videoCodecs = {"libx264", "h264mp", "h264bp"},
     .audioCodecs = {"aac"},
     .defaults = {.VideoEnable = true, .VideoCodec = "libx264", .VideoKeepAspect = true,
                  .VideoVBRQuality = 26, .VideoVBREnabled = true, .AudioCodec = "aac"}},
    {.id = 82, .category = FormatCategory::Video, .extension = "mp4", .displayName = QT_TRANSLATE_NOOP("OutputFormat", "H.265 HEVC"),
     .settingsKey = "h265", .fastStart = 1, .videoCodecs = {"libx265"}, .audioCodecs = {"aac"},
     .defaults = {.VideoEnable = true, .VideoCodec = "libx265", .VideoKeepAspect = true,
                  .VideoVBRQuality = 26, .VideoVBREnabled = true, .AudioCodec = "aac"}},
    {.id = 85, .category = FormatCategory::Video, .extension = "m4v", .muxer = "ipod",
     .fastStart = 1, .videoCodecs = {"libx264", "h264mp", "h264bp", "libx265", "mpeg4"},
     .audioCodecs = {"aac"},
     .defaults = {.VideoEnable = true, .VideoCodec = "libx264", .VideoKeepAspect = true,
                  .VideoVBRQuality = 26, .VideoVBREnabled = true, .AudioCodec = "aac"}},
    {.id = 90, .category = FormatCategory::Video, .extension = "mkv",
     .videoCodecs = {"libschroedinger", "libx264", "h264mp", "h264bp", "libx265", "huffyuv",
                     "mjpeg", "mpeg1video", "mpeg2video", "mpeg4", "snow", "libtheora", "libvpx",
                     "libvpx-vp9", "libxvid", "zlib"},
     .audioCodecs = {"aac", "ac3", "alac", "dca", "eac3", "flac", "mp2", "libmp3lame", "libopus",
                     "pcm_u8", "pcm_s16le", "pcm_s24le", "pcm_s32le", "pcm_f32le", "pcm_f64le",
                     "tta", "libvorbis", "wavpack"},
     .defaults = {.VideoEnable = true, .VideoCodec = "libx264", .VideoKeepAspect = true,
                  .VideoVBRQuality = 26, .VideoVBREnabled = true, .AudioCodec = "libvorbis",
                  .AudioVBRQuality = 5, .AudioCompressionLevel = 5}},
    {.id = 100, .category = FormatCategory::Video, .extension = "mov", .fastStart = 1,
     .videoCodecs = {"prores_ks", "libschroedinger", "dvvideo", "h261", "h263", "h263p", "libx264",
                     "h264mp", "h264bp", "libx265", "huffyuv", "mjpeg", "mpeg2video", "mpeg4",
                     "svq1", "zlib"},
     .audioCodecs = {"aac", "ac3", "alac", "libopencore_amrnb", "libvo_amrwbenc", "dca", "eac3",
                     "adpcm_ima_qt", "adpcm_ms", "mp2", "libmp3lame", "pcm_s8", "pcm_s16be",
                     "pcm_s24be", "pcm_s32be", "pcm_f32be", "pcm_f64be"},
     .defaults = {.VideoEnable = true, .VideoCodec = "libx264", .VideoKeepAspect = true,
                  .VideoVBRQuality = 26, .VideoVBREnabled = true, .AudioCodec = "aac",
                  .AudioVBRQuality = 5, .AudioCompressionLevel = 2}},
    {.id = 110, .category = FormatCategory::Video, .extension = "mp4", .fastStart = 1,
     .videoCodecs = {"libx264", "h264mp", "h264bp", "libx265", "mpeg4"},  .audioCodecs = {"aac"},
     .defaults = {.VideoEnable = true, .VideoCodec = "mpeg4", .VideoKeepAspect = true,
                  .VideoVBRQuality = 5, .VideoVBREnabled = true, .AudioCodec = "aac"}},
    {.id = 120, .category = FormatCategory::Video, .extension = "mpg", .displayName = QT_TRANSLATE_NOOP("OutputFormat", "MPG / MPEG"),
     .muxer = "mpeg", .videoCodecs = {"mpeg1video"}, .audioCodecs = {"mp2", "libmp3lame"},
     .defaults = {.VideoEnable = true, .VideoCodec = "mpeg1video", .VideoKeepAspect = true,
                  .VideoVBRQuality = 5, .VideoVBREnabled = true, .VideoFrameRate = 25.0,
                  .AudioCodec = "mp2", .AudioVBRQuality = 5}},
    {.id = 125, .category = FormatCategory::Video, .extension = "mxf",
     .videoCodecs = {"mpeg2video"},  .audioCodecs = {"pcm_s16le/mxf"},
     .defaults = {.VideoEnable = true, .VideoCodec = "mpeg2video", .VideoKeepAspect = true,
                  .VideoVBRQuality = 5, .VideoVBREnabled = true, .AudioCodec = "pcm_s16le"}},
    {.id = 130, .category = FormatCategory::Video, .extension = "ogg", .videoCodecs = {"libtheora"},
     .audioCodecs = {"flac", "libopus", "libspeex", "libvorbis"},
     .defaults = {.VideoEnable = true, .VideoCodec = "libtheora", .VideoKeepAspect = true,
                  .VideoVBRQuality = 6, .VideoVBREnabled = true, .AudioCodec = "libvorbis",
                  .AudioVBRQuality = 5, .AudioCompressionLevel = 5}},
    {.id = 135, .category = FormatCategory::Video, .extension = "ogg",
     .displayName = QT_TRANSLATE_NOOP("OutputFormat", "OGG (optimized)"), .settingsKey = "OGGTHEORA", .usesTheoraTool = true,
     .videoCodecs = {"libtheora/tool"},  .audioCodecs = {"libvorbis"},
     .defaults = {.VideoEnable = true, .VideoCodec = "libtheora", .VideoKeepAspect = true,
                  .VideoVBRQuality = 6, .VideoVBREnabled = true, .AudioCodec = "libvorbis",
                  .AudioVBRQuality = 5}},
    {.id = 140, .category = FormatCategory::Video, .extension = "ogm", .muxer = "ogg",
     .videoCodecs = {"libtheora"},  .audioCodecs = {"flac", "libopus", "libspeex", "libvorbis"},
     .defaults = {.VideoEnable = true, .VideoCodec = "libtheora", .VideoKeepAspect = true,
                  .VideoVBRQuality = 6, .VideoVBREnabled = true, .AudioCodec = "libvorbis",
                  .AudioVBRQuality = 5, .AudioCompressionLevel = 5}},
    {.id = 145, .category = FormatCategory::Video, .extension = "ogm",
     .displayName = QT_TRANSLATE_NOOP("OutputFormat", "OGM (optimized)"), .settingsKey = "OGMTHEORA", .usesTheoraTool = true,
     .videoCodecs = {"libtheora/tool"},  .audioCodecs = {"libvorbis"},
     .defaults = {.VideoEnable = true, .VideoCodec = "libtheora", .VideoKeepAspect = true,
                  .VideoVBRQuality = 6, .VideoVBREnabled = true, .AudioCodec = "libvorbis",
                  .AudioVBRQuality = 5}},
    {.id = 150, .category = FormatCategory::Video, .extension = "ogv", .muxer = "ogg",
     .videoCodecs = {"libtheora"},  .audioCodecs = {"flac", "libopus", "libspeex", "libvorbis"},
     .defaults = {.VideoEnable = true, .VideoCodec = "libtheora", .VideoKeepAspect = true,
                  .VideoVBRQuality = 6, .VideoVBREnabled = true, .AudioCodec = "libvorbis",
                  .AudioVBRQuality = 5, .AudioCompressionLevel = 5}},
    {.id = 155, .category = FormatCategory::Video, .extension = "ogv",
     .displayName = QT_TRANSLATE_NOOP("OutputFormat", "OGV (optimized)"), .settingsKey = "OGVTHEORA", .usesTheoraTool = true,
     .videoCodecs = {"libtheora/tool"},  .audioCodecs = {"libvorbis"},
     .defaults = {.VideoEnable = true, .VideoCodec = "libtheora", .VideoKeepAspect = true,
                  .VideoVBRQuality = 6, .VideoVBREnabled = true, .AudioCodec = "libvorbis",
                  .AudioVBRQuality = 5}},
    {.id = 160, .category = FormatCategory::Video, .extension = "swf",
     .videoCodecs = {"flv", "libx264", "h264mp", "h264bp"},
     .audioCodecs = {"libmp3lame/flash", "aac/flash"},
     .defaults = {.VideoEnable = true, .VideoCodec = "flv", .VideoKeepAspect = true, .VideoVBRQuality = 5,
                  .VideoVBREnabled = true, .AudioCodec = "libmp3lame", .AudioVBRQuality = 5}},
    {.id = 170, .category = FormatCategory::Video, .extension = "ts",
     .videoCodecs = {"libschroedinger", "libx264", "libx265", "mpeg2video", "mpeg4"},
     .audioCodecs = {"ac3", "dca", "mp2", "libmp3lame"},
     .defaults = {.VideoEnable = true, .VideoCodec = "mpeg2video", .VideoKeepAspect = true,
                  .VideoVBRQuality = 5, .VideoVBREnabled = true, .AudioCodec = "mp2",
                  .AudioVBRQuality = 5}},
    {.id = 180, .category = FormatCategory::Video, .extension = "mpg", .displayName = QT_TRANSLATE_NOOP("OutputFormat", "VCD"),
     .muxer = "vcd", .settingsKey = "vcd", .fixedTarget = &kVcdTarget,
     .videoCodecs = {"mpeg1video/vcd"},  .audioCodecs = {"mp2"},
     .defaults = {.VideoEnable = true, .VideoCodec = "mpeg1video", .VideoWidth = 352,
                  .VideoHeight = 240, .VideoKeepAspect = true, .AddPadding = true,
                  .VideoBitRate = 1150000, .VideoFrameRate = 29.97, .AudioCodec = "mp2",
                  .AudioBitRate = 224000, .AudioSampleRate = 44100, .AudioChannels = 2}},
    {.id = 190, .category = FormatCategory::Video, .extension = "vob",
     .videoCodecs = {"mpeg2video"},  .audioCodecs = {"ac3", "dca", "mp2"},
     .defaults = {.VideoEnable = true, .VideoCodec = "mpeg2video", .VideoKeepAspect = true,
                  .VideoVBRQuality = 5, .VideoVBREnabled = true, .AudioCodec = "mp2"}},
    {.id = 195, .category = FormatCategory::Video, .extension = "webm",
     .displayName = QT_TRANSLATE_NOOP("OutputFormat", "WebM (VP8/VP9)"), .muxer = "webm", .videoCodecs = {"libvpx", "libvpx-vp9"},
     .audioCodecs = {"libopus", "libvorbis"},
     .defaults = {.VideoEnable = true, .VideoCodec = "libvpx", .VideoKeepAspect = true,
                  .VideoVBRQuality = 30, .AudioCodec = "libvorbis", .AudioVBRQuality = 5}},
    {.id = 200, .category = FormatCategory::Video, .extension = "wmv",
     .videoCodecs = {"msmpeg4v2", "msmpeg4", "wmv1", "wmv2"},
     .audioCodecs = {"adpcm_ima_wav", "adpcm_ms", "wmav1", "wmav2"},
     .defaults = {.VideoEnable = true, .VideoCodec = "wmv2", .VideoKeepAspect = true,
                  .VideoVBRQuality = 5, .VideoVBREnabled = true, .AudioCodec = "wmav2"}},
    {.id = 210, .category = FormatCategory::Video, .extension = "avi", .displayName = QT_TRANSLATE_NOOP("OutputFormat", "Xvid"),
     .settingsKey = "xvid", .videoCodecs = {"libxvid"},
     .audioCodecs = {"ac3", "dca", "mp2", "libmp3lame", "pcm_s16le"},
     .defaults = {.VideoEnable = true, .VideoCodec = "libxvid", .VideoKeepAspect = true,
                  .VideoVBRQuality = 6, .VideoVBREnabled = true, .AudioCodec = "libmp3lame",
                  .AudioVBRQuality = 5}},
    {.id = 516, .category = FormatCategory::Device, .extension = "mp4",
     .displayName = QT_TRANSLATE_NOOP("OutputFormat", "Android Phone"), .settingsKey = "AndroidMP4", .fastStart = 1,
     .videoCodecs = {"libx264/device", "h264mp/device", "h264bp/device", "mpeg4/device"},
     .audioCodecs = {"aac/stereo", "alac"},
     .defaults = {.VideoEnable = true, .VideoCodec = "h264bp", .VideoWidth = 480, .VideoHeight = 320,
                  .VideoKeepAspect = true, .VideoBitRate = 512000, .VideoVBRQuality = 26,
                  .VideoVBREnabled = true, .VideoFrameRate = 23.97, .AudioCodec = "aac",
                  .AudioCompressionLevel = 2}},
    {.id = 517, .category = FormatCategory::Device, .extension = "mp4",
     .displayName = QT_TRANSLATE_NOOP("OutputFormat", "Android Tablet"), .settingsKey = "AndroidTablet", .fastStart = 1,
     .videoCodecs = {"libx264/device", "h264mp/device", "h264bp/device", "mpeg4/device"},
     .audioCodecs = {"aac/stereo", "alac"},
     .defaults = {.VideoEnable = true, .VideoCodec = "h264bp", .VideoWidth = 640, .VideoHeight = 480,
                  .VideoKeepAspect = true, .VideoBitRate = 768000, .VideoVBRQuality = 26,
                  .VideoVBREnabled = true, .VideoFrameRate = 23.97, .AudioCodec = "aac",
                  .AudioCompressionLevel = 2}},
    {.id = 535, .category = FormatCategory::Device, .extension = "mp4",
     .displayName = QT_TRANSLATE_NOOP("OutputFormat", "Common Device"), .settingsKey = "CommonDeviceMP4", .fastStart = 1,
     .videoCodecs = {"libx264/device", "h264mp/device", "h264bp/device", "mpeg4/device"},
     .audioCodecs = {"aac/stereo", "alac"},
     .defaults = {.VideoEnable = true, .VideoCodec = "h264bp", .VideoWidth = 480, .VideoHeight = 320,
                  .VideoKeepAspect = true, .VideoBitRate = 512000, .VideoVBRQuality = 26,
                  .VideoVBREnabled = true, .VideoFrameRate = 23.97, .AudioCodec = "aac",
                  .AudioCompressionLevel = 2}},
    {.id = 545, .category = FormatCategory::Device, .extension = "m4v", .displayName = QT_TRANSLATE_NOOP("OutputFormat", "iPad"),
     .muxer = "ipod", .settingsKey = "ipad", .fastStart = 1,
     .videoCodecs = {"libx264/device", "h264mp/device", "h264bp/device", "mpeg4/ipod"},
     .audioCodecs = {"aac/stereo", "alac"},
     .defaults = {.VideoEnable = true, .VideoCodec = "h264mp", .VideoWidth = 640, .VideoHeight = 480,
                  .VideoKeepAspect = true, .VideoBitRate = 768000, .VideoVBRQuality = 24,
                  .VideoVBREnabled = true, .VideoFrameRate = 29.97, .AudioCodec = "aac",
                  .AudioCompressionLevel = 2}},
    {.id = 550, .category = FormatCategory::Device, .extension = "m4v", .displayName = QT_TRANSLATE_NOOP("OutputFormat", "iPhone"),
     .muxer = "ipod", .settingsKey = "iphone", .fastStart = 1,
     .videoCodecs = {"libx264/device", "h264mp/device", "h264bp/device", "mpeg4/ipod"},
     .audioCodecs = {"aac/stereo", "alac"},
     .defaults = {.VideoEnable = true, .VideoCodec = "h264bp", .VideoWidth = 640, .VideoHeight = 480,
                  .VideoKeepAspect = true, .VideoBitRate = 768000, .VideoVBRQuality = 24,
                  .VideoVBREnabled = true, .VideoFrameRate = 29.97, .AudioCodec = "aac",
                  .AudioCompressionLevel = 2}},
    {.id = 570, .category = FormatCategory::Device, .extension = "m4v", .displayName = QT_TRANSLATE_NOOP("OutputFormat", "iPod touch"),
     .muxer = "ipod", .settingsKey = "touch", .fastStart = 1,
     .videoCodecs = {"h264mp/device", "h264bp/device", "mpeg4/ipod"},
     .audioCodecs = {"aac/stereo", "alac"},
     .defaults = {.VideoEnable = true, .VideoCodec = "h264bp", .VideoWidth = 640, .VideoHeight = 480,
                  .VideoKeepAspect = true, .VideoBitRate = 768000, .VideoVBRQuality = 26,
                  .VideoVBREnabled = true, .VideoFrameRate = 29.97, .AudioCodec = "aac",
                  .AudioCompressionLevel = 2}},
    {.id = 615, .category = FormatCategory::Device, .extension = "mp4",
     .displayName = QT_TRANSLATE_NOOP("OutputFormat", "Windows Phone"), .settingsKey = "WindowsPhoneMP4", .fastStart = 1,
     .videoCodecs = {"libx264/device", "h264mp/device", "h264bp/device", "mpeg4/device"},
     .audioCodecs = {"aac/stereo", "alac"},
     .defaults = {.VideoEnable = true, .VideoCodec = "h264bp", .VideoWidth = 480, .VideoHeight = 320,
                  .VideoKeepAspect = true, .VideoBitRate = 512000, .VideoVBRQuality = 26,
                  .VideoVBREnabled = true, .VideoFrameRate = 23.97, .AudioCodec = "aac",
                  .AudioCompressionLevel = 2}},
    {.id = 700, .category = FormatCategory::ImageSequence, .extension = "bmp",
     .displayName = QT_TRANSLATE_NOOP("OutputFormat", "BMP (image sequence)"), .muxer = "image2", .videoCodecs = {"bmp"},
     .defaults = {.VideoEnable = true, .VideoCodec = "bmp", .VideoKeepAspect = true, .AudioEnable = false}},
    {.id = 705, .category = FormatCategory::ImageSequence, .extension = "gif",
     .displayName = QT_TRANSLATE_NOOP("OutputFormat", "GIF (image sequence)"), .muxer = "image2", .settingsKey = "GIFImages",
     .videoCodecs = {"gif"},
     .defaults = {.VideoEnable = true, .VideoCodec = "gif", .VideoKeepAspect = true, .AudioEnable = false}},
    {.id = 710, .category = FormatCategory::ImageSequence, .extension = "jpg",
     .displayName = QT_TRANSLATE_NOOP("OutputFormat", "JPG (image sequence)"), .muxer = "image2", .videoCodecs = {"mjpeg/picture"},
     .defaults = {.VideoEnable = true, .VideoCodec = "mjpeg", .VideoKeepAspect = true,
                  .VideoVBRQuality = 2, .VideoVBREnabled = true, .AudioEnable = false}},
    {.id = 740, .category = FormatCategory::ImageSequence, .extension = "pcx",
     .displayName = QT_TRANSLATE_NOOP("OutputFormat", "PCX (image sequence)"), .muxer = "image2", .videoCodecs = {"pcx"},
     .defaults = {.VideoEnable = true, .VideoCodec = "pcx", .VideoKeepAspect = true, .AudioEnable = false}},
    {.id = 750, .category = FormatCategory::ImageSequence, .extension = "pgm",
     .displayName = QT_TRANSLATE_NOOP("OutputFormat", "PGM (image sequence)"), .muxer = "image2", .videoCodecs = {"pgm"},
     .defaults = {.VideoEnable = true, .VideoCodec = "pgm", .VideoKeepAspect = true, .AudioEnable = false}},
    {.id = 752, .category = FormatCategory::ImageSequence, .extension = "pix",
     .displayName = QT_TRANSLATE_NOOP("OutputFormat", "PIX (image sequence)"), .muxer = "image2", .videoCodecs = {"alias_pix"},
     .defaults = {.VideoEnable = true, .VideoCodec = "alias_pix", .VideoKeepAspect = true,
                  .AudioEnable = false}},
    {.id = 755, .category = FormatCategory::ImageSequence, .extension = "png",
     .displayName = QT_TRANSLATE_NOOP("OutputFormat", "PNG (image sequence)"), .muxer = "image2", .videoCodecs = {"png"},
     .defaults = {.VideoEnable = true, .VideoCodec = "png", .VideoKeepAspect = true, .AudioEnable = false}},
    {.id = 760, .category = FormatCategory::ImageSequence, .extension = "ppm",
     .displayName = QT_TRANSLATE_NOOP("OutputFormat", "PPM (image sequence)"), .muxer = "image2", .videoCodecs = {"ppm"},
     .defaults = {.VideoEnable = true, .VideoCodec = "ppm", .VideoKeepAspect = true, .AudioEnable = false}},
    {.id = 765, .category = FormatCategory::ImageSequence, .extension = "ras",
     .displayName = QT_TRANSLATE_NOOP("OutputFormat", "RAS (image sequence)"), .muxer = "image2", .videoCodecs = {"sunrast"},
     .defaults = {.VideoEnable = true, .VideoCodec = "sunrast", .VideoKeepAspect = true,
                  .AudioEnable = false}},
    {.id = 770, .category = FormatCategory::ImageSequence, .extension = "sgi",
     .displayName = QT_TRANSLATE_NOOP("OutputFormat", "SGI (image sequence)"), .muxer = "image2", .videoCodecs = {"sgi"},
     .defaults = {.VideoEnable = true, .VideoCodec = "sgi", .VideoKeepAspect = true, .AudioEnable = false}},
    {.id = 780, .category = FormatCategory::ImageSequence, .extension = "tga",
     .displayName = QT_TRANSLATE_NOOP("OutputFormat", "TGA (image sequence)"), .muxer = "image2", .videoCodecs = {"targa"},
     .defaults = {.VideoEnable = true, .VideoCodec = "targa", .VideoKeepAspect = true, .AudioEnable = false}},

    {.id = 790, .category = FormatCategory::ImageSequence, .extension = "tiff",
     .displayName = QT_TRANSLATE_NOOP("OutputFormat", "TIFF (image sequence)"), .muxer = "image2 -pix_fmt rgb24",
     .videoCodecs = {"tiff"},
     .defaults = {.VideoEnable = true, .VideoCodec = "tiff", .VideoKeepAspect = true, .AudioEnable = false}},
    {.id = 792, .category = FormatCategory::ImageSequence, .extension = "webp",
     .displayName = QT_TRANSLATE_NOOP("OutputFormat", "WebP (image sequence)"), .muxer = "image2", .videoCodecs = {"libwebp"},
     .defaults = {.VideoEnable = true, .VideoCodec = "libwebp", .VideoKeepAspect = true,
                  .VideoVBRQuality = 80, .VideoVBREnabled = true, .AudioEnable = false}},
    {.id = 795, .category = FormatCategory::ImageSequence, .extension = "xbm",
     .displayName = QT_TRANSLATE_NOOP("OutputFormat", "XBM (image sequence)"), .muxer = "image2", .videoCodecs = {"xbm"},
     .defaults = {.VideoEnable = true, .VideoCodec = "xbm", .VideoKeepAspect = true, .AudioEnable = false}},
    // Its codec chooses the picture type among the picture formats' (kept as
    // theirs are: see OutputFormat::FileExtension); grid and width are settings.
    {.id = 1300, .category = FormatCategory::ContactSheet, .extension = nullptr,
     .displayName = QT_TRANSLATE_NOOP("OutputFormat", "Contact sheet"),
     .settingsKey = "ContactSheet",
     .videoCodecs = {"bmp", "gif", "mjpeg/picture", "pcx", "pgm", "alias_pix", "png", "ppm",
                     "sunrast", "sgi", "targa", "tiff", "libwebp", "xbm"},
     .defaults = {.VideoEnable = true, .VideoCodec = "mjpeg", .VideoKeepAspect = true,
                  .VideoVBRQuality = 2, .VideoVBREnabled = true, .AudioEnable = false}},
    {.id = 1010, .category = FormatCategory::Audio, .extension = "aac", .displayName = QT_TRANSLATE_NOOP("OutputFormat", "AAC"),
     .muxer = "adts", .tagOptions = "-write_apetag 1", .audioCodecs = {"aac"},
     .defaults = {.AudioCodec = "aac"}},
    {.id = 1020, .category = FormatCategory::Audio, .extension = "m4a",
     .displayName = QT_TRANSLATE_NOOP("OutputFormat", "AAC for iPod/iPhone/iPad/iTunes/DSi"), .muxer = "ipod",
     .settingsKey = "AACDevice", .fastStart = 1, .audioCodecs = {"aac"},
     .defaults = {.AudioCodec = "aac"}},
    {.id = 1030, .category = FormatCategory::Audio, .extension = "ac3",
     .audioCodecs = {"ac3", "eac3"}, .defaults = {.AudioCodec = "ac3"}},
    {.id = 1040, .category = FormatCategory::Audio, .extension = "aiff",
     .tagOptions = "-write_id3v2 1 -id3v2_version 3",
     .audioCodecs = {"pcm_alaw", "pcm_mulaw", "g722", "libgsm", "adpcm_ima_qt", "pcm_s8",
                     "pcm_s16be", "pcm_s24be", "pcm_s32be", "pcm_f32be", "pcm_f64be"},
     .defaults = {.AudioCodec = "pcm_s16be"}},
    {.id = 1050, .category = FormatCategory::Audio, .extension = "m4a",
     .displayName = QT_TRANSLATE_NOOP("OutputFormat", "ALAC (Apple Lossless)"), .muxer = "ipod", .settingsKey = "alac", .fastStart = 1,
     .audioCodecs = {"alac"}, .defaults = {.AudioCodec = "alac", .AudioCompressionLevel = 2}},
    {.id = 1055, .category = FormatCategory::Audio, .extension = "alw", .displayName = QT_TRANSLATE_NOOP("OutputFormat", "A-Law"),
     .muxer = "alaw", .audioCodecs = {"pcm_alaw/telephone"},
     .defaults = {.AudioCodec = "pcm_alaw", .AudioSampleRate = 8000, .AudioChannels = 1}},
    {.id = 1060, .category = FormatCategory::Audio, .extension = "amr",
     .audioCodecs = {"libopencore_amrnb", "libvo_amrwbenc"},
     .defaults = {.AudioCodec = "libopencore_amrnb", .AudioBitRate = 10200, .AudioSampleRate = 8000,
                  .AudioChannels = 1}},
    {.id = 1070, .category = FormatCategory::Audio, .extension = "au",
     .audioCodecs = {"pcm_alaw", "pcm_mulaw", "g722", "pcm_s8", "pcm_s16be", "pcm_s24be",
                     "pcm_s32be", "pcm_f32be", "pcm_f64be"},
     .defaults = {.AudioCodec = "pcm_s16be"}},
    {.id = 1082, .category = FormatCategory::Audio, .extension = "caf",
     .displayName = QT_TRANSLATE_NOOP("OutputFormat", "CAF (Core Audio Format)"),
     .audioCodecs = {"alac", "pcm_alaw", "pcm_mulaw", "libgsm", "adpcm_ima_qt", "adpcm_ms", "mp2",
                     "libmp3lame", "pcm_s8", "pcm_s16be", "pcm_s24be", "pcm_s32be", "pcm_f32be",
                     "pcm_f64be"},
     .defaults = {.AudioCodec = "pcm_s16be", .AudioVBRQuality = 5, .AudioCompressionLevel = 2}},
    {.id = 1085, .category = FormatCategory::Audio, .extension = "dts", .audioCodecs = {"dca"},
     .defaults = {.AudioCodec = "dca"}},
    {.id = 1090, .category = FormatCategory::Audio, .extension = "flac", .audioCodecs = {"flac"},
     .defaults = {.AudioCodec = "flac", .AudioCompressionLevel = 5}},
    {.id = 1100, .category = FormatCategory::Audio, .extension = "m4a",
     .displayName = QT_TRANSLATE_NOOP("OutputFormat", "M4A (MPEG-4 audio)"), .muxer = "ipod", .fastStart = 1,
     .audioCodecs = {"aac", "alac"},
     .defaults = {.AudioCodec = "aac", .AudioCompressionLevel = 2}},
    {.id = 1110, .category = FormatCategory::Audio, .extension = "m4b",
     .displayName = QT_TRANSLATE_NOOP("OutputFormat", "M4B (MPEG-4 audiobook)"), .muxer = "ipod", .fastStart = 1,
     .audioCodecs = {"aac", "alac"},
     .defaults = {.AudioCodec = "aac", .AudioCompressionLevel = 2}},
    {.id = 1120, .category = FormatCategory::Audio, .extension = "m4r",
     .displayName = QT_TRANSLATE_NOOP("OutputFormat", "M4R (iPhone ringtone)"), .muxer = "ipod", .fastStart = 1,
     .audioCodecs = {"aac", "alac"},
     .defaults = {.AudioCodec = "aac", .AudioCompressionLevel = 2}},
    {.id = 1130, .category = FormatCategory::Audio, .extension = "mka", .muxer = "matroska",
     .audioCodecs = {"aac", "ac3", "alac", "dca", "eac3", "flac", "mp2", "libmp3lame", "libopus",
                     "pcm_u8", "pcm_s16le", "pcm_s24le", "pcm_s32le", "pcm_f32le", "pcm_f64le",
                     "tta", "libvorbis", "wavpack"},
     .defaults = {.AudioCodec = "libvorbis", .AudioVBRQuality = 5, .AudioCompressionLevel = 5}},
    {.id = 1140, .category = FormatCategory::Audio, .extension = "mmf",
     .audioCodecs = {"adpcm_yamaha/mmf"}, .defaults = {.AudioCodec = "adpcm_yamaha"}},
    {.id = 1150, .category = FormatCategory::Audio, .extension = "mp2", .audioCodecs = {"mp2"},
     .defaults = {.AudioCodec = "mp2"}},
    {.id = 1160, .category = FormatCategory::Audio, .extension = "mp3",
     .tagOptions = "-id3v2_version 3", .keepsCoverPicture = true, .audioCodecs = {"libmp3lame"},
     .defaults = {.AudioCodec = "libmp3lame", .AudioVBRQuality = 5}},
    {.id = 1170, .category = FormatCategory::Audio, .extension = "mpa", .muxer = "mpeg",
     .audioCodecs = {"mp2", "libmp3lame"},
     .defaults = {.AudioCodec = "mp2", .AudioVBRQuality = 5}},
    {.id = 1175, .category = FormatCategory::Audio, .extension = "ulw", .displayName = QT_TRANSLATE_NOOP("OutputFormat", "mu-Law"),
     .muxer = "mulaw", .audioCodecs = {"pcm_mulaw/telephone"},
     .defaults = {.AudioCodec = "pcm_mulaw", .AudioSampleRate = 8000, .AudioChannels = 1}},
    {.id = 1180, .category = FormatCategory::Audio, .extension = "ogg",
     .displayName = QT_TRANSLATE_NOOP("OutputFormat", "OGG (OGG Audio)"), .audioCodecs = {"flac", "libopus", "libspeex", "libvorbis"},
     .defaults = {.AudioCodec = "libvorbis", .AudioVBRQuality = 5, .AudioCompressionLevel = 5}},
    {.id = 1182, .category = FormatCategory::Audio, .extension = "opus", .displayName = QT_TRANSLATE_NOOP("OutputFormat", "Opus"),
     .audioCodecs = {"libopus"}, .defaults = {.AudioCodec = "libopus"}},
    {.id = 1185, .category = FormatCategory::Audio, .extension = "spx",
     .displayName = QT_TRANSLATE_NOOP("OutputFormat", "SPX (Speex)"), .audioCodecs = {"libspeex"},
     .defaults = {.AudioCodec = "libspeex", .AudioBitRate = 14000, .AudioSampleRate = 16000,
                  .AudioChannels = 1}},
    {.id = 1190, .category = FormatCategory::Audio, .extension = "voc",
     .audioCodecs = {"pcm_alaw", "pcm_mulaw", "pcm_u8", "pcm_s16le"},
     .defaults = {.AudioCodec = "pcm_u8"}},
    {.id = 1200, .category = FormatCategory::Audio, .extension = "wav",
     .audioCodecs = {"aac", "ac3", "libopencore_amrnb", "libvo_amrwbenc", "pcm_alaw", "pcm_mulaw",
                     "dca", "eac3", "flac", "g722", "g723_1", "g726", "adpcm_ima_wav", "adpcm_ms",
                     "libgsm_ms", "mp2", "libmp3lame", "pcm_u8", "pcm_s16le", "pcm_s24le",
                     "pcm_s32le", "pcm_f32le", "pcm_f64le", "libspeex", "libvorbis", "wmav1",
                     "wmav2", "adpcm_yamaha"},
     .defaults = {.AudioCodec = "pcm_s16le", .AudioVBRQuality = 5, .AudioCompressionLevel = 5}},
    {.id = 1210, .category = FormatCategory::Audio, .extension = "wma",
     .audioCodecs = {"wmav1", "wmav2"}, .defaults = {.AudioCodec = "wmav2"}},
    {.id = 1220, .category = FormatCategory::Audio, .extension = "wv",
     .displayName = QT_TRANSLATE_NOOP("OutputFormat", "WV (WavPack Lossless)"), .audioCodecs = {"wavpack"},
     .defaults = {.AudioCodec = "wavpack", .AudioCompressionLevel = 0}},
};
// clang-format on

// The names scripts give the formats (quillmore-cli --format png): a promise, so
// a name once given is never changed or reused. A picture sequence goes by its
// extension; so does any other format whose extension is its own.
const struct {
    // Each id must match a row's id. NameOf takes the first pair with the row's number, and
    // FindByName takes the first format with the name, so ids and names must both be unique. Every
    // name listed here differs: the animation row 75 is "gif-animation" while the picture sequence
    // 705 is "gif".
    int id;
    const char* name;
} kFormatNames[] = {
    {10, "3g2"},
    {20, "3gp"},
    {25, "apng"},
    {30, "asf"},
    {40, "avi"},
    {50, "divx"},
    {60, "dv"},
    {65, "dvd"},
    {70, "flv"},
    {75, "gif-animation"},
    {80, "mp4-h264"},
    {82, "mp4-h265"},
    {85, "m4v"},
    {90, "mkv"},
    {100, "mov"},
    {110, "mp4"},
    {120, "mpg"},
    {125, "mxf"},
    {130, "ogg-video"},
    {135, "ogg-optimized"},
    {140, "ogm"},
    {145, "ogm-optimized"},
    {150, "ogv"},
    {155, "ogv-optimized"},
    {160, "swf"},
    {170, "ts"},
    {180, "vcd"},
    {190, "vob"},
    {195, "webm"},
    {200, "wmv"},
    {210, "xvid"},
    {516, "android-phone"},
    {517, "android-tablet"},
    {535, "common-device"},
    {545, "ipad"},
    {550, "iphone"},
    {570, "ipod-touch"},
    {615, "windows-phone"},
    {700, "bmp"},
    {705, "gif"},
    {710, "jpg"},
    {740, "pcx"},
    {750, "pgm"},
    {752, "pix"},
    {755, "png"},
    {760, "ppm"},
    {765, "ras"},
    {770, "sgi"},
    {780, "tga"},
    {790, "tiff"},
    {792, "webp"},
    {795, "xbm"},
    {1300, "contact-sheet"},
    {1010, "aac"},
    {1020, "aac-device"},
    {1030, "ac3"},
    {1040, "aiff"},
    {1050, "alac"},
    {1055, "alaw"},
    {1060, "amr"},
    {1070, "au"},
    {1082, "caf"},
    {1085, "dts"},
    {1090, "flac"},
    {1100, "m4a"},
    {1110, "m4b"},
    {1120, "m4r"},
    {1130, "mka"},
    {1140, "mmf"},
    {1150, "mp2"},
    {1160, "mp3"},
    {1170, "mpa"},
    {1175, "mulaw"},
    {1180, "ogg"},
    {1182, "opus"},
    {1185, "spx"},
    {1190, "voc"},
    {1200, "wav"},
    {1210, "wma"},
    {1220, "wv"},
};

// A format without a name is a fault of this file, as a codec no table holds is.
QString NameOf(const FormatRow& row) {
    // A linear search in table order. For example, row 50 finds "divx" and row 80 finds
    // "mp4-h264".
    for (const auto& [id, name] : kFormatNames)
        if (id == row.id)
            return QString::fromLatin1(name);
    // qFatal ends the program, so no value is returned after it. The constructor runs this for
    // every row, so a missing name stops the program as soon as any catalogue is built.
    qFatal("Format %d has no name", row.id);
}

// The picture format whose pictures a codec makes; nullptr for a codec no
// picture format has.
const FormatRow* PictureRowOf(const QString& codec) {
    // Matches the codec's plain name against each picture row's default codec, because rows list
    // keys with variants ("mjpeg/picture") while a stored VideoCodec holds just "mjpeg". Only
    // ImageSequence rows count, so "gif" finds row 705 and never the animation row 75. "mjpeg"
    // finds row 710, giving jpg.
    for (const FormatRow& row : kFormatRows)
        if (row.category == FormatCategory::ImageSequence && codec == row.defaults.VideoCodec)
            return &row;
    // Returned for a codec that no picture row uses as its default; the callers then fall back to
    // JPG values.
    return nullptr;
}

// A null pointer yields a null QString, so the isEmpty tests in SettingsPrefix, ListText and
// ShownName see an absent field as empty.
QString OptionalText(const char* text) {
    return text ? QString::fromLatin1(text) : QString();
}

// A codec a row names but the tables lack is a fault of this file: the program
// stops at once and says which, rather than offer the format without it.
template <typename Codec, typename Find>
std::vector<const Codec*> CodecEntries(const FormatRow& row, const auto& keys, Find find) {
    // Holds pointers into the static codec tables, which outlive every format, so the vector owns
    // nothing.
    std::vector<const Codec*> entries;
    for (const char* key : keys) {
        // The first null slot ends the list. Keys placed after a null would be dropped, so a row's
        // keys must be contiguous from the start.
        if (!key)
            break;
        // find is FindVideoCodecEntry or FindAudioCodecEntry, which take "name/variant" keys:
        // "mpeg2video/dvd" resolves to the DVD entry, not the main mpeg2video entry.
        const Codec* entry = find(key);
        // Stops the program while the catalogue is built instead of offering a format whose list
        // lacks a codec.
        if (!entry)
            qFatal("Format %d names the codec \"%s\", which no codec table holds", row.id, key);
        // The row's order is kept, and it is the order in which the Video and Audio page lists the
        // codecs.
        entries.push_back(entry);
    }
    return entries;
}

std::unique_ptr<OutputFormat> MakeFormat(const FormatRow& row) {
    // Each row gets its own heap object, so a pointer to a format stays valid while the
    // catalogue's vector grows or moves.
    auto format = std::make_unique<OutputFormat>();
    // Assigns only the FormatParameters base of the new format, which copies every default
    // parameter of the row at once. The identity fields set after this line are not part of that
    // base, so this assignment cannot overwrite them.
    static_cast<FormatParameters&>(*format) = row.defaults;
    format->id = row.id;
    // May stop the program when kFormatNames has no entry for the row.
    format->name = NameOf(row);
    format->category = row.category;
    // For the contact-sheet row the pointer is null, so its stored extension is empty, and
    // FileExtension derives the real one.
    format->extension = QString::fromLatin1(row.extension);
    format->displayName = OptionalText(row.displayName);
    format->muxer = OptionalText(row.muxer);
    format->settingsKey = OptionalText(row.settingsKey);
    format->fastStart = row.fastStart;
    // Stores the address of one of the namespace presets, or nullptr.
    format->fixedTarget = row.fixedTarget;
    format->usesTheoraTool = row.usesTheoraTool;
    // Both this and tagOptions are copied as raw pointers to string literals, not converted to
    // QString.
    format->videoTag = row.videoTag;
    format->tagOptions = row.tagOptions;
    format->keepsCoverPicture = row.keepsCoverPicture;
    // A row with no codec keys of a kind, such as every picture sequence for audio or every audio
    // format for video, gets an empty vector.
    format->videoCodecs = CodecEntries<VideoCodecInfo>(row, row.videoCodecs, FindVideoCodecEntry);
    format->audioCodecs = CodecEntries<AudioCodecInfo>(row, row.audioCodecs, FindAudioCodecEntry);
    return format;
}

} // namespace

// Quality counts as offered only when the codec offers it and the format holds a quality.
// VideoVBRQuality of -1 removes it, so, by UsedRateMode's rule, a codec offering both falls back
// to its bit rate. Otherwise, where both remain and there is no compression level, VideoVBREnabled
// picks between them. Example: row 80 with libx264 has quality 26 and VideoVBREnabled set, so
// Quality is used if that codec offers both modes.
RateMode FormatParameters::VideoRateMode(const VideoCodecInfo& codec) const {
    RateModes offered = OfferedRateModes(codec);
    offered.quality = offered.quality && VideoVBRQuality != -1;
    // Only a value of exactly 1 counts as choosing quality.
    return UsedRateMode(offered, VideoVBREnabled == 1);
}

// The audio counterpart of VideoRateMode, using AudioVBRQuality and AudioVBREnabled. A codec with
// a compression level works in that mode whatever these two hold, since UsedRateMode checks it
// first.
RateMode FormatParameters::AudioRateMode(const AudioCodecInfo& codec) const {
    RateModes offered = OfferedRateModes(codec);
    offered.quality = offered.quality && AudioVBRQuality != -1;
    return UsedRateMode(offered, AudioVBREnabled == 1);
}

// Upper-cases the settings key, or the extension when the row has no key. Row 65 gives "DVDVOB"
// and row 40 gives "AVI". The contact-sheet row has a key ("CONTACTSHEET"), so its empty extension
// never reaches this.
QString OutputFormat::SettingsPrefix() const {
    return (settingsKey.isEmpty() ? extension : settingsKey).toUpper();
}

// Compares plain names only, with exact, case-sensitive matching, and returns the first entry. No
// row lists two entries with the same name, so a stored "mpeg2video" on row 65 finds that row's
// "mpeg2video/dvd" entry. It returns nullptr when this format does not offer the codec: "libx265"
// is found on row 110 but not on row 80.
const VideoCodecInfo* OutputFormat::FindVideoCodec(const QString& name) const {
    for (const VideoCodecInfo* codec : videoCodecs)
        if (name == QLatin1StringView(codec->name))
            return codec;
    return nullptr;
}

// Audio counterpart of FindVideoCodec. On a device row, "aac" finds that row's "aac/stereo" entry.
const AudioCodecInfo* OutputFormat::FindAudioCodec(const QString& name) const {
    for (const AudioCodecInfo* codec : audioCodecs)
        if (name == QLatin1StringView(codec->name))
            return codec;
    return nullptr;
}

// Only the contact sheet derives its extension: VideoCodec "png" gives "png" through row 755. A
// codec no picture row uses gives "jpg".
QString OutputFormat::FileExtension() const {
    if (!IsContactSheet())
        return extension;
    const FormatRow* picture = PictureRowOf(VideoCodec);
    return QString::fromLatin1(picture ? picture->extension : "jpg");
}

// Mirrors FileExtension. Codec "tiff" gives row 790's whole muxer text "image2 -pix_fmt rgb24",
// and an unmatched codec gives "image2".
QString OutputFormat::FileMuxer() const {
    if (!IsContactSheet())
        return muxer;
    const FormatRow* picture = PictureRowOf(VideoCodec);
    return QString::fromLatin1(picture ? picture->muxer : "image2");
}

// ListText always starts with a space, and mid(1) drops it before the text goes into the
// translated " to %1" template. Row 80 becomes " to H.264 AVC (*.mp4)" when no translation
// applies.
QString OutputFormat::ChooserText() const {
    return QCoreApplication::translate("OutputFormat", " to %1").arg(ListText().mid(1));
}

// Without a display name the text is a space and the upper-case extension, e.g. " AVI". With one
// it adds the file pattern from FileExtension, so a contact sheet set to PNG reads " Contact sheet
// (*.png)".
QString OutputFormat::ListText() const {
    if (displayName.isEmpty())
        return u' ' + extension.toUpper();
    return QStringLiteral(" %1 (*.%2)").arg(ShownName(), FileExtension());
}

// Falls back to the upper-case extension when there is no display name.
QString OutputFormat::ShownName() const {
    if (displayName.isEmpty())
        return extension.toUpper();
    if (customFormat) // a person's own name for the group
        return displayName;
    // Looks the name up by its UTF-8 source text in the "OutputFormat" context where the rows
    // marked it. QCoreApplication::translate returns that source text unchanged when no
    // translation is installed.
    return QCoreApplication::translate("OutputFormat", displayName.toUtf8().constData());
}

// Builds one format per row, in table order. That order is what CopyParametersFrom relies on to
// pair formats between catalogues. Any missing name or codec stops the program here.
FormatCatalog::FormatCatalog() {
    // All rows are known up front, so one allocation holds every pointer.
    formats_.reserve(std::size(kFormatRows));
    for (const FormatRow& row : kFormatRows)
        formats_.push_back(MakeFormat(row));
}

// Copies what a person can change: the parameters, the codec lists and unavailableBecause. The
// identity fields (id, name, extension, display name and the rest) stay as built, and are the same
// anyway because every catalogue comes from kFormatRows.
void FormatCatalog::CopyParametersFrom(const FormatCatalog& other) {
    // Both catalogues hold the same fixed list, so formats pair up by position.
    for (std::size_t i = 0; i < formats_.size(); ++i) {
        OutputFormat& format = *formats_[i];
        const OutputFormat& from = *other.formats_[i];
        // Assigns through the base class, so only the FormatParameters part of the format changes.
        static_cast<FormatParameters&>(format) = from;
        format.videoCodecs = from.videoCodecs;
        format.audioCodecs = from.audioCodecs;
        format.unavailableBecause = from.unavailableBecause;
    }
}

// A linear search that returns the first format with the number, or nullptr for a number no row
// has, such as a stored SelectedFormat the catalogue lacks.
OutputFormat* FormatCatalog::FindById(int id) const {
    for (const auto& format : formats_) {
        if (format->id == id)
            return format.get();
    }
    return nullptr;
}

// Compares exact, case-sensitive names from kFormatNames: "mp4-h264" finds row 80, while
// "MP4-H264" finds nothing.
OutputFormat* FormatCatalog::FindByName(const QString& name) const {
    for (const auto& format : formats_) {
        if (format->name == name)
            return format.get();
    }
    return nullptr;
}

// Keeps the group's order and any repeats. Numbers the catalogue does not know are skipped without
// notice, so the result can be shorter than the group's list, or empty.
std::vector<OutputFormat*> FormatCatalog::ResolveCustomGroup(const CustomFormat& group) const {
    std::vector<OutputFormat*> resolved;
    for (const int id : group.formatIds) {
        if (OutputFormat* format = FindById(id))
            resolved.push_back(format);
    }
    return resolved;
}
