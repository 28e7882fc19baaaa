#pragma once

#include "ui/options/codec_rows.h"

#include <QWidget>

class CStepSpin;
class QComboBox;
struct AudioCodecInfo;
struct OutputFormat;

// The audio half of the Video and Audio page: the shown format's audio codec,
// rate, sample rate, channels and volume.
class AudioParametersPanel : public QWidget {
    Q_OBJECT

public:
    explicit AudioParametersPanel(QWidget* parent);

    // Shows the format's audio parameters; the format stays until the next one.
    void Show(OutputFormat& format);
    // A number field the user emptied, which cannot be read; nullptr when none.
    CStepSpin* EmptyNumber() const;
    // Writes the audio parameters into the shown format's record.
    void KeepFormat();

private:
    void Connect();
    const AudioCodecInfo* ChosenCodec() const;
    void ApplyCodec();
    void ShowRates(bool quality);
    void ShowCompressionLevels(const AudioCodecInfo& codec);
    void FillSampleRatesAndChannels(const AudioCodecInfo& codec);
    void AudioRule(bool on);
    void SaveAudio();

    OutputFormat* format_ = nullptr;
    // False for the formats of the Theora tool, which has no such option.
    bool volumeAllowed_ = true;

    CodecRows head_;
    QComboBox* sampleRate_ = nullptr;
    QComboBox* channels_ = nullptr;
    CStepSpin* volume_ = nullptr;
};
