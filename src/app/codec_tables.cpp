// Codec tables of the output formats: codecs, option lists and limits.
#include "app/codec_tables.h"

#include <QCoreApplication>

namespace {

// Each int list below closes with -1 after its last value. The codec entries hold these lists as
// bare pointers, which the rate-mode code tests against nullptr, so that closing value is the only
// end a reader of an entry can find. This list is used by the AMR-NB entry, A1.
constexpr int kAmrNbBitRates[] = {4750, 5150, 5900, 6700, 7400, 7950, 10200, 12200, -1};
constexpr int kAmrWbBitRates[] = {6600, 8850, 12650, 14250, 15850, 18250, 19850, 23050, 23850, -1};
// A3 puts this list in the same field that other entries fill with bit rates. OfferedRateModes
// reads that one field both for the bit-rate mode and for the compression-level mode, so the
// entry's capability bits decide which mode it offers, not the list.
constexpr int kAlacCompressionLevels[] = {0, 1, 2, -1};
// Shared by the ac3 and eac3 entries, A4 and A5, so a change here reaches both.
constexpr int kAc3BitRates[] = {32000,  40000,  48000,  56000,  64000,  80000,  96000,
                                112000, 128000, 160000, 192000, 224000, 256000, 320000,
                                384000, 448000, 512000, 576000, 640000, -1};
// Shared by aac and aac/stereo, A7 and A8; aac/flash takes its own list.
constexpr int kAacBitRates[] = {16000,  24000,  32000,  40000,  48000,  56000,  64000,
                                80000,  96000,  112000, 128000, 144000, 160000, 192000,
                                224000, 256000, 320000, 384000, 448000, 512000, -1};
// Used only by aac/flash, A9. Its six values are an unbroken run of kAacBitRates, from 96000 to
// 192000.
constexpr int kFlashAacBitRates[] = {96000, 112000, 128000, 144000, 160000, 192000, -1};
// Shared by mp2 (A10) and both libmp3lame entries (A11, A12).
constexpr int kMpegAudioBitRates[] = {8000,   16000,  24000,  32000,  40000,  48000,  56000,
                                      64000,  80000,  96000,  112000, 128000, 144000, 160000,
                                      192000, 224000, 256000, 320000, -1};
// Used only by libvorbis, A13, whose entry also gives a quality range of 0 to 10.
constexpr int kVorbisBitRates[] = {8000,   16000,  24000,  32000,  40000,  48000,  56000,
                                   64000,  80000,  96000,  112000, 128000, 144000, 160000,
                                   192000, 224000, 256000, 320000, 400000, 480000, -1};
constexpr int kSpeexBitRates[] = {2000,  4000,  7000,  9000,  11000, 14000, 18000,
                                  22000, 25000, 29000, 36000, 44000, -1};
// Thirteen levels, 0 to 12, for flac (A15). Like the ALAC and WavPack level lists, it stands in
// the list field.
constexpr int kFlacCompressionLevels[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, -1};
constexpr int kG726BitsPerSample[] = {2, 3, 4, 5, -1};
// A single-value list leaves g723_1 (A31) with one choice; the GSM list below does the same for
// A41 and A42.
constexpr int kG7231BitRates[] = {6300, -1};
constexpr int kGsmBitRates[] = {13000, -1};
// Shared by wmav1 and wmav2, A43 and A44.
constexpr int kWmaBitRates[] = {8000,   12000,  16000,  20000,  32000,  40000,
                                48000,  64000,  80000,  96000,  128000, 160000,
                                192000, 256000, 320000, 384000, 440000, -1};
// Five levels, 0 to 4, for wavpack, A45.
constexpr int kWavPackCompressionLevels[] = {0, 1, 2, 3, 4, -1};
// Used only by libopus, A46.
constexpr int kOpusBitRates[] = {6000,   8000,   12000,  16000,  24000,  32000,  40000,  48000,
                                 56000,  64000,  80000,  96000,  112000, 128000, 144000, 160000,
                                 192000, 224000, 256000, 320000, 384000, 448000, 512000, -1};
// The double lists close with -1.0 in place of -1. This one is used by dvvideo (V1) and
// mpeg2video/dvd (V23).
constexpr double kPalNtscFrameRates[] = {25.0, 29.97, -1.0};
// The frame-rate list of most video entries; the image entries V40 to V54 take kPictureFrameRates
// instead.
constexpr double kVideoFrameRates[] = {5.0,  8.0,  10.0,  12.0, 15.0, 20.0, 23.97,
                                       24.0, 25.0, 29.97, 30.0, 50.0, 60.0, -1.0};
// Shared by h261 and h263 (V3, V4). Unlike kVideoFrameRates, it has 11.0 and lacks 5.0, 50.0 and
// 60.0.
constexpr double kH261H263FrameRates[] = {8.0,   10.0, 11.0, 12.0,  15.0, 20.0,
                                          23.97, 24.0, 25.0, 29.97, 30.0, -1.0};
// Used only by mpeg1video/vcd, V19, together with kS6 and kVcdBitRates.
constexpr double kVcdFrameRates[] = {23.97, 25.0, 29.97, -1.0};
// Starts at 0.1, far below the other frame-rate lists, and is used by every image entry from V40
// to V54.
constexpr double kPictureFrameRates[] = {0.1,   0.2,  0.3,  0.4,   0.5,  0.8,  1.0,  2.0,
                                         3.0,   4.0,  5.0,  8.0,   10.0, 12.0, 15.0, 20.0,
                                         23.97, 24.0, 25.0, 29.97, 30.0, 50.0, 60.0, -1.0};
// The bit-rate list of most video entries. Entries that give nullptr in this field instead, such
// as huffyuv, mjpeg and the image codecs, get no bit-rate mode from OfferedRateModes.
constexpr int kVideoBitRates[] = {
    96000,   128000,  160000,   192000,   256000,   320000,   384000,   448000,  512000,
    640000,  768000,  800000,   900000,   1000000,  1200000,  1500000,  1800000, 2000000,
    2200000, 2500000, 2800000,  3000000,  3500000,  4000000,  5000000,  6000000, 7000000,
    8000000, 9000000, 10000000, 12000000, 15000000, 18000000, 20000000, -1};
// One value only, used by V19.
constexpr int kVcdBitRates[] = {1150000, -1};
// kR1 to kR17 fill the field that follows the small integer in each kAudioCodecs entry. kR1 is the
// most shared of them, used by A1, A24, A26, A29, A31, A41 and A42, so editing it reaches all
// seven.
constexpr int kR1[] = {8000, -1};
constexpr int kR2[] = {16000, -1};
constexpr int kR3[] = {8000,  11025, 12000, 16000, 22050,  24000,  32000,
                       44100, 48000, 88200, 96000, 176400, 192000, -1};
// Shared by ac3 and eac3, A4 and A5.
constexpr int kR4[] = {32000, 44100, 48000, -1};
// Shared by dca (A6) and libmp3lame (A11); libmp3lame/flash (A12) takes kR9 instead.
constexpr int kR5[] = {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000, -1};
// Shared by aac, aac/stereo and libvorbis (A7, A8, A13).
constexpr int kR6[] = {8000,  11025, 12000, 16000, 22050, 24000,
                       32000, 44100, 48000, 88200, 96000, -1};
// A single value, used only by aac/flash, A9.
constexpr int kR7[] = {44100, -1};
constexpr int kR8[] = {16000, 22050, 24000, 32000, 44100, 48000, -1};
constexpr int kR9[] = {11025, 22050, 44100, -1};
constexpr int kR10[] = {8000, 16000, 32000, -1};
// Shared by flac and tta, A15 and A47.
constexpr int kR11[] = {8000,  16000, 22050, 24000,  32000,  44100,
                        48000, 88200, 96000, 176400, 192000, -1};
// The widest of these lists, with 14 values before -1. Most pcm and adpcm entries share it, so a
// change here reaches all of them.
constexpr int kR12[] = {6000,  8000,  11025, 12000, 16000,  22050,  24000, 32000,
                        44100, 48000, 88200, 96000, 176400, 192000, -1};
// Used only by pcm_s16le/mxf, A18.
constexpr int kR13[] = {48000, -1};
constexpr int kR14[] = {7000, -1};
// Used only by adpcm_yamaha/mmf, A33.
constexpr int kR15[] = {4000, 8000, 11025, 22050, 44100, -1};
// Shared by wmav1 and wmav2, A43 and A44.
constexpr int kR16[] = {8000, 11025, 16000, 22050, 32000, 44100, 48000, 88200, 96000, -1};
constexpr int kR17[] = {8000, 12000, 16000, 24000, 48000, -1};
// The size lists close with {0, 0} rather than -1. kS1, kS3, kS4 and kS6 open with {-1, -1}, which
// kS2, kS5 and kS7 do not. This one is used by dvvideo (V1) and mpeg2video/dvd (V23).
constexpr VideoSize kS1[] = {{-1, -1}, {720, 480}, {720, 576}, {0, 0}};
// The size list of most video entries and of every image entry: 30 sizes before the closing {0,
// 0}.
constexpr VideoSize kS2[] = {{128, 96},    {176, 144},   {240, 160},   {320, 240},   {352, 288},
                             {480, 320},   {640, 360},   {640, 480},   {704, 576},   {720, 480},
                             {720, 576},   {800, 480},   {800, 600},   {960, 540},   {1024, 576},
                             {1024, 768},  {1280, 720},  {1280, 1024}, {1366, 768},  {1408, 1152},
                             {1440, 900},  {1600, 900},  {1600, 1200}, {1920, 1080}, {1920, 1200},
                             {2048, 1152}, {2560, 1440}, {3200, 1800}, {3840, 2160}, {4096, 2304},
                             {0, 0}};
// Used only by h261, V3.
constexpr VideoSize kS3[] = {{-1, -1}, {176, 144}, {352, 288}, {0, 0}};
// Used only by h263, V4.
constexpr VideoSize kS4[] = {{-1, -1},   {128, 96},    {176, 144}, {352, 288},
                             {704, 576}, {1408, 1152}, {0, 0}};
// kS2 with 720x576 and every size above 1920x1080 left out. It is used by the device variants V13
// to V15 and by mpeg4/device, V26.
constexpr VideoSize kS5[] = {{128, 96},   {176, 144},   {240, 160},   {320, 240},   {352, 288},
                             {480, 320},  {640, 360},   {640, 480},   {704, 576},   {720, 480},
                             {800, 480},  {800, 600},   {960, 540},   {1024, 576},  {1024, 768},
                             {1280, 720}, {1280, 1024}, {1366, 768},  {1408, 1152}, {1440, 900},
                             {1600, 900}, {1600, 1200}, {1920, 1080}, {0, 0}};
// Used only by mpeg1video/vcd, V19.
constexpr VideoSize kS6[] = {{-1, -1}, {352, 240}, {352, 288}, {0, 0}};
// Used only by mpeg4/ipod, V27.
constexpr VideoSize kS7[] = {{240, 160}, {320, 240}, {480, 320}, {640, 360}, {640, 480}, {0, 0}};

} // namespace

