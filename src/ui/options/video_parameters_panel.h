#pragma once

#include "ui/options/codec_rows.h"

#include <QWidget>

class CStepSpin;
class QCheckBox;
class QComboBox;
struct ConvertSettings;
struct OutputFormat;
struct VideoCodecInfo;

// The video half of the Video and Audio page: the shown format's video codec,
// rate, frame rate, size and aspect, and the conversion-wide picture settings
// (deinterlacing, crop, rotation) that go with them.
class VideoParametersPanel : public QWidget {
    Q_OBJECT

public:
    VideoParametersPanel(ConvertSettings& settings, QWidget* parent);

    // Fills the picture settings from the settings.
    void Open();
    // Shows the format's video parameters; the format stays until the next one.
    void Show(OutputFormat& format);
    // A number field the user emptied, which cannot be read; nullptr when none.
    CStepSpin* EmptyNumber() const;
    // Writes the picture settings into the settings.
    void KeepSettings();
    // Writes the video parameters into the shown format's record, and with
    // them the rotation into the settings.
    void KeepFormat();
    // False, after saying why, when the kept size or crop cannot be used.
    bool CheckKept();

private:
    void Connect();
    const VideoCodecInfo* ChosenCodec() const;
    void ApplyCodec();
    void ShowRates(bool quality);
    void ApplySizes(const VideoCodecInfo& codec);
    void DisableSizes();
    void VideoRule(bool on);
    void SizeRule();
    void CropRule(bool on);
    void OnSameAs(QCheckBox* same, CStepSpin* from, CStepSpin* to);
    void SaveVideo();

    ConvertSettings& settings_;
    OutputFormat* format_ = nullptr;

    // False for the formats of the Theora tool, which has no such options.
    bool paddingAllowed_ = true;
    bool paddingAllowedByFormat_ = true;
    bool rotateAllowed_ = true;

    CodecRows head_;
    QComboBox* frameRate_ = nullptr;
    QComboBox* size_ = nullptr;
    QComboBox* aspect_ = nullptr;
    CStepSpin* width_ = nullptr;
    CStepSpin* height_ = nullptr;
    QCheckBox* keepAspect_ = nullptr;
    QCheckBox* padding_ = nullptr;
    QCheckBox* deinterlace_ = nullptr;
    QCheckBox* crop_ = nullptr;
    CStepSpin* cropLeft_ = nullptr;
    CStepSpin* cropRight_ = nullptr;
    CStepSpin* cropTop_ = nullptr;
    CStepSpin* cropBottom_ = nullptr;
    QCheckBox* sameAsLeft_ = nullptr;
    QCheckBox* sameAsTop_ = nullptr;
    QComboBox* rotateFlip_ = nullptr;
};
