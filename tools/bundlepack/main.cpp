// Packs one bundle source folder into a bundle archive at build time.
#include <cstdio>
#include <string>

#include "engine/bundle/BundlePacker.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bundlepack <source folder> <output file>\n");
        return 2;
    }
    std::string error;
    if (!engine::BundlePacker::PackFolder(argv[1], argv[2], &error)) {
        std::fprintf(stderr, "bundlepack: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    return 0;
}
