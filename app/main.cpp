#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>

int main(int argc, char** argv) {
    CLI::App cli{"Vantrel Island solitaire"};
    bool headless = false;
    int64_t frames = -1;
    std::string dataDir;
    uint64_t seed = 0;
    std::string now;
    cli.add_flag("--headless", headless, "Run without a window on a fixed clock");
    cli.add_option("--frames", frames, "Quit after this many frames");
    cli.add_option("--data-dir", dataDir, "Folder for saves and preferences");
    cli.add_option("--seed", seed, "Seed of the random source");
    cli.add_option("--now", now, "Local date and time the clock starts at (YYYY-MM-DD HH:MM:SS)");
    CLI11_PARSE(cli, argc, argv);
    return 0;
}
