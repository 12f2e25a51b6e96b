#pragma once

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// Font faces by name, opened per pixel size; text is measured the same headless and in the window.
// A label names its face or takes the default one (DejaVu Sans until the game chooses another).
// A face whose file cannot be opened falls back to DejaVu Sans, with one error.
class Fonts {
  public:
    static constexpr const char* kDejaVu = "DejaVu Sans";
    // Face 0 of the collection has Latin, Cyrillic, kana, Hangul and Chinese.
    static constexpr const char* kMicroHei = "WenQuanYi Micro Hei";

    static constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr const char* kMicroHeiFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    struct Face {
        std::string regular;
        std::string bold;  // empty: the regular file drawn bold
        int index = 0;     // the face in a collection file
    };

    // A face id for a name; 0 is the default face, whichever it is when used. Unknown names get the
    // default face too.
    static int FaceId(std::string_view name);
    static bool HasFace(std::string_view name);
    static void RegisterFace(const std::string& name, Face face);
    // What labels without a face of their own use; changing it re-lays every label out.
    static void SetDefaultFace(std::string_view name);
    static const std::string& DefaultFace();
    // Grows at every change of the default face.
    static int generation();

    // outline > 0: the face drawn with an outline that many pixels wide.
    static TTF_Font* Get(int pixelSize, bool bold, int face = 0, int outline = 0);
    // Width and height of one line in pixels at that size.
    static std::pair<int, int> Measure(const std::string& utf8, int pixelSize, bool bold, int face = 0);
    static int LineHeight(int pixelSize, bool bold, int face = 0);
    // The face has a glyph of its own for the code point (no fallback face is used).
    static bool HasGlyph(int face, char32_t codePoint);
    // Seconds the face took to open the last time it was opened (0 before).
    static double OpenSeconds(int face);

    // Closes every font; faces and the default stay.
    static void Reset();
    // The face a label's face id draws with (0 resolved to the default).
    static int Resolve(int face);

  private:
    struct State;
    static State& S();
};

}  // namespace engine
