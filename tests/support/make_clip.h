#pragma once

#include <QString>
#include <QStringList>

// Makes a media fixture with the engine itself: runs the engine link of the
// program folder with engineArgs (inputs and output options) and dir/name as the
// output. False, with the engine's complaint in *error, when no file came out.
bool MakeClip(const QString& dir, const QString& name, const QStringList& engineArgs,
              QString* error);

// The engine link of the program folder the tests run from.
QString TestEnginePath();

// Engine arguments (inputs and output options) of the fixtures whose frame
// timing, turn or colour tags are the point.

// The input of a video whose frames all differ clearly from their neighbours:
// the engine's test picture, each frame in another hue. Endless unless seconds
// is above 0.
QStringList DistinctFrames(const QString& size, int rate, int seconds = 0);

// 2 s at 30 frames per second, then 2 s at 15: 90 frames, no constant rate.
QStringList VariableRateVideo(const QString& size = QStringLiteral("160x120"));
// 30 frames a second for 5 s, then 10 a second for 5 s: a screen recording that
// slows down once the screen settles.
QStringList SlowingVideo();
// 30 frames a second for 15 s, then 5 a second for 5 s: a recording whose
// screen settles near its end.
QStringList IdleAtTheEndVideo();
// 40 frames, 25 per second but with a gap of 1.2 s after the 10th and one of
// 0.8 s after the 30th.
QStringList VideoWithGaps(const QString& size = QStringLiteral("160x120"));
// 4 s at 25 frames per second (100 frames), a keyframe each second.
QStringList KeyframeEachSecond();
// The same in VP9 (for WebM), whose decoder decodes every frame even when
// asked for keyframes alone.
QStringList Vp9KeyframeEachSecond();
// H.264 at 25 frames per second (10 s: 250 frames), each frame unlike its
// neighbours (DistinctFrames), with B-frames: a keyframe every 2 s and nowhere
// else.
QStringList KeyframeEveryTwoSeconds(int seconds = 10);
// The same with an open GOP: the keyframes after the first are I-frames whose
// neighbours refer across them, no IDR frames.
QStringList OpenGopEveryTwoSeconds();
// A second each of red, blue and green at 25 frames per second: cuts at 1 s and 2 s.
QStringList ThreeScenes();
// Sound from the start, then from delaySeconds on 2 s of video at 25 frames per
// second (50 frames).
QStringList LateVideo(int delaySeconds);
// One second of a 10-bit HEVC picture that is pure red as it is meant to be
// seen, coded in BT.2020 with the transfer given ("smpte2084" for PQ,
// "arib-std-b67" for HLG) and tagged so.
QStringList HighDynamicRangeRed(const QString& transfer);

// Makes dir/name, a stream copy of the video file input whose picture the
// engine turns clockwise (90, 180 or 270 degrees) to show it upright.
bool MakeTurnedCopy(const QString& dir, const QString& name, const QString& input, int clockwise,
                    QString* error);

// 6 s of a silent picture at 160x120 and 25 frames a second, its index first
// as in a file meant to play while it downloads: its MakeCutCopy is a partial
// download whose header promises all 6 s.
QStringList SilentSixSecondsIndexFirst();
// Writes the first third of the file input to output, as a partial download
// leaves it. False when either cannot be opened.
bool MakeCutCopy(const QString& input, const QString& output);
