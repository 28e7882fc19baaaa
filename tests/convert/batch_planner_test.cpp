// Planning a batch as pure calls: no engine, no process, nothing written.
#include "app/settings_store.h"
#include "convert/batch_planner.h"
#include "convert/custom_group_entry.h"
#include "media/source_list_model.h"

#include "support/qstring_printer.h"

#include <gtest/gtest.h>

namespace {

using Icon = ConversionFrontEnd::Icon;

// Each case is a BatchCommand (format, a flag, and convert-to-one), the number of rows in the
// list, the number of selected rows, and what CheckCommand should answer. When the first flag is
// set and no row is selected, the answer is a request for a selection.
TEST(BatchPlannerTest, CommandsAreRefusedBeforeAnythingIsDone) {
    const FormatCatalog catalog;
    OutputFormat* jpg = catalog.FindById(710);
    OutputFormat* mp4 = catalog.FindById(110);
    OutputFormat* ogg = catalog.FindById(135);
    OutputFormat* sheet = catalog.FindById(1300);
    // A group with one member, and its list entry built at index 0. As a convert-to-one target
    // this entry is refused with a warning, but on its own it goes ahead.
    const CustomFormat group{"Group", {710}};
    OutputFormat groupEntry = CustomGroupEntry(group, 0);
    // An empty format whose category alone is Command. With convert-to-one set, it is refused
    // without any message.
    OutputFormat command;
    command.category = FormatCategory::Command;

    const struct {
        BatchCommand command;
        int rows;
        int selected;
        bool goesAhead;
        QString messageStart;
        Icon icon;
    } cases[] = {
        {{mp4, true, false}, 3, 0, false, "You should select a file at least.", Icon::Information},
        {{mp4, false, false}, 0, 0, false, "There aren't files in list.", Icon::Information},
        {{nullptr, false, false}, 3, 0, false, "", Icon::Information},
        {{&command, false, true}, 3, 0, false, "", Icon::Information},
        {{&groupEntry, false, true}, 3, 0, false, "Customized Output Format", Icon::Warning},
        {{jpg, false, true}, 3, 0, false, "Image Sequence Format is not", Icon::Warning},
        {{ogg, true, true}, 3, 1, false, "OGG/OGM/OGV (optimized)", Icon::Information},
        {{sheet, false, true}, 3, 0, false, "A contact sheet is made of each", Icon::Warning},
        {{sheet, false, false}, 3, 0, true, "", Icon::Information},
        {{jpg, true, false}, 3, 1, true, "", Icon::Information},
        {{&groupEntry, false, false}, 3, 0, true, "", Icon::Information},
        {{mp4, false, true}, 3, 0, true, "", Icon::Information},
    };
    for (const auto& c : cases) {
        const CommandCheck check = CheckCommand(c.command, c.rows, c.selected);
        SCOPED_TRACE(c.messageStart.toStdString());
        EXPECT_EQ(check.goesAhead, c.goesAhead);
        // Only the start of the message is compared, so the wording after it can change freely.
        EXPECT_EQ(check.message.left(c.messageStart.size()), c.messageStart);
        // This is needed because left(0) of any message equals an empty expected start. Without
        // it, a case that expects no message would pass whatever text came back.
        EXPECT_EQ(check.message.isEmpty(), c.messageStart.isEmpty());
        // The icon is checked in every case, including silent refusals, where Information is
        // expected.
        EXPECT_EQ(check.icon, c.icon);
    }
}

TEST(BatchPlannerTest, GroupsAndNamesOfTheBatchFormat) {
    const FormatCatalog catalog;
    // 99999 is an id the catalog has no format for. ResolveGroupFormats drops it and keeps the
    // rest in the group's order: 1160, then 1090.
    const CustomFormat group{"Sound", {1160, 99999, 1090}};
    const OutputFormat entry = CustomGroupEntry(group, 0);
    std::vector<OutputFormat*> formats;
    EXPECT_TRUE(ResolveGroupFormats(entry, catalog, &formats).goesAhead);
    EXPECT_EQ(formats,
              (std::vector<OutputFormat*>{catalog.FindById(1160), catalog.FindById(1090)}));
    // The name is the group's own for an entry and the catalog name for a known format. For a
    // format with no name, it is the extension in capitals: "ac3" becomes "AC3".
    EXPECT_EQ(BatchFormatName(entry), "Sound");
    EXPECT_EQ(BatchFormatName(*catalog.FindById(710)), "JPG (image sequence)");
    OutputFormat unnamed;
    unnamed.extension = "ac3";
    EXPECT_EQ(BatchFormatName(unnamed), "AC3");

    // No id of this group resolves, so the refusal names the group in a warning. It also leaves
    // the vector empty, clearing what the earlier call put there.
    const CustomFormat empty{"Nothing", {99999}};
    const CommandCheck refused = ResolveGroupFormats(CustomGroupEntry(empty, 1), catalog, &formats);
    EXPECT_FALSE(refused.goesAhead);
    EXPECT_TRUE(refused.message.contains("custom format \"Nothing\""));
    EXPECT_EQ(refused.icon, Icon::Warning);
    EXPECT_TRUE(formats.empty());
}

// Values given by name, as --set and a hand-edited settings file give them,
// refuse the command that would carry them, for the chosen format and for
// each format of a group.
TEST(BatchPlannerTest, AValueThatMeansNothingRefusesTheCommandAndNamesTheSetting) {
    FormatCatalog catalog;
    ConvertSettings settings;
    QString message;
    // SetValueByName stores both values. The refusal comes later, when CheckCommand meets the
    // value in a format that uses it.
    ASSERT_TRUE(SettingsStore::SetValueByName("JPGVideoAspect", "16:9 -i /etc/passwd", settings,
                                              catalog, &message));
    ASSERT_TRUE(
        SettingsStore::SetValueByName("OGGAudioChannels", "-3", settings, catalog, &message));
    OutputFormat* jpg = catalog.FindById(710);
    const QString aspectMessage =
        "JPGVideoAspect: \"16:9 -i /etc/passwd\" is not an aspect ratio (N:M or a decimal).";
    // The refusal, its message and its Warning icon are the same whether or not the command
    // converts to one file.
    for (const bool convertToOne : {false, true}) {
        const CommandCheck check = CheckCommand({jpg, false, convertToOne}, 3, 0);
        EXPECT_FALSE(check.goesAhead);
        EXPECT_EQ(check.message, aspectMessage);
        EXPECT_EQ(check.icon, Icon::Warning);
    }
    // Format 1160 reads neither bad value, so it goes ahead. In the group below, 1180 is the
    // format that meets the -3.
    EXPECT_TRUE(CheckCommand({catalog.FindById(1160), false, false}, 3, 0).goesAhead);

    const CustomFormat group{"Sound", {1160, 1180}};
    const OutputFormat entry = CustomGroupEntry(group, 0);
    std::vector<OutputFormat*> formats;
    const CommandCheck refused = ResolveGroupFormats(entry, catalog, &formats);
    EXPECT_FALSE(refused.goesAhead);
    EXPECT_EQ(refused.message, "OGGAudioChannels: -3 is outside what it takes, 0 to 8.");
    EXPECT_EQ(refused.icon, Icon::Warning);
}

TEST(BatchPlannerTest, JobsComeFromTheStagedRowsAndForAGroupFromItsCopyRows) {
    const FormatCatalog catalog;
    OutputFormat* mp3 = catalog.FindById(1160);
    SourceListModel model;
    const auto add = [&](const QString& path, bool needsStaging, bool staged) {
        auto item = std::make_unique<SourceItem>();
        item->path = path;
        item->needsStaging = needsStaging;
        item->staged = staged;
        item->stagedFile = staged ? path + ".wav" : QString();
        return model.AppendRow(std::move(item), path);
    };
    add("/a.mp4", false, false);
    add("/b.aif", true, false); // failed to stage
    add("/c.aif", true, true);

    // A null format in a ConsideredRow leaves the job's format null, as the second job shows.
    const std::vector<ConsideredRow> rows = {{0, nullptr}, {1, nullptr}, {2, nullptr}};
    // Row 1 needs staging but was never staged, so it gets no job. Ids run on from 7 over the jobs
    // made: rows 0 and 2 take 7 and 8.
    const std::vector<ConversionJob> jobs = PlanJobs(model, rows, false, 7);
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].id, 7);
    EXPECT_EQ(jobs[0].row.row(), 0);
    EXPECT_EQ(jobs[1].id, 8);
    EXPECT_EQ(jobs[1].row.row(), 2);
    EXPECT_EQ(jobs[1].state, JobState::Waiting);
    EXPECT_EQ(jobs[1].format, nullptr);

    // A group's own rows are no jobs; its copy rows are, each in its own format.
    const std::vector<ConversionJob> group = PlanJobs(model, {{0, nullptr}, {2, mp3}}, true, 1);
    ASSERT_EQ(group.size(), 1u);
    EXPECT_EQ(group[0].row.row(), 2);
    EXPECT_EQ(group[0].format, mp3);

    // A join may not be written over what the jobs read, staged files included.
    EXPECT_TRUE(JoinsOntoASource("/a.mp4", model, jobs));
    EXPECT_TRUE(JoinsOntoASource("/c.aif.wav", model, jobs));
    EXPECT_FALSE(JoinsOntoASource("/b.aif", model, jobs));
}

} // namespace