// clang-format off
const AudioCodecInfo kAudioCodecs[kAudioCodecCount] = {
    {"libopencore_amrnb", nullptr, "AMR-NB (Adaptive Multi-Rate Narrow-Band)", 1, kR1, kAmrNbBitRates, -1, -1, 1}, // A1
    {"libvo_amrwbenc", nullptr, "AMR-WB (Adaptive Multi-Rate Wide-Band)", 1, kR2, kAmrWbBitRates, -1, -1, 1},      // A2
    {"alac", nullptr, "ALAC (Apple Lossless Audio Codec)", 4, kR3, kAlacCompressionLevels, -1, -1, 2},             // A3
    {"ac3", nullptr, "AC-3 (Dolby Digital)", 1, kR4, kAc3BitRates, -1, -1, 63},                                    // A4
    {"eac3", nullptr, "Enhanced AC-3 (Dolby Digital Plus)", 1, kR4, kAc3BitRates, -1, -1, 63},                     // A5
    {"dca", nullptr, "DTS Coherent Acoustics", 0, kR5, nullptr, -1, -1, 3},                                        // A6
    {"aac", nullptr, "AAC (Advanced Audio Codec)", 1, kR6, kAacBitRates, -1, -1, 63},                              // A7
    {"aac", "stereo", "AAC (Advanced Audio Codec)", 1, kR6, kAacBitRates, -1, -1, 3},                              // A8
    {"aac", "flash", "AAC (Advanced Audio Codec)", 1, kR7, kFlashAacBitRates, -1, -1, 2},                          // A9
    {"mp2", nullptr, "MP2 (MPEG audio layer 2)", 1, kR8, kMpegAudioBitRates, -1, -1, 3},                           // A10
    {"libmp3lame", nullptr, "MP3 (MPEG audio layer 3)", 3, kR5, kMpegAudioBitRates, 0, 10, 3},                     // A11
    {"libmp3lame", "flash", "MP3 (MPEG audio layer 3)", 3, kR9, kMpegAudioBitRates, 0, 10, 3},                     // A12
    {"libvorbis", nullptr, "Vorbis", 3, kR6, kVorbisBitRates, 0, 10, 255},                                         // A13
    {"libspeex", nullptr, "Speex", 1, kR10, kSpeexBitRates, -1, -1, 3},                                            // A14
    {"flac", nullptr, "FLAC (Free Lossless Audio Codec)", 4, kR11, kFlacCompressionLevels, -1, -1, 255},           // A15
    {"pcm_u8", nullptr, QT_TRANSLATE_NOOP("CodecTables", "PCM 8-bit"), 0, kR12, nullptr, -1, -1, 255},                                               // A16
    {"pcm_s16le", nullptr, QT_TRANSLATE_NOOP("CodecTables", "PCM 16-bit"), 0, kR12, nullptr, -1, -1, 255},                                           // A17
    {"pcm_s16le", "mxf", QT_TRANSLATE_NOOP("CodecTables", "PCM 16-bit"), 0, kR13, nullptr, -1, -1, 255},                                             // A18
    {"pcm_s24le", nullptr, QT_TRANSLATE_NOOP("CodecTables", "PCM 24-bit"), 0, kR12, nullptr, -1, -1, 255},                                           // A19
    {"pcm_s32le", nullptr, QT_TRANSLATE_NOOP("CodecTables", "PCM 32-bit"), 0, kR12, nullptr, -1, -1, 255},                                           // A20
    {"pcm_f32le", nullptr, QT_TRANSLATE_NOOP("CodecTables", "PCM 32-bit Float"), 0, kR12, nullptr, -1, -1, 3},                                       // A21
    {"pcm_f64le", nullptr, QT_TRANSLATE_NOOP("CodecTables", "PCM 64-bit Float"), 0, kR12, nullptr, -1, -1, 3},                                       // A22
    {"pcm_alaw", nullptr, QT_TRANSLATE_NOOP("CodecTables", "CCITT A-Law (8-bit)"), 0, kR12, nullptr, -1, -1, 3},                                     // A23
    {"pcm_alaw", "telephone", QT_TRANSLATE_NOOP("CodecTables", "CCITT A-Law (8-bit)"), 0, kR1, nullptr, -1, -1, 1},                                  // A24
    {"pcm_mulaw", nullptr, QT_TRANSLATE_NOOP("CodecTables", "CCITT mu-Law (8-bit)"), 0, kR12, nullptr, -1, -1, 3},                                   // A25
    {"pcm_mulaw", "telephone", QT_TRANSLATE_NOOP("CodecTables", "CCITT mu-Law (8-bit)"), 0, kR1, nullptr, -1, -1, 1},                                // A26
    {"adpcm_ms", nullptr, QT_TRANSLATE_NOOP("CodecTables", "Microsoft ADPCM (4-bit)"), 0, kR12, nullptr, -1, -1, 3},                                 // A27
    {"adpcm_ima_wav", nullptr, QT_TRANSLATE_NOOP("CodecTables", "IMA ADPCM (4-bit)"), 0, kR12, nullptr, -1, -1, 3},                                  // A28
    {"g726", nullptr, "G.726 ADPCM", 1, kR1, kG726BitsPerSample, -1, -1, 1},                                       // A29
    {"g722", nullptr, "G.722 ADPCM", 0, kR14, nullptr, -1, -1, 1},                                                 // A30
    {"g723_1", nullptr, "G.723.1", 1, kR1, kG7231BitRates, -1, -1, 1},                                             // A31
    {"adpcm_yamaha", nullptr, QT_TRANSLATE_NOOP("CodecTables", "Yamaha ADPCM (4-bit)"), 0, kR12, nullptr, -1, -1, 3},                                // A32
    {"adpcm_yamaha", "mmf", QT_TRANSLATE_NOOP("CodecTables", "Yamaha ADPCM (4-bit)"), 0, kR15, nullptr, -1, -1, 1},                                  // A33
    {"pcm_s8", nullptr, QT_TRANSLATE_NOOP("CodecTables", "PCM 8-bit"), 0, kR12, nullptr, -1, -1, 255},                                               // A34
    {"pcm_s16be", nullptr, QT_TRANSLATE_NOOP("CodecTables", "PCM 16-bit"), 0, kR12, nullptr, -1, -1, 255},                                           // A35
    {"pcm_s24be", nullptr, QT_TRANSLATE_NOOP("CodecTables", "PCM 24-bit"), 0, kR12, nullptr, -1, -1, 255},                                           // A36
    {"pcm_s32be", nullptr, QT_TRANSLATE_NOOP("CodecTables", "PCM 32-bit"), 0, kR12, nullptr, -1, -1, 255},                                           // A37
    {"pcm_f32be", nullptr, QT_TRANSLATE_NOOP("CodecTables", "PCM 32-bit Float"), 0, kR12, nullptr, -1, -1, 3},                                       // A38
    {"pcm_f64be", nullptr, QT_TRANSLATE_NOOP("CodecTables", "PCM 64-bit Float"), 0, kR12, nullptr, -1, -1, 3},                                       // A39
    {"adpcm_ima_qt", nullptr, QT_TRANSLATE_NOOP("CodecTables", "IMA ADPCM (4-bit)"), 0, kR12, nullptr, -1, -1, 3},                                   // A40
    {"libgsm_ms", nullptr, "Microsoft GSM", 1, kR1, kGsmBitRates, -1, -1, 1},                                      // A41
    {"libgsm", nullptr, "GSM", 1, kR1, kGsmBitRates, -1, -1, 1},                                                   // A42
    {"wmav1", nullptr, "Windows Media Audio 1", 1, kR16, kWmaBitRates, -1, -1, 3},                                 // A43
    {"wmav2", nullptr, "Windows Media Audio 2", 1, kR16, kWmaBitRates, -1, -1, 3},                                 // A44
    {"wavpack", nullptr, QT_TRANSLATE_NOOP("CodecTables", "WavPack Lossless"), 4, kR12, kWavPackCompressionLevels, -1, -1, 255},                     // A45
    {"libopus", nullptr, "Opus", 1, kR17, kOpusBitRates, -1, -1, 255},                                             // A46
    {"tta", nullptr, "TTA (True Audio Lossless)", 0, kR11, nullptr, -1, -1, 63},                                   // A47
};
// clang-format on

