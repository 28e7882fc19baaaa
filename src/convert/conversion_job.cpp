/*
 * Copies into a job what its run and the later naming of its outputs take from its command's plan.
 */
#include "convert/conversion_job.h"

void ConversionJob::Follow(const CommandPlan& plan) {
    outputPath = plan.outputPath; // for a picture sequence, its first picture
    outputPattern = plan.outputPattern;
    coloursNotConverted = plan.coloursNotConverted;
    pictureTimesFromMs = plan.pictureTimesFromMs;
    namesPicturesAfterRun = plan.renamesPictures;
    runStartsOnClockMs = plan.runStartsOnClockMs;
}
