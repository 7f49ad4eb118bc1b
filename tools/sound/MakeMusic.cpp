// Writes the game's title module: dv_make_music <output.s3m>
#include <cstdio>

#include "tools/sound/S3mWriter.h"
#include "tools/sound/TitleTune.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.s3m>\n", argv[0]);
        return 2;
    }
    // Write puts the whole module together in memory before it opens the output, so the writer
    // must have been filled by then.
    CS3mWriter writer;
    CTitleTune().Compose(writer);
    if (!writer.Write(argv[1])) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