// clang-format off
const VideoCodecInfo kVideoCodecs[kVideoCodecCount] = {
    {"dvvideo", nullptr, "DV Video", kS1, nullptr, -1, -1, kPalNtscFrameRates},                                 // V1
    {"flv", nullptr, "Flash Video", kS2, kVideoBitRates, 2, 31, kVideoFrameRates},                              // V2
    {"h261", nullptr, "H.261", kS3, kVideoBitRates, 2, 31, kH261H263FrameRates},                                // V3
    {"h263", nullptr, "H.263", kS4, kVideoBitRates, 2, 31, kH261H263FrameRates},                                // V4
    {"h263p", nullptr, "H.263+", kS2, kVideoBitRates, 2, 31, kVideoFrameRates},                                 // V5
    {"huffyuv", nullptr, "HuffYUV", kS2, nullptr, -1, -1, kVideoFrameRates},                                    // V6
    {"libtheora", nullptr, "Theora", kS2, kVideoBitRates, 10, 0, kVideoFrameRates},                             // V7
    {"libtheora", "tool", "Theora", kS2, nullptr, 10, 1, kVideoFrameRates},                                     // V8
    {"libx265", nullptr, "H.265 HEVC", kS2, kVideoBitRates, 0, 51, kVideoFrameRates},                           // V9
    {"libx264", nullptr, "H.264 AVC (High Profile)", kS2, kVideoBitRates, 0, 51, kVideoFrameRates},             // V10
    {"h264mp", nullptr, "H.264 AVC (Main Profile)", kS2, kVideoBitRates, 0, 51, kVideoFrameRates},              // V11
    {"h264bp", nullptr, "H.264 AVC (Baseline Profile)", kS2, kVideoBitRates, 0, 51, kVideoFrameRates},          // V12
    {"libx264", "device", "H.264 AVC (High Profile)", kS5, kVideoBitRates, 0, 51, kVideoFrameRates},            // V13
    {"h264mp", "device", "H.264 AVC (Main Profile)", kS5, kVideoBitRates, 0, 51, kVideoFrameRates},             // V14
    {"h264bp", "device", "H.264 AVC (Baseline Profile)", kS5, kVideoBitRates, 0, 51, kVideoFrameRates},         // V15
    {"libxvid", nullptr, "Xvid", kS2, kVideoBitRates, 2, 31, kVideoFrameRates},                                 // V16
    {"mjpeg", nullptr, "Motion JPEG", kS2, nullptr, 2, 31, kVideoFrameRates},                                   // V17
    {"mpeg1video", nullptr, "MPEG-1", kS2, kVideoBitRates, 2, 31, kVideoFrameRates},                            // V18
    {"mpeg1video", "vcd", "MPEG-1", kS6, kVcdBitRates, -1, -1, kVcdFrameRates},                                 // V19
    {"mpeg2video", nullptr, "MPEG-2", kS2, kVideoBitRates, 2, 31, kVideoFrameRates},                            // V20
    {"libschroedinger", nullptr, "Dirac", kS2, kVideoBitRates, 31, 2, kVideoFrameRates},                        // V21
    {"snow", nullptr, "Snow", kS2, kVideoBitRates, 1, 31, kVideoFrameRates},                                    // V22
    {"mpeg2video", "dvd", "MPEG-2", kS1, kVideoBitRates, 2, 31, kPalNtscFrameRates},                            // V23
    {"prores_ks", nullptr, "Apple ProRes", kS2, nullptr, 1, 64, kVideoFrameRates},                              // V24
    {"mpeg4", nullptr, "MPEG-4", kS2, kVideoBitRates, 2, 31, kVideoFrameRates},                                 // V25
    {"mpeg4", "device", "MPEG-4", kS5, kVideoBitRates, 2, 31, kVideoFrameRates},                                // V26
    {"mpeg4", "ipod", "MPEG-4", kS7, kVideoBitRates, 2, 31, kVideoFrameRates},                                  // V27
    {"msmpeg4", nullptr, QT_TRANSLATE_NOOP("CodecTables", "MPEG-4 Microsoft Variant Version 3"), kS2, kVideoBitRates, 2, 31, kVideoFrameRates},   // V28
    {"msmpeg4v2", nullptr, QT_TRANSLATE_NOOP("CodecTables", "MPEG-4 Microsoft Variant Version 2"), kS2, kVideoBitRates, 2, 31, kVideoFrameRates}, // V29
    {"rawvideo", nullptr, QT_TRANSLATE_NOOP("CodecTables", "Raw Video"), kS2, nullptr, -1, -1, kVideoFrameRates},                                 // V30
    {"rv10", nullptr, "RealVideo 1.0", kS2, kVideoBitRates, -1, -1, kVideoFrameRates},                          // V31
    {"rv20", nullptr, "RealVideo 2.0", kS2, kVideoBitRates, -1, -1, kVideoFrameRates},                          // V32
    {"svq1", nullptr, "Sorenson Vector Quantizer 1", kS2, nullptr, 1, 31, kVideoFrameRates},                    // V33
    {"msvideo1", nullptr, "Microsoft Video-1", kS2, nullptr, -1, -1, kVideoFrameRates},                         // V34
    {"wmv1", nullptr, "Windows Media Video 7", kS2, kVideoBitRates, 2, 31, kVideoFrameRates},                   // V35
    {"wmv2", nullptr, "Windows Media Video 8", kS2, kVideoBitRates, 2, 31, kVideoFrameRates},                   // V36
    {"zlib", nullptr, "ZLIB", kS2, nullptr, -1, -1, kVideoFrameRates},                                          // V37
    {"libvpx", nullptr, "VP8", kS2, kVideoBitRates, 0, 63, kVideoFrameRates},                                   // V38
    {"libvpx-vp9", nullptr, "VP9", kS2, kVideoBitRates, 0, 63, kVideoFrameRates},                               // V39
    {"png", nullptr, QT_TRANSLATE_NOOP("CodecTables", "PNG Image"), kS2, nullptr, -1, -1, kPictureFrameRates},                                    // V40
    {"tiff", nullptr, QT_TRANSLATE_NOOP("CodecTables", "TIFF Image"), kS2, nullptr, -1, -1, kPictureFrameRates},                                  // V41
    {"bmp", nullptr, QT_TRANSLATE_NOOP("CodecTables", "BMP Image"), kS2, nullptr, -1, -1, kPictureFrameRates},                                    // V42
    {"mjpeg", "picture", QT_TRANSLATE_NOOP("CodecTables", "JPEG Image"), kS2, nullptr, 2, 31, kPictureFrameRates},                                // V43
    {"pcx", nullptr, QT_TRANSLATE_NOOP("CodecTables", "PCX Image"), kS2, nullptr, -1, -1, kPictureFrameRates},                                    // V44
    {"pgm", nullptr, QT_TRANSLATE_NOOP("CodecTables", "PGM Image"), kS2, nullptr, -1, -1, kPictureFrameRates},                                    // V45
    {"ppm", nullptr, QT_TRANSLATE_NOOP("CodecTables", "PPM Image"), kS2, nullptr, -1, -1, kPictureFrameRates},                                    // V46
    {"sgi", nullptr, QT_TRANSLATE_NOOP("CodecTables", "SGI Image"), kS2, nullptr, -1, -1, kPictureFrameRates},                                    // V47
    {"targa", nullptr, QT_TRANSLATE_NOOP("CodecTables", "Targa Image"), kS2, nullptr, -1, -1, kPictureFrameRates},                                // V48
    {"xbm", nullptr, QT_TRANSLATE_NOOP("CodecTables", "XBM (X BitMap) Image"), kS2, nullptr, -1, -1, kPictureFrameRates},                         // V49
    {"sunrast", nullptr, QT_TRANSLATE_NOOP("CodecTables", "Sun Rasterfile Image"), kS2, nullptr, -1, -1, kPictureFrameRates},                     // V50
    {"alias_pix", nullptr, QT_TRANSLATE_NOOP("CodecTables", "Alias/Wavefront PIX Image"), kS2, nullptr, -1, -1, kPictureFrameRates},              // V51
    {"libwebp", nullptr, QT_TRANSLATE_NOOP("CodecTables", "WebP Image"), kS2, nullptr, 100, 2, kPictureFrameRates},                               // V52
    {"gif", nullptr, "GIF (Graphics Interchange Format)", kS2, nullptr, -1, -1, kPictureFrameRates},            // V53
    {"apng", nullptr, "APNG (Animated Portable Network Graphics)", kS2, nullptr, -1, -1, kPictureFrameRates},   // V54
};
// clang-format on

