#pragma once

#include "app/output_format.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QString>
#include <algorithm>
#include <vector>

class QCheckBox;
class QGridLayout;
class QLabel;
class QRadioButton;
class QWidget;

// A codec's rates as its rate list offers them.
struct RateScale {
    int worstQuality;
    int bestQuality;
    const int* bitRates; // -1 ends them
    bool qualitySteps;   // the usual steps of the two common quality scales get marks
    QString (*bitRateText)(int rate);
};

// The head the video and audio halves of the page share: the enable box, the
// codec list, the two rate modes and the rate list, in columns 0 and 1 of rows
// 0 to 3 of the half's grid.
class CodecRows {
    Q_DECLARE_TR_FUNCTIONS(CodecRows)

public:
    struct Ids {
        int enable, codec, bitRateMode, qualityMode, rateLabel, rate;
    };
    struct Texts {
        QString enable, codec, rate;
    };
    // Where the half's settings stand in a format's record.
    struct Fields {
        bool OutputFormat::*enabled;
        QString OutputFormat::*codec;
        bool OutputFormat::*qualityChosen;
        int OutputFormat::*quality;
        int OutputFormat::*bitRate;
    };

    // An editable rate list shows a stored rate it does not list.
    CodecRows(const Ids& ids, const Texts& texts, const Fields& fields, bool editableRate,
              QWidget* parent);

    // The half's grid, for the controls beside the head.
    QGridLayout* Grid() const { return grid_; }

    // Fills the codec list with the format's codecs and selects the stored one.
    template <typename Codec>
    void ShowCodecs(const std::vector<const Codec*>& codecs, const OutputFormat& format) {
        const QString& stored = format.*fields_.codec;
        codec->clear();
        for (const Codec* entry : codecs)
            codec->addItem(QCoreApplication::translate("CodecTables", entry->description));
        const auto chosen = std::find_if(codecs.begin(), codecs.end(), [&](const Codec* entry) {
            return stored == QLatin1String(entry->name);
        });
        codec->setCurrentIndex(chosen == codecs.end() ? 0 : int(chosen - codecs.begin()));
    }
    template <typename Codec> const Codec* Chosen(const std::vector<const Codec*>& codecs) const {
        return codecs.empty() ? nullptr : codecs[std::max(codec->currentIndex(), 0)];
    }

    // Ticks the enable box as the format stores it, or for good where the
    // format cannot be without this half; whether it is ticked.
    bool ShowEnabled(const OutputFormat& format, bool always);
    // A format without codecs of this half.
    void ShowNoCodecs();
    // Offers the codec's rate modes; the mode the format's record works in.
    RateMode OfferModes(const RateModes& offered, const OutputFormat& format);
    // The rate list of the mode with the format's stored value chosen.
    void ShowRates(bool quality, const RateScale& scale, const OutputFormat& format);
    // Writes whether the half is on into the format's record; whether it is.
    bool KeepEnabled(OutputFormat& format) const;
    // Writes the codec's name into the format's record.
    void KeepCodec(const char* name, OutputFormat& format) const;
    // Writes the rate list's value as the format's bit rate or quality, as the
    // mode says; nothing for the other modes.
    void KeepRate(RateMode mode, int value, OutputFormat& format) const;
    // A codec without a rate setting.
    void ShowNoRates();
    bool QualityShown() const { return qualityShown_; }
    // The head's controls as the half's enable box says.
    void Enable(bool on);

    QCheckBox* const enable;
    QComboBox* const codec;
    QRadioButton* const bitRateMode;
    QRadioButton* const qualityMode;
    QComboBox* const rate;
    QLabel* const rateLabel;

private:
    Fields fields_;
    QGridLayout* grid_;
    bool qualityShown_ = false;
};
