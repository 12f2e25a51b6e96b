// soundgen OUT_DIR: writes <name>.wav (16-bit PCM, 44.1 kHz, mono) for every sound in the book.
#include <cstdio>
#include <filesystem>

#include "SoundBook.h"
#include "WavFile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen OUT_DIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code ec;
    // The error_code overload does not throw; if the directory can't be made, the first Write
    // fails to open its file and reports it.
    std::filesystem::create_directories(out, ec);
    for (const auto& e : SoundBook::All()) {
        const Synth s = e.make();
        const auto path = (out / (e.name + ".wav")).string();
        // Music is scaled to a lower peak than effects and, as a loop, skips the end fades.
        if (!WavFile::Write(path, s.ToPcm(e.music ? 0.6f : 0.85f, e.music), Synth::kRate)) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