namespace {

// Looks a key up in one table. The part before the first slash must equal the entry's name, and
// the rest must equal its variant. A key without a slash only matches an entry with no variant,
// and a key with a slash only matches one with a variant. So "aac" finds A7, "aac/stereo" finds
// A8, and "aac/" finds nothing. The first match in table order wins, and the result is null when
// nothing matches.
template <typename Codec, int Count>
const Codec* FindEntry(const Codec (&table)[Count], std::string_view key) {
    // Only the first slash splits the key: for "a/b/c" the name is "a" and the variant is "b/c".
    const size_t slash = key.find('/');
    const std::string_view name = key.substr(0, slash);
    // The npos test is needed because npos + 1 wraps to 0, which would make the variant the whole
    // key.
    const std::string_view variant =
        slash == std::string_view::npos ? std::string_view() : key.substr(slash + 1);
    // A linear scan in which table order decides between entries sharing a name, which is why
    // "mjpeg" finds V17 and "mjpeg/picture" finds V43.
    for (const Codec& codec : table) {
        // A null variant compares as an empty string. The third test keeps a key with a trailing
        // slash, such as "aac/", from matching the plain entry A7.
        if (codec.name == name && (codec.variant ? codec.variant : "") == variant &&
            (slash == std::string_view::npos) == (codec.variant == nullptr))
            return &codec;
    }
    return nullptr;
}

// An entry gives no quality range when either end is -1. The ends are not ordered, so ranges that
// run downward count too, such as Theora's 10 to 0 (V7) or WebP's 100 to 2 (V52).
bool HasQualityRange(int best, int worst) {
    return best != -1 && worst != -1;
}

} // namespace

