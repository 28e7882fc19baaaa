#include "controller_fixture.h"

#include "support/make_clip.h"

// One second of picture and sound, made once for the whole test program.
QString SharedClip() {
    static QTemporaryDir dir;
    static const bool made = [] {
        QString error;
        const bool ok =
            MakeClip(dir.path(), "clip.mp4",
                     {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25", "-f", "lavfi", "-i",
                      "sine=sample_rate=22050", "-t", "1", "-c:v", "mpeg4", "-c:a", "aac"},
                     &error);
        EXPECT_TRUE(ok) << error.toStdString();
        return ok;
    }();
    return made ? dir.filePath("clip.mp4") : QString();
}
