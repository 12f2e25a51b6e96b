#pragma once

#include <map>
#include <string>
#include <utility>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// Open DejaVu faces by pixel size; text is measured the same headless and in the window.
class Fonts {
  public:
    static TTF_Font* Get(int pixelSize, bool bold);
    // Width and height of one line in pixels at that size.
    static std::pair<int, int> Measure(const std::string& utf8, int pixelSize, bool bold);
    static int LineHeight(int pixelSize, bool bold);
    static void Reset();

    static constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  private:
    static std::map<std::pair<int, bool>, TTF_Font*>& Cache();
};

}  // namespace engine
