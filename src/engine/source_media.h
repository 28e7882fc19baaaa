#pragma once

#include "engine/capture_tags.h"

#include <QString>
#include <QStringList>
#include <vector>

// How a source reaches the engine.
enum SourceKind : int {
    KindFile = 0,       // read by the engine
    KindDvdTitle = 1,   // joined into a temporary VOB first
    KindCdAudio = 2,    // a ".cda" track, staged as WAV
    KindAiff = 3,       // DWVW AIFF-C, staged as WAV
    KindVoiceFile = 4,  // "_VOC_File" voice recording, staged as WAV
    KindJoinedList = 5, // the concat list of a Convert to One run
};

// What a command line needs to know of one source: its paths and its probed
// properties. The source list's items extend it.
struct SourceMedia {
    int kind = KindFile;
    QString path;
    QString extension; // lower case, without the dot; "" when the name has none

    QString videoStream; // identifier of the first video stream, such as "0:0"
    // The picture as it is seen: the engine turns each frame upright by the
    // stream's display rotation before anything else, so width, height and the
    // display aspect are those of the upright picture.
    int width = 0; // even; 0 when unknown
    int height = 0;
    int rotation = 0;            // clockwise degrees the engine turns frames: 0, 90, 180 or 270
    double frameRate = -1.0;     // the average rate; not above 0 when unknown
    double realFrameRate = -1.0; // the rate that times every frame; not above 0 when unknown
    // The average rate as the container states it: frameRateNumerator frames
    // every frameRateDenominator seconds (24000/1001), exact where frameRate is
    // rounded to the hundredth. Both 0 when unknown or the frames come at uneven
    // times.
    int frameRateNumerator = 0;
    int frameRateDenominator = 0;
    double displayAspect = -1.0; // not above 0 when unknown
    int videoBitRate = 0;        // kb/s
    // The video is a still attached to sound (an album's cover), not a picture
    // that lasts as long as the file.
    bool coverPicture = false;
    // The file holds another video stream besides this one (attached pictures
    // aside): the engine, left to choose, would take the one with the most
    // pixels.
    bool otherVideoStreams = false;
    qint64 frameCount = 0; // the video frames the container states; 0 when unknown
    // Frames read from a container that states no count came at uneven times
    // (frameRate is then their average).
    bool unevenFrameTimes = false;
    // Seconds from the file's start to the video's first frame; 0 when unknown.
    double videoStartDelay = 0.0;
    // How long the video's frames last from its first, as the container states
    // it: shorter than the file where the sound goes on; 0 when unknown.
    double videoSeconds = 0.0;
    // The mean distance between the video's keyframes in seconds, as the
    // container's index tells; 0 when unknown.
    double keyframeSeconds = 0.0;
    // An H.264 video whose later keyframes are no IDR frames (an open GOP):
    // the engine's decoder, asked for keyframes alone, loses some of them and
    // gives the others in reverse order.
    bool openGop = false;
    // The recording's clock jumps (captures joined end to end): the engine closes
    // the gaps as it reads, so durationMilliseconds and videoSeconds are the
    // length without them, measured from the frames, and a time within the
    // recording is no time a seek in the file can find.
    bool clockJumps = false;
    // The container's clock may jump (MPEG-TS, MPEG-PS): the engine starts the
    // clock of a run that reads it from the start at the first frame of the
    // streams the run keeps, where a player counts from the file's start.
    bool clockStartsWithKeptStreams = false;
    // The decoder that keeps the video's transparency where the engine's own
    // drops it ("libvpx-vp9" for VP9 with alpha); "" when the video has none or
    // the engine's own decoder keeps it.
    QString alphaDecoder;
    // The colour tags as the engine names them ("bt709"; "bt2020", "smpte2084");
    // empty when the source has none.
    QString colorMatrix;
    QString colorPrimaries;
    QString colorTransfer;
    // When, where and with what the source was recorded, as its tags say.
    CaptureTags captureTags;

    int chosenAudioStream = 0;  // index into the audio arrays
    QStringList audioStreamIds; // empty for the sources staged by the built-in readers
    std::vector<unsigned> audioChannels;
    std::vector<unsigned> audioSampleRates; // its length is the number of audio streams
    std::vector<unsigned> audioBitRates;    // kb/s
    unsigned duration = 0;                  // whole seconds; 0 when unknown
    qint64 durationMilliseconds = 0;        // to the hundredth the engine reports; 0 when unknown

    bool needsStaging = false;
    bool staged = false;
    QString stagedFile;

    // Inputs the engine makes itself, read after the file: lavfi graphs that give
    // a part of a join the track its file lacks (silence, a black picture), each
    // as long as the file. Their streams are named after the file's ("1:0").
    QStringList madeUpInputs;

    int AudioStreamCount() const { return static_cast<int>(audioSampleRates.size()); }
    // A picture of known size that lasts as long as the file: not a cover.
    bool HasMovingPicture() const { return width > 0 && height > 0 && !coverPicture; }
    // The stated rate is known and is the one frameRate rounds: a rate set
    // without it (a made-up picture's) leaves it behind.
    bool ExactFrameRateKnown() const;
    // Frames come at uneven times: the average rate is not the rate that times
    // every frame. Forcing either rate on them drops some frames and repeats others.
    bool VariableFrameRate() const;
    // The video begins a frame's time or more after the file's start, a time a
    // constant-rate run fills with copies of the first frame.
    bool LateVideoStart() const;
    // Brightness is coded for a high dynamic range (PQ or HLG): shown as it is,
    // the picture looks pale.
    bool HighDynamicRange() const;
    // The pictures a run at chosenRate frames per second makes of the whole
    // source (0 or less: at its own rate, every frame once). Exact (*exact set
    // when given) from the frames the container states; otherwise the frames
    // that fit its duration, and one more may start just before the end. 0 when
    // neither is known.
    qint64 PictureCount(double chosenRate, bool* exact = nullptr) const {
        return FramesIn(0, LengthMilliseconds(), chosenRate, exact);
    }
    // The same for lengthMs of the source from startMs: exact only where that is
    // the whole source at its own rate.
    qint64 FramesIn(qint64 startMs, qint64 lengthMs, double chosenRate,
                    bool* exact = nullptr) const;
    // Seconds by which the clock of a run that reads the video alone from the
    // start lags the player's (see clockStartsWithKeptStreams).
    double VideoAloneClockLag() const { return clockStartsWithKeptStreams ? videoStartDelay : 0.0; }
    // Where the video's last frame ends, from the file's start: its start's
    // delay and its frames' length where the container states them, else the
    // file's length.
    qint64 PictureEndMilliseconds() const;
    // Exact where the engine told it, else whole seconds; 0 when unknown.
    qint64 LengthMilliseconds() const {
        return durationMilliseconds > 0 ? durationMilliseconds : qint64(duration) * 1000;
    }
    // What the engine reads: the staged file once staging is complete, else the path.
    QString InputPath() const {
        return needsStaging && staged && !stagedFile.isEmpty() ? stagedFile : path;
    }

    bool operator==(const SourceMedia&) const = default;
};

// The raw input format the engine must be told for a source extension ("-f" and
// its value, possibly with sample options); empty when the engine can tell itself.
QString ForcedInputFormat(const QString& extension);

// Picture sizes as the encoders want them: an odd number raised to the next even
// one. The largest odd int has no even number above it and stays as it is.
int RaiseToEven(int value);
