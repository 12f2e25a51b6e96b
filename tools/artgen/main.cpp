// artgen OUT_DIR: draws every atlas into OUT_DIR (PNG + JSON, format in AtlasBuilder.h).
//   cards       the default card theme (theme 0), loaded with the rest
//   themes/cardsN  card themes 0..2 under the same sprite names, for the theme chooser
//   atlases/sales the sales offers' icons "0".."8" (bare digits would clash with the portraits)
//   effects, ui, items, portraits, portraitrim, islands, levelscreen, tasks, recurring, bg1..bg8,
//   worldmap, map, atlantis
// artgen --islands DIR: paints the island backgrounds from the plans islandgen wrote into DIR.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "AtlantisArt.h"
#include "BackgroundArt.h"
#include "CardArt.h"
#include "EconomyArt.h"
#include "IslandArt.h"
#include "LevelScreenArt.h"
#include "RecurringArt.h"
#include "SettingsArt.h"
#include "TaskArt.h"
#include "UiArt.h"
#include "WindowArt.h"

namespace {

bool Save(const AtlasBuilder& atlas, const std::string& dir, const std::string& stem) {
    if (atlas.Write(dir, stem)) return true;
    std::fprintf(stderr, "artgen: cannot write %s/%s: %s\n", dir.c_str(), stem.c_str(), SDL_GetError());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--islands") return IslandArt::PaintAll(argv[2]) ? 0 : 1;
    if (argc != 2) {
        std::fprintf(stderr, "usage: artgen OUT_DIR\n");
        return 2;
    }
    const std::string out = argv[1];
    const std::string themes = out + "/themes";
    const std::string atlases = out + "/atlases";
    std::error_code ec;
    std::filesystem::create_directories(themes, ec);
    std::filesystem::create_directories(atlases, ec);
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "artgen: %s\n", TTF_GetError());
        return 1;
    }
    bool ok = Save(CardArt::Theme(0), out, "cards");
    for (int t = 0; t < 3; ++t)
        ok = Save(CardArt::Theme(t), themes, "cards" + std::to_string(t)) && ok;
    ok = Save(CardArt::Effects(), out, "effects") && ok;
    // The interface's sheets follow where things show: what the island and the card table always
    // draw, the launch screen's own, then each family of windows, so a still screen keeps only
    // the first sheet in memory.
    AtlasBuilder ui = UiArt::Interface();
    ui.BeginPage();
    WindowArt::AddTo(ui);
    ui.BeginPage();
    EconomyArt::AddTo(ui);
    ui.BeginPage();
    SettingsArt::AddTo(ui);
    for (int t = 0; t < 3; ++t)
        ui.Add("ThemeThumbnail" + std::to_string(t), CardArt::ThemeBack(t));
    ui.MoveToPage({"Logo", "BottomShade"}, ui.BeginPage());
    ui.MoveToPage({"Badge", "BarFillGold", "BarFrame", "Calendar", "Chest", "CoinSmall", "CounterPlate",
                   "DoorCover", "Gift", "Lock", "PanelDark", "PortraitRing", "ProgressBar", "Settings",
                   "Share", "Star", "StarEmpty", "White"},
                  ui.BeginPage());
    ok = Save(ui, out, "ui") && ok;
    AtlasBuilder items = UiArt::Items();
    // The coin is on every screen; the boosters only where they are bought or used.
    items.MoveToPage({"Coin"}, items.BeginPage());
    ok = Save(items, out, "items") && ok;
    ok = Save(SettingsArt::Pictures(), out, "settings") && ok;
    ok = Save(UiArt::Portraits(), out, "portraits") && ok;
    ok = Save(UiArt::PortraitRim(), out, "portraitrim") && ok;
    ok = Save(UiArt::Sales(), atlases, "sales") && ok;
    ok = Save(BackgroundArt::Islands(), out, "islands") && ok;
    ok = Save(LevelScreenArt::Atlas(), out, "levelscreen") && ok;
    ok = Save(TaskArt::Atlas(), out, "tasks") && ok;
    ok = Save(RecurringArt::Atlas(), out, "recurring") && ok;
    for (int i = 1; i <= 8; ++i) {
        AtlasBuilder bg(4096);
        bg.Add("bg" + std::to_string(i), BackgroundArt::Level(i));
        ok = Save(bg, out, "bg" + std::to_string(i)) && ok;
    }
    AtlasBuilder map(4096);
    map.Add("WorldMap", BackgroundArt::WorldMap());
    ok = Save(map, out, "worldmap") && ok;
    ok = Save(IslandArt::MapPieces(), out, "map") && ok;
    ok = Save(AtlantisArt::Atlas(), out, "atlantis") && ok;
    TTF_Quit();
    return ok ? 0 : 1;
}
