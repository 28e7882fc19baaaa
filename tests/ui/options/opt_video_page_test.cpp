// The Video and Audio page as a person uses it: real widgets over the real
// catalogue and codec tables.
#include "app/convert_settings.h"
#include "app/format_catalog.h"
#include "app/settings_store.h"
#include "dialog_helpers.h"
#include "media/add_source_file.h"
#include "media/in_process_probe.h"
#include "media/source_list_model.h"
#include "platform/shell.h"
#include "support/make_clip.h"
#include "support/qstring_printer.h"
#include "ui/controls/color_combo.h"
#include "ui/controls/ok_cancel_buttons.h"
#include "ui/controls/preview_strip.h"
#include "ui/options/opt_sheet.h"
#include "ui/options/opt_video_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

class NoShell : public platform::Shell {
public:
    // Does nothing with the path and returns false for any path. Each sheet here gets one as its
    // shell.
    bool Open(const QString&) override { return false; }
};

// Returns the text of every entry in list order, used to compare whole lists or their heads.
QStringList Entries(const QComboBox* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

class VideoPageTest : public ::testing::Test {
public:
    void SetUp() override {
        // Clears the settings scope so that values written by earlier tests are not read back
        // here.
        QSettings(QStringLiteral("Quillmore 3"), QStringLiteral("Quillmore")).clear();
    }

    // The sheet open on the Video and Audio page, showing the format.
    std::unique_ptr<COptSheet> OpenOn(int formatId) {
        // The selected format decides what the page shows on opening, so it is set before the
        // sheet is built. Each call builds a new sheet and points page_ at its video page, so At
        // and ChooseEntry act on the latest sheet. page_ is only valid while the returned sheet
        // lives.
        settings_.SelectedFormat = formatId;
        auto sheet = std::make_unique<COptSheet>(settings_, catalog_, store_, shell_, sources_);
        sheet->SetActivePage(COptSheet::VideoAudioPage);
        sheet->show();
        page_ = sheet->Page(COptSheet::VideoAudioPage);
        return sheet;
    }
    // Returns the catalogue's own format, so edits made before OpenOn are what the page reads. The
    // id must be in the catalogue, since the lookup result is dereferenced.
    OutputFormat& Format(int id) { return *catalog_.FindById(id); }
    template <typename T = QWidget> T* At(int id) const { return Control<T>(page_, id); }
    // Same as the sheet tests' helper: finds the format by id, then emits activated by hand
    // because setCurrentIndex does not emit it.
    void ChooseFormat(int id) {
        auto* formats = At<CColorCombo>(COptVideoPage::IDC_FORMAT);
        for (int i = 0; i < formats->count(); ++i) {
            if (formats->Format(i)->id == id) {
                formats->setCurrentIndex(i);
                emit formats->activated(i);
            }
        }
    }
    // Selects by exact text and emits activated as a user's choice would. A missing text fails
    // through ASSERT_GE, which returns only from this helper; the calling test goes on.
    void ChooseEntry(int listId, const QString& text) {
        auto* list = At<QComboBox>(listId);
        const int index = list->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

    ConvertSettings settings_;
    FormatCatalog catalog_;
    SettingsStore store_;
    NoShell shell_;
    // The picture sources handed to the sheet. They start empty, which gives the "Add videos"
    // tally; one test points them at a list of probed clips.
    PictureSources sources_;
    QWidget* page_ = nullptr;
};

TEST_F(VideoPageTest, EachKindOfFormatOffersItsOwnControls) {
    // For each format, the table gives whether the video and audio boxes are ticked and enabled,
    // and whether volume, padding and rotate/flip can be used.
    const struct {
        int id;
        bool videoTicked, videoBox, audioTicked, audioBox, volume, padding, rotate;
    } cases[] = {
        {135, true, true, true, true, false, false, false}, // the Theora tool's formats
        {145, true, true, true, true, false, false, false},
        {155, true, true, true, true, false, false, false},
        {40, true, true, true, true, true, true, true},
        {1160, false, false, true, false, true, false, false}, // audio: ticked, fixed
        {710, true, false, false, false, false, true, true},   // pictures: ticked, fixed
    };
    for (const auto& c : cases) {
        // Every case gets the same 640x480 size, so only the kind of format differs between rows.
        Format(c.id).VideoWidth = 640;
        Format(c.id).VideoHeight = 480;
        // sheet is scoped to the loop body, so each case's sheet is destroyed before the next one
        // opens.
        const auto sheet = OpenOn(c.id);
        EXPECT_EQ(At<QCheckBox>(COptVideoPage::IDC_ENABLE_VIDEO)->isChecked(), c.videoTicked)
            << c.id;
        EXPECT_EQ(At<QCheckBox>(COptVideoPage::IDC_ENABLE_VIDEO)->isEnabled(), c.videoBox) << c.id;
        EXPECT_EQ(At<QCheckBox>(COptVideoPage::IDC_ENABLE_AUDIO)->isChecked(), c.audioTicked)
            << c.id;
        EXPECT_EQ(At<QCheckBox>(COptVideoPage::IDC_ENABLE_AUDIO)->isEnabled(), c.audioBox) << c.id;
        EXPECT_EQ(At(COptVideoPage::IDC_VOLUME)->isEnabled(), c.volume) << c.id;
        EXPECT_EQ(At(COptVideoPage::IDC_PADDING)->isEnabled(), c.padding) << c.id;
        EXPECT_EQ(At(COptVideoPage::IDC_ROTATE_FLIP)->isEnabled(), c.rotate) << c.id;
    }

    // From a format without video to one with it: its codec list is usable again.
    const auto sheet = OpenOn(1160);
    // Format 1160 opens with no usable video codec list. Choosing format 40 must enable both codec
    // lists again and select its video codec by name.
    EXPECT_FALSE(At(COptVideoPage::IDC_VIDEO_CODEC)->isEnabled());
    ChooseFormat(40);
    EXPECT_TRUE(At(COptVideoPage::IDC_VIDEO_CODEC)->isEnabled());
    EXPECT_TRUE(At(COptVideoPage::IDC_AUDIO_CODEC)->isEnabled());
    EXPECT_EQ(At<QComboBox>(COptVideoPage::IDC_VIDEO_CODEC)->currentText(),
              "MPEG-4 Microsoft Variant Version 2");
}

TEST_F(VideoPageTest, TheFormatListIsColouredByCategory) {
    const auto sheet = OpenOn(710);
    auto* formats = At<CColorCombo>(COptVideoPage::IDC_FORMAT);
    // There is one entry per catalogue format, so none is hidden or repeated.
    ASSERT_EQ(formats->count(), catalog_.size());
    EXPECT_EQ(formats->currentText(), " JPG (image sequence) (*.jpg)");
    // Pairs of format id and the text colour expected for its category. Every entry keeps a white
    // background.
    const std::pair<int, QColor> colours[] = {{10, QColor(0, 0, 0)},
                                              {516, QColor(0, 0, 170)},
                                              {700, QColor(0, 102, 0)},
                                              {1300, QColor(0, 102, 0)},
                                              {1010, QColor(153, 0, 0)}};
    for (const auto& [id, colour] : colours) {
        // Entries are found by id, because the list order is not assumed.
        for (int i = 0; i < formats->count(); ++i) {
            if (formats->Format(i)->id == id) {
                EXPECT_EQ(formats->TextColor(i), colour) << id;
                EXPECT_EQ(formats->BackgroundColor(i), QColor(Qt::white)) << id;
            }
        }
    }
}

TEST_F(VideoPageTest, SizeListsFollowTheCodecAndTheStoredSize) {
    const struct {
        int id;
        int width, height;
        QStringList firstEntries; // the list's head, or all of a fixed list
        QString selected;
        bool customFields;
    } cases[] = {
        // Two fixed sizes with the format's own names; an unknown size picks the
        // last.
        {65,
         100,
         100,
         {"720x480    (DVD NTSC)", "720x576    (DVD PAL)"},
         "720x576    (DVD PAL)",
         false},
        {65,
         720,
         480,
         {"720x480    (DVD NTSC)", "720x576    (DVD PAL)"},
         "720x480    (DVD NTSC)",
         false},
        {180,
         0,
         0,
         {"352x240    (VCD NTSC)", "352x288    (VCD PAL)"},
         "352x288    (VCD PAL)",
         false},
        {40,
         0,
         0,
         {"128x96     (SQCIF 4:3)", "176x144    (QCIF 11:9)"},
         "Same as original video",
         false},
        {40, 640, 480, {"128x96     (SQCIF 4:3)"}, "640x480    (VGA 4:3)", false},
        {40, 642, 480, {"128x96     (SQCIF 4:3)"}, "Customize", true},
    };
    for (const auto& c : cases) {
        // Worked cases: 0x0 on format 40 selects "Same as original video", while 0x0 on 180, like
        // 100x100 on 65, matches no fixed size and picks the list's last entry.
        Format(c.id).VideoWidth = c.width;
        Format(c.id).VideoHeight = c.height;
        const auto sheet = OpenOn(c.id);
        const QStringList entries = Entries(At<QComboBox>(COptVideoPage::IDC_SIZE));
        // Format 40 is the only one in the table with an open list, so its head is compared. The
        // other formats' fixed lists are compared in full.
        const bool fixed = c.id != 40;
        if (fixed)
            EXPECT_EQ(entries, c.firstEntries) << c.id;
        else
            EXPECT_EQ(entries.mid(0, c.firstEntries.size()), c.firstEntries) << c.id;
        // Only the open list ends with Customize.
        EXPECT_EQ(entries.endsWith("Customize"), !fixed) << c.id;
        EXPECT_EQ(At<QComboBox>(COptVideoPage::IDC_SIZE)->currentText(), c.selected)
            << c.id << " " << c.width;
        EXPECT_EQ(At(COptVideoPage::IDC_WIDTH)->isEnabled(), c.customFields)
            << c.id << " " << c.width;
        // The width field shows the stored width only when Customize is chosen, and 0 otherwise.
        // For example, 642x480 gives Customize and 642, while 640x480 matches VGA and shows 0.
        EXPECT_EQ(At<QSpinBox>(COptVideoPage::IDC_WIDTH)->value(), c.customFields ? c.width : 0)
            << c.id;
    }

    // "Same as original video" greys the size fields and the aspect box.
    const auto sheet = OpenOn(40);
    ChooseEntry(COptVideoPage::IDC_SIZE, "Same as original video");
    EXPECT_FALSE(At(COptVideoPage::IDC_WIDTH)->isEnabled());
    EXPECT_FALSE(At(COptVideoPage::IDC_KEEP_ASPECT)->isEnabled());
    ChooseEntry(COptVideoPage::IDC_SIZE, "Customize");
    EXPECT_TRUE(At(COptVideoPage::IDC_HEIGHT)->isEnabled());
    EXPECT_TRUE(At(COptVideoPage::IDC_KEEP_ASPECT)->isEnabled());
    EXPECT_TRUE(At(COptVideoPage::IDC_PADDING)->isEnabled());
}

TEST_F(VideoPageTest, QualityListsRunFromWorstToBestWithTheirMarks) {
    Format(50).VideoVBREnabled = true;
    Format(50).VideoVBRQuality = 40; // held in the range: 31
    auto sheet = OpenOn(50);         // MPEG-4, worst 31, best 2
    auto* rate = At<QComboBox>(COptVideoPage::IDC_VIDEO_RATE);
    EXPECT_EQ(At<QLabel>(COptVideoPage::IDC_VIDEO_RATE_LABEL)->text(), "&Quality:");
    EXPECT_TRUE(At<QRadioButton>(COptVideoPage::IDC_VIDEO_QUALITY_MODE)->isChecked());
    QStringList entries = Entries(rate);
    // MPEG-4's scale runs from 31 down to 2, which makes 31 − 2 + 1 = 30 entries, worst first.
    // Index i holds 31 − i, so entries[21] is 10, entries[26] is 5 and entries[27] is 4.
    ASSERT_EQ(entries.size(), 30);
    EXPECT_EQ(entries.front(), "31 (low quality, small size)");
    EXPECT_EQ(entries.back(), "2 (high quality, big size)");
    EXPECT_EQ(entries[21], "10 (medium quality)");
    EXPECT_EQ(entries[26], "5 (good quality)");
    EXPECT_EQ(entries[27], "4");
    // The stored 40 is held to 31, which is the first entry.
    EXPECT_EQ(rate->currentIndex(), 0);

    Format(80).VideoVBREnabled = true;
    Format(80).VideoVBRQuality = 22;
    Format(80).VideoBitRate = 2500000;
    sheet = OpenOn(80); // H.264, worst 51, best 0
    rate = At<QComboBox>(COptVideoPage::IDC_VIDEO_RATE);
    entries = Entries(rate);
    // The scale 0..51 gives 52 entries, and index 51 − q holds quality q. For example, entries[29]
    // is 22.
    ASSERT_EQ(entries.size(), 52);
    EXPECT_EQ(entries.front(), "51 (low quality, small size)");
    EXPECT_EQ(entries[51 - 26], "26 (normal quality)");
    EXPECT_EQ(entries[51 - 24], "24 (good quality)");
    EXPECT_EQ(entries[51 - 22], "22 (very good quality)");
    EXPECT_EQ(entries[51 - 18], "18 (almost lossless)");
    EXPECT_EQ(entries.back(), "0 (high quality, big size)");
    // The stored quality 22 is found and selected.
    EXPECT_EQ(rate->currentText(), "22 (very good quality)");

    // The other mode rebuilds the list from the format's stored bit rate.
    At<QRadioButton>(COptVideoPage::IDC_VIDEO_BIT_RATE_MODE)->click();
    // Bit-rate mode relabels the list and puts Auto first.
    EXPECT_EQ(At<QLabel>(COptVideoPage::IDC_VIDEO_RATE_LABEL)->text(), "&Bit Rate:");
    entries = Entries(rate);
    EXPECT_EQ(entries.front(), "Auto");
    EXPECT_EQ(entries[1], "96 kbps (low quality, small size)");
    EXPECT_EQ(entries.back(), "20000 kbps (high quality, big size)");
    // The stored 2500000 bits per second shows as 2500 kbps, divided by 1000.
    EXPECT_EQ(rate->currentText(), "2500 kbps");
}

TEST_F(VideoPageTest, AudioListsNameRatesAsPeopleSayThem) {
    // Each case sets a codec on a format and gives the rate label and one entry that the rate list
    // must contain.
    const struct {
        int id;
        const char* codec;
        const char* label;
        const char* entry;
    } cases[] = {
        {1010, "aac", "&Bit Rate:", "64 kbps"},
        {1200, "g723_1", "&Bit Rate:", "6.30 kbps"},
        {1200, "g726", "&Bit Rate:", "4 bit"},
        {1060, "libopencore_amrnb", "&Bit Rate:", "4.75 kbps (low quality, small size)"},
        {1090, "flac", "Co&mpression:", "0 (fast encoding, big size)"},
    };
    for (const auto& c : cases) {
        // The codec is set by name before the sheet opens, so the page builds the rate list for
        // that codec.
        Format(c.id).AudioCodec = c.codec;
        const auto sheet = OpenOn(c.id);
        EXPECT_EQ(At<QLabel>(COptVideoPage::IDC_AUDIO_RATE_LABEL)->text(), c.label) << c.codec;
        EXPECT_TRUE(Entries(At<QComboBox>(COptVideoPage::IDC_AUDIO_RATE)).contains(c.entry))
            << c.codec;
    }

    OutputFormat& vorbis = Format(1160);
    vorbis.AudioSampleRate = 44100;
    vorbis.AudioChannels = 2;
    vorbis.AudioVBREnabled = true;
    // The bit rate is taken from the codec's own table, so bit-rate mode below has an entry whose
    // data matches it.
    vorbis.AudioBitRate = vorbis.audioCodecs.front()->bitRates[2];
    const auto sheet = OpenOn(1160);
    EXPECT_EQ(At<QComboBox>(COptVideoPage::IDC_SAMPLE_RATE)->currentText(), "44100 Hz");
    // value(1) gives an empty string if the list has fewer than two entries, and the check then
    // fails.
    EXPECT_EQ(Entries(At<QComboBox>(COptVideoPage::IDC_SAMPLE_RATE)).value(1),
              "8000 Hz (low quality)");
    EXPECT_EQ(Entries(At<QComboBox>(COptVideoPage::IDC_CHANNELS)),
              (QStringList{"Auto", "Mono", "Stereo"}));
    EXPECT_EQ(At<QComboBox>(COptVideoPage::IDC_CHANNELS)->currentText(), "Stereo");

    // The other mode rebuilds the list from the format's stored bit rate, which
    // a list without an edit field can only show as its entry.
    auto* rate = At<QComboBox>(COptVideoPage::IDC_AUDIO_RATE);
    EXPECT_EQ(At<QLabel>(COptVideoPage::IDC_AUDIO_RATE_LABEL)->text(), "&Quality:");
    At<QRadioButton>(COptVideoPage::IDC_AUDIO_BIT_RATE_MODE)->click();
    EXPECT_EQ(At<QLabel>(COptVideoPage::IDC_AUDIO_RATE_LABEL)->text(), "&Bit Rate:");
    EXPECT_EQ(rate->itemText(0), "Auto");
    // In bit-rate mode the selected entry carries the stored rate as its data.
    EXPECT_EQ(rate->currentData().toInt(), vorbis.AudioBitRate);
}

TEST_F(VideoPageTest, LeavingWritesWhatTheControlsHoldIntoTheFormat) {
    // Each case names an edit made through the widgets, and the values that Leave must write into
    // that format.
    const struct {
        const char* what;
        int id;
        std::function<void(VideoPageTest&)> edit;
        std::function<void(const OutputFormat&)> check;
    } cases[] = {
        {"a typed video bit rate", 40,
         [](VideoPageTest& t) {
             t.At<QRadioButton>(COptVideoPage::IDC_VIDEO_BIT_RATE_MODE)->click();
             t.At<QComboBox>(COptVideoPage::IDC_VIDEO_RATE)->setEditText("1500");
         },
         [](const OutputFormat& f) {
             // 1500 typed in kbps is stored as 1500000, and choosing bit-rate mode turns VBR off.
             EXPECT_EQ(f.VideoBitRate, 1500000);
             EXPECT_FALSE(f.VideoVBREnabled);
         }},
        {"an automatic video bit rate", 65,
         [](VideoPageTest& t) { t.ChooseEntry(COptVideoPage::IDC_VIDEO_RATE, "Auto"); },
         [](const OutputFormat& f) { EXPECT_EQ(f.VideoBitRate, 0); }},
        {"an aspect typed with blanks", 40,
         [](VideoPageTest& t) {
             t.At<QComboBox>(COptVideoPage::IDC_ASPECT)->setEditText("  16:9 ");
         },
         [](const OutputFormat& f) { EXPECT_EQ(f.VideoAspect, "16:9"); }},
        {"an automatic aspect in capitals", 40,
         [](VideoPageTest& t) { t.At<QComboBox>(COptVideoPage::IDC_ASPECT)->setEditText("AUTO"); },
         [](const OutputFormat& f) { EXPECT_EQ(f.VideoAspect, ""); }},
        {"a frame rate and a listed size", 40,
         [](VideoPageTest& t) {
             t.ChooseEntry(COptVideoPage::IDC_FRAME_RATE, "25.000 Hz");
             t.ChooseEntry(COptVideoPage::IDC_SIZE, "1280x720   (HD 720p 16:9)");
         },
         [](const OutputFormat& f) {
             EXPECT_DOUBLE_EQ(f.VideoFrameRate, 25.0);
             EXPECT_EQ(f.VideoWidth, 1280);
             EXPECT_EQ(f.VideoHeight, 720);
         }},
        // The store holds a loaded rate to the same range.
        {"a typed frame rate beyond the range", 40,
         [](VideoPageTest& t) {
             t.At<QComboBox>(COptVideoPage::IDC_FRAME_RATE)->setEditText("5000 Hz");
         },
         [](const OutputFormat& f) { EXPECT_DOUBLE_EQ(f.VideoFrameRate, 1000.0); }},
        {"the source's frame rate", 10,
         [](VideoPageTest& t) {
             t.ChooseEntry(COptVideoPage::IDC_FRAME_RATE, "Same as original video");
         },
         [](const OutputFormat& f) { EXPECT_DOUBLE_EQ(f.VideoFrameRate, -1.0); }},
        {"a volume of 0", 1160,
         [](VideoPageTest& t) {
             // The text goes straight into the spin box's line edit, bypassing setValue, so the
             // page reads the typed 0. The format ends up with a volume of 100.
             t.At<QSpinBox>(COptVideoPage::IDC_VOLUME)->findChild<QLineEdit*>()->setText("0");
         },
         [](const OutputFormat& f) { EXPECT_EQ(f.AudioVolume, 100); }},
        {"audio quality mode", 1160,
         [](VideoPageTest& t) {
             t.At<QRadioButton>(COptVideoPage::IDC_AUDIO_QUALITY_MODE)->click();
             t.ChooseEntry(COptVideoPage::IDC_AUDIO_RATE, "2");
             t.ChooseEntry(COptVideoPage::IDC_CHANNELS, "Mono");
             t.At<QSpinBox>(COptVideoPage::IDC_VOLUME)->setValue(150);
         },
         [](const OutputFormat& f) {
             EXPECT_TRUE(f.AudioVBREnabled);
             EXPECT_EQ(f.AudioVBRQuality, 2);
             // Mono stores one channel, and 150 is kept as typed.
             EXPECT_EQ(f.AudioChannels, 1);
             EXPECT_EQ(f.AudioVolume, 150);
         }},
        {"video switched off", 40,
         [](VideoPageTest& t) { t.At<QCheckBox>(COptVideoPage::IDC_ENABLE_VIDEO)->click(); },
         [](const OutputFormat& f) {
             // Turning one half off leaves the other on.
             EXPECT_FALSE(f.VideoEnable);
             EXPECT_TRUE(f.AudioEnable);
         }},
        {"audio switched off", 40,
         [](VideoPageTest& t) { t.At<QCheckBox>(COptVideoPage::IDC_ENABLE_AUDIO)->click(); },
         [](const OutputFormat& f) {
             EXPECT_FALSE(f.AudioEnable);
             EXPECT_TRUE(f.VideoEnable);
         }},
        // Each half writes its own codec's name.
        {"the last codec of each list", 40,
         [](VideoPageTest& t) {
             for (int list : {COptVideoPage::IDC_VIDEO_CODEC, COptVideoPage::IDC_AUDIO_CODEC}) {
                 auto* codecs = t.At<QComboBox>(list);
                 t.ChooseEntry(list, codecs->itemText(codecs->count() - 1));
             }
         },
         [](const OutputFormat& f) {
             // Each half writes the name of the last codec in its own table.
             EXPECT_EQ(f.VideoCodec, QLatin1String(f.videoCodecs.back()->name));
             EXPECT_EQ(f.AudioCodec, QLatin1String(f.audioCodecs.back()->name));
         }},
    };
    for (const auto& c : cases) {
        // Before each case, every format's parameters are copied from a new catalogue, so one
        // case's edits do not carry into the next.
        catalog_.CopyParametersFrom(FormatCatalog());
        const auto sheet = OpenOn(c.id);
        c.edit(*this);
        // Messages raised while leaving are collected, and each case expects none.
        MessageCatcher messages;
        // Leave returns true when the page accepts what its controls hold.
        EXPECT_TRUE(sheet->Page(COptSheet::VideoAudioPage)->Leave()) << c.what;
        EXPECT_TRUE(messages.texts.isEmpty()) << c.what;
        // Leaving also makes the page's format the selected one.
        EXPECT_EQ(settings_.SelectedFormat, c.id) << c.what;
        // The trace names the case in failures inside check, which cannot see c.what.
        SCOPED_TRACE(c.what);
        c.check(Format(c.id));
    }
}

TEST_F(VideoPageTest, OddSizesAndCropMarginsKeepThePageOpen) {
    // With "Same as Left" off, Right can be given its own value below.
    settings_.CropSameAsLeft = false;
    auto sheet = OpenOn(40);
    ChooseEntry(COptVideoPage::IDC_SIZE, "Customize");
    // 641 is odd, which the page refuses on leaving.
    At<QSpinBox>(COptVideoPage::IDC_WIDTH)->setValue(641);
    At<QSpinBox>(COptVideoPage::IDC_HEIGHT)->setValue(480);
    MessageCatcher messages;
    // The tab strip does not move on; the value is in the format all the same.
    sheet->findChild<QTabBar*>()->setCurrentIndex(COptSheet::GeneralPage);
    EXPECT_EQ(sheet->ActivePage(), COptSheet::VideoAudioPage);
    EXPECT_EQ(sheet->findChild<QTabBar*>()->currentIndex(), COptSheet::VideoAudioPage);
    // The refusal text, trailing newline included.
    EXPECT_EQ(messages.texts, QStringList{"Video size must be a multiple of 2.\n"});
    EXPECT_EQ(Format(40).VideoWidth, 641);
    // Focus moves to the size list, the control that holds the odd value.
    EXPECT_EQ(FocusedControl(sheet.get()), QString::number(COptVideoPage::IDC_SIZE));

    At<QSpinBox>(COptVideoPage::IDC_WIDTH)->setValue(640);
    At<QCheckBox>(COptVideoPage::IDC_CROP)->click();
    EXPECT_TRUE(At(COptVideoPage::IDC_CROP_RIGHT)->isEnabled());
    // An odd right margin. OK is refused and the sheet stays open, but focus lands on Left, the
    // first crop field, rather than on Right.
    At<QSpinBox>(COptVideoPage::IDC_CROP_RIGHT)->setValue(3);
    Control<QPushButton>(sheet.get(), IDOK)->click();
    EXPECT_EQ(messages.texts.last(), "Crop value must be a multiple of 2.\n");
    EXPECT_NE(sheet->result(), QDialog::Accepted);
    EXPECT_EQ(FocusedControl(sheet.get()), QString::number(COptVideoPage::IDC_CROP_LEFT));

    // "Same as Left" makes Right follow Left.
    At<QCheckBox>(COptVideoPage::IDC_SAME_AS_LEFT)->click();
    EXPECT_FALSE(At(COptVideoPage::IDC_CROP_RIGHT)->isEnabled());
    At<QSpinBox>(COptVideoPage::IDC_CROP_LEFT)->setValue(8);
    // Left's 8 is copied into Right at once.
    EXPECT_EQ(At<QSpinBox>(COptVideoPage::IDC_CROP_RIGHT)->value(), 8);
    sheet->findChild<QTabBar*>()->setCurrentIndex(COptSheet::GeneralPage);
    EXPECT_EQ(sheet->ActivePage(), COptSheet::GeneralPage);
    // Leaving writes the crop into the settings, not the format. The crop was switched on by the
    // click above.
    EXPECT_EQ(settings_.CropRight, 8);
    EXPECT_TRUE(settings_.CropPictures);
}

TEST_F(VideoPageTest, APictureFormatOffersWhichFramesBecomePictures) {
    // Only picks spread over the video may take the nearest keyframes.
    const struct {
        const char* entry;
        bool every, count, threshold, keyframeSeek;
        const char* unit;
    } cases[] = {
        {"Every frame", false, false, false, false, " frames"},
        {"Every Nth frame", true, false, false, false, " frames"},
        {"One picture every N seconds", true, false, false, true, " seconds"},
        {"N pictures spread over the video", false, true, false, true, " frames"},
        {"Keyframes only", false, false, false, false, " frames"},
        {"The first frame of each scene", false, false, true, false, " frames"},
    };
    // Starting with time-based names, so the names list must open on that entry.
    settings_.PictureNames = PictureNaming::Times;
    const auto sheet = OpenOn(710);
    EXPECT_TRUE(At(COptVideoPage::IDC_PICTURES)->isVisible());
    EXPECT_FALSE(At(COptVideoPage::IDC_AUDIO_CODEC)->isVisible()); // pictures have no sound
    EXPECT_EQ(At<QLabel>(COptVideoPage::IDC_PICTURE_TALLY)->text(),
              "Add videos to the list to see how many pictures each gives.");
    // Each entry enables only its own fields. The interval field's suffix switches to seconds only
    // for the seconds choice.
    for (const auto& c : cases) {
        ChooseEntry(COptVideoPage::IDC_PICTURE_SELECTION, c.entry);
        EXPECT_EQ(At(COptVideoPage::IDC_PICTURE_EVERY)->isEnabled(), c.every) << c.entry;
        EXPECT_EQ(At(COptVideoPage::IDC_PICTURE_COUNT)->isEnabled(), c.count) << c.entry;
        EXPECT_EQ(At(COptVideoPage::IDC_SCENE_THRESHOLD)->isEnabled(), c.threshold) << c.entry;
        EXPECT_EQ(At(COptVideoPage::IDC_PICTURE_KEYFRAME_SEEK)->isEnabled(), c.keyframeSeek)
            << c.entry;
        EXPECT_EQ(At<QDoubleSpinBox>(COptVideoPage::IDC_PICTURE_EVERY)->suffix(), c.unit)
            << c.entry;
    }

    // Seconds may be parts of one; the choices, names too, reach the settings
    // on leaving.
    EXPECT_EQ(At<QComboBox>(COptVideoPage::IDC_PICTURE_NAMES)->currentText(),
              "Times in the video (clip_00-01-23.456.jpg)");
    ChooseEntry(COptVideoPage::IDC_PICTURE_SELECTION, "One picture every N seconds");
    At<QDoubleSpinBox>(COptVideoPage::IDC_PICTURE_EVERY)->setValue(2.5);
    ChooseEntry(COptVideoPage::IDC_PICTURE_NAMES, "Numbers (clip_1.jpg)");
    At<QCheckBox>(COptVideoPage::IDC_PICTURE_KEYFRAME_SEEK)->setChecked(true);
    // Leave writes the selection, interval, naming and keyframe seek into the settings.
    EXPECT_TRUE(sheet->Page(COptSheet::VideoAudioPage)->Leave());
    EXPECT_EQ(settings_.PictureSelection, FrameSelection::EverySeconds);
    EXPECT_DOUBLE_EQ(settings_.PictureEvery, 2.5);
    EXPECT_EQ(settings_.PictureNames, PictureNaming::Numbers);
    EXPECT_TRUE(settings_.KeyframeSeek);

    // Other formats have no pictures to choose.
    ChooseFormat(40);
    EXPECT_FALSE(At(COptVideoPage::IDC_PICTURES)->isVisible());
    EXPECT_TRUE(At(COptVideoPage::IDC_AUDIO_CODEC)->isVisible());
    ChooseFormat(710);
    EXPECT_TRUE(At(COptVideoPage::IDC_PICTURES)->isVisible());
    // Back on 710, the interval is still 2.5 after the switch to 40 and back.
    EXPECT_EQ(At<QDoubleSpinBox>(COptVideoPage::IDC_PICTURE_EVERY)->value(), 2.5);
}

// A wheel turned over a page to scroll it passes over its lists and number
// fields: those change only once they have the focus.
TEST_F(VideoPageTest, AWheelChangesOnlyTheFocusedControlAndOtherwiseScrollsThePage) {
    const auto sheet = OpenOn(710);
    // This choice enables the interval field, the third control tested below.
    ChooseEntry(COptVideoPage::IDC_PICTURE_SELECTION, "Every Nth frame");
    sheet->resize(sheet->width(), 300); // low enough for the page to scroll
    auto* scroll = sheet->findChild<QScrollArea*>();
    // Reads the visible text of a list or a spin box. Any control that is not a combo box is taken
    // as a spin box.
    const auto shown = [](const QWidget* control) {
        if (const auto* list = qobject_cast<const QComboBox*>(control))
            return list->currentText();
        return static_cast<const QAbstractSpinBox*>(control)->text();
    };
    const auto turnWheelOver = [](QWidget* control) {
        // One downward notch of −120, sent to the control's centre with its global position.
        const QPointF at = control->rect().center();
        QWheelEvent notch(at, control->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(control, &notch);
    };
    for (int id : {int(COptVideoPage::IDC_PICTURE_SELECTION), int(COptVideoPage::IDC_PICTURE_NAMES),
                   int(COptVideoPage::IDC_PICTURE_EVERY)}) {
        // Focus is on the sheet, not the control, for the first notch.
        sheet->setFocus();
        QWidget* control = At(id);
        // Nor may a passing wheel give it the focus.
        EXPECT_NE(control->focusPolicy(), Qt::WheelFocus) << id;
        scroll->ensureWidgetVisible(control);
        QScrollBar* bar = scroll->verticalScrollBar();
        // There must be room left to scroll down. Otherwise the scroll check below would mean
        // nothing.
        ASSERT_LT(bar->value(), bar->maximum()) << id;
        const QString before = shown(control);
        const int scrolled = bar->value();
        turnWheelOver(control);
        EXPECT_EQ(shown(control), before) << id;
        // The control's value is unchanged, and the page scrolled further down.
        EXPECT_GT(bar->value(), scrolled) << id;

        scroll->ensureWidgetVisible(control);
        // Once the control has focus, the same notch changes its value and leaves the page where
        // it was.
        control->setFocus();
        const int kept = bar->value();
        turnWheelOver(control);
        EXPECT_NE(shown(control), before) << id;
        EXPECT_EQ(bar->value(), kept) << id;
    }
}

TEST_F(VideoPageTest, TheContactSheetOffersItsPictureTypeGridAndWidth) {
    // 3 columns × 2 rows give the 6 frames named in the label.
    settings_.ContactSheetColumns = 3;
    settings_.ContactSheetRows = 2;
    settings_.ContactSheetWidth = 960;
    const auto sheet = OpenOn(1300);
    EXPECT_TRUE(At(COptVideoPage::IDC_CONTACT_SHEET)->isVisible());
    EXPECT_FALSE(At(COptVideoPage::IDC_PICTURES)->isVisible());
    EXPECT_FALSE(At(COptVideoPage::IDC_AUDIO_CODEC)->isVisible());
    EXPECT_EQ(At<QSpinBox>(COptVideoPage::IDC_SHEET_COLUMNS)->value(), 3);
    EXPECT_EQ(At<QSpinBox>(COptVideoPage::IDC_SHEET_ROWS)->value(), 2);
    EXPECT_EQ(At<QSpinBox>(COptVideoPage::IDC_SHEET_WIDTH)->value(), 960);
    EXPECT_EQ(At<QLabel>(COptVideoPage::IDC_SHEET_CELLS)->text(),
              "Each source gives one picture of 6 frames spread over it, each 312 pixels wide.");
    // The picture type is chosen among the picture formats' own; the sheet's
    // size is its width, and it has no rate.
    auto* codecs = At<QComboBox>(COptVideoPage::IDC_VIDEO_CODEC);
    // The sheet offers 14 picture types, with JPEG Image selected on opening.
    EXPECT_EQ(codecs->count(), 14);
    EXPECT_EQ(codecs->currentText(), "JPEG Image");
    EXPECT_FALSE(At<QCheckBox>(COptVideoPage::IDC_ENABLE_VIDEO)->isEnabled());
    // The size, frame rate, aspect and padding controls are disabled for the sheet, while
    // rotate/flip stays usable.
    for (const int id : {COptVideoPage::IDC_SIZE, COptVideoPage::IDC_FRAME_RATE,
                         COptVideoPage::IDC_ASPECT, COptVideoPage::IDC_PADDING})
        EXPECT_FALSE(At(id)->isEnabled()) << id;
    EXPECT_TRUE(At(COptVideoPage::IDC_ROTATE_FLIP)->isEnabled());

    ChooseEntry(COptVideoPage::IDC_VIDEO_CODEC, "PNG Image");
    At<QSpinBox>(COptVideoPage::IDC_SHEET_COLUMNS)->setValue(5);
    At<QSpinBox>(COptVideoPage::IDC_SHEET_WIDTH)->setValue(1920);
    // 5 columns × 2 rows give 10 frames.
    EXPECT_EQ(At<QLabel>(COptVideoPage::IDC_SHEET_CELLS)->text(),
              "Each source gives one picture of 10 frames spread over it, each 368 pixels wide.");
    // A grid too tall for any picture type: its cells are narrower than the width.
    At<QSpinBox>(COptVideoPage::IDC_SHEET_COLUMNS)->setValue(1);
    At<QSpinBox>(COptVideoPage::IDC_SHEET_ROWS)->setValue(20);
    At<QSpinBox>(COptVideoPage::IDC_SHEET_WIDTH)->setValue(7680);
    // 1 column × 20 rows give 20 frames, and the label adds the note for taller frames.
    EXPECT_EQ(At<QLabel>(COptVideoPage::IDC_SHEET_CELLS)->text(),
              "Each source gives one picture of 20 frames spread over it, each 1346 pixels wide "
              "for 16:9 frames, narrower for taller ones.");
    At<QSpinBox>(COptVideoPage::IDC_SHEET_COLUMNS)->setValue(5);
    At<QSpinBox>(COptVideoPage::IDC_SHEET_ROWS)->setValue(2);
    At<QSpinBox>(COptVideoPage::IDC_SHEET_WIDTH)->setValue(1920);
    EXPECT_TRUE(sheet->Page(COptSheet::VideoAudioPage)->Leave());
    EXPECT_EQ(settings_.ContactSheetColumns, 5);
    EXPECT_EQ(settings_.ContactSheetRows, 2);
    EXPECT_EQ(settings_.ContactSheetWidth, 1920);
    // Choosing PNG Image changes the sheet format's file extension.
    EXPECT_EQ(Format(1300).FileExtension(), "png");
    EXPECT_EQ(settings_.SelectedFormat, 1300);

    // Only the sheet has a grid.
    ChooseFormat(710);
    EXPECT_FALSE(At(COptVideoPage::IDC_CONTACT_SHEET)->isVisible());
    EXPECT_TRUE(At(COptVideoPage::IDC_PICTURES)->isVisible());
    ChooseFormat(40);
    EXPECT_FALSE(At(COptVideoPage::IDC_CONTACT_SHEET)->isVisible());
    EXPECT_TRUE(At(COptVideoPage::IDC_AUDIO_CODEC)->isVisible());
    EXPECT_TRUE(At(COptVideoPage::IDC_SIZE)->isEnabled());
    // Back on the sheet format, with the window active and focus on the tab bar, every mnemonic on
    // the page must still reach its control.
    ChooseFormat(1300);
    sheet->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet.get()));
    sheet->findChild<QTabBar*>()->setFocus();
    EXPECT_EQ(UnreachedByMnemonic(sheet.get()), QStringList());
}

TEST_F(VideoPageTest, ThePageTellsHowManyPicturesComeAndShowsTheFirst) {
    QTemporaryDir dir;
    QString error;
    // A clip with a keyframe each second. The keyframe case below therefore shows the times 0, 1,
    // 2 and 3 seconds.
    ASSERT_TRUE(MakeClip(dir.path(), "clip.mp4", KeyframeEachSecond(), &error))
        << error.toStdString();
    SourceListModel list;
    // The same clip is added twice, each one probed first. The tally shows one line per source,
    // which the "%1\n%1" pattern checks.
    for (const char* name : {"clip.mp4", "clip.mp4"}) {
        std::unique_ptr<SourceItem> item = NewSourceItem(dir.filePath(name));
        ASSERT_TRUE(ProbeInProcess(*item, item->path, QString()));
        list.AppendSourceRow(std::move(item), 1, QString());
    }
    // Points the page's sources at the probed list.
    sources_ = {&list, 1};
    // Starts on five pictures spread over the whole video.
    settings_.PictureSelection = FrameSelection::InAll;
    settings_.PictureCount = 5;
    const auto sheet = OpenOn(710);
    auto* strip = At<CPreviewStrip>(COptVideoPage::IDC_PICTURE_PREVIEW);
    QSignalSpy done(strip, &CPreviewStrip::Done);
    // Collects the time labels that have text. It also checks that each shown time has a picture
    // and each blank time has none.
    const auto shown = [&] {
        QStringList times;
        for (int i = 0; i < CPreviewStrip::kMostPictures; ++i) {
            const QString time = strip->findChild<QLabel*>(QStringLiteral("time%1").arg(i))->text();
            const bool picture =
                !strip->findChild<QLabel*>(QStringLiteral("picture%1").arg(i))->pixmap().isNull();
            EXPECT_EQ(picture, !time.isEmpty()) << i;
            if (!time.isEmpty())
                times << time;
        }
        return times;
    };

    // The example of numbered names has as many digits as the run would give.
    const struct {
        // 100 frames at 0.040 s each make 4 seconds. Five picks 0.8 s apart start half a step in,
        // at 0.4. Five pictures number with one digit, and 100 with three.
        const char* entry;
        const char* tally;
        QStringList times;
        const char* numbered;
    } cases[] = {
        {nullptr,
         "clip.mp4: 5 pictures",
         {"00:00.400", "00:01.200", "00:02.000", "00:02.800", "00:03.600"},
         "Numbers (clip_1.jpg)"},
        {"Keyframes only",
         "clip.mp4: one picture per keyframe",
         {"00:00.000", "00:01.000", "00:02.000", "00:03.000"},
         "Numbers (clip_001.jpg)"},
        {"Every frame",
         "clip.mp4: 100 pictures",
         {"00:00.000", "00:00.040", "00:00.080", "00:00.120", "00:00.160", "00:00.200", "00:00.240",
          "00:00.280"},
         "Numbers (clip_001.jpg)"},
    };
    auto* names = At<QComboBox>(COptVideoPage::IDC_PICTURE_NAMES);
    for (const auto& c : cases) {
        if (c.entry)
            ChooseEntry(COptVideoPage::IDC_PICTURE_SELECTION, c.entry);
        // Waits up to 20 seconds for the strip to finish each preview before reading it.
        ASSERT_TRUE(done.wait(20000)) << c.tally;
        // The tally has one line per source, so the same text appears twice.
        EXPECT_EQ(At<QLabel>(COptVideoPage::IDC_PICTURE_TALLY)->text(),
                  QStringLiteral("%1\n%1").arg(c.tally));
        EXPECT_EQ(shown(), c.times) << c.tally;
        EXPECT_EQ(names->itemText(0), c.numbered) << c.tally;
        EXPECT_EQ(names->itemText(1), "Times in the video (clip_00-01-23.456.jpg)") << c.tally;
        // Large enough to judge a frame: 160 pixels on the longer side.
        const QSizeF picture =
            strip->findChild<QLabel*>(QStringLiteral("picture0"))->pixmap().deviceIndependentSize();
        EXPECT_EQ(std::max(picture.width(), picture.height()), 160.0) << c.tally;
    }

    // Nearest keyframes: the tally says how far a picture may lie from its place.
    ChooseEntry(COptVideoPage::IDC_PICTURE_SELECTION, "N pictures spread over the video");
    // Ticking keyframe seek starts another preview, which is waited for next.
    At<QCheckBox>(COptVideoPage::IDC_PICTURE_KEYFRAME_SEEK)->setChecked(true);
    ASSERT_TRUE(done.wait(20000));
    EXPECT_EQ(At<QLabel>(COptVideoPage::IDC_PICTURE_TALLY)->text(),
              "clip.mp4: 5 pictures\nclip.mp4: 5 pictures\nNearest keyframes: a picture may lie "
              "up to half the distance between keyframes from its place.");
}

} // namespace