// The key is "name" or "name/variant", as FindEntry splits it; for example, "mpeg4/ipod" gives
// V27.
const VideoCodecInfo* FindVideoCodecEntry(std::string_view key) {
    return FindEntry(kVideoCodecs, key);
}

// For example, "pcm_alaw/telephone" gives A24 and "pcm_alaw" gives A23.
const AudioCodecInfo* FindAudioCodecEntry(std::string_view key) {
    return FindEntry(kAudioCodecs, key);
}

// Video entries never offer a compression level. The bit-rate mode follows from a list being
// present, and the quality mode from both ends being set. For example, mjpeg (V17) has a null list
// and a range of 2 to 31, so it offers quality only; dvvideo (V1) offers neither.
RateModes OfferedRateModes(const VideoCodecInfo& codec) {
    return {codec.bitRates != nullptr, HasQualityRange(codec.bestQuality, codec.worstQuality),
            false};
}

// Audio entries also need their capability bits. A list offers nothing unless kAudioCapBitRates or
// kAudioCapCompressionLevels is set, and a quality range needs kAudioCapQuality.
RateModes OfferedRateModes(const AudioCodecInfo& codec) {
    // Both the bit-rate mode and the compression-level mode need this same field to be non-null.
    const bool list = codec.bitRates != nullptr;
    return {list && (codec.capabilities & kAudioCapBitRates),
            (codec.capabilities & kAudioCapQuality) &&
                HasQualityRange(codec.bestQuality, codec.worstQuality),
            list && (codec.capabilities & kAudioCapCompressionLevels)};
}

// Picks one mode from those offered: a compression level whenever one is offered, then quality,
// then bit rate, and None when nothing is offered.
RateMode UsedRateMode(const RateModes& offered, bool qualityChosen) {
    // qualityChosen is ignored here, so a codec offering compression levels always uses them.
    if (offered.compressionLevel)
        return RateMode::CompressionLevel;
    // With {bit rate, quality} offered, qualityChosen false gives BitRate and true gives Quality.
    // With quality alone offered, the result is Quality either way.
    if (offered.quality && (qualityChosen || !offered.bitRate))
        return RateMode::Quality;
    // Reached when quality is not offered, or when it is offered but not chosen while a bit rate
    // is.
    return offered.bitRate ? RateMode::BitRate : RateMode::None;
}
