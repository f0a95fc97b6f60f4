#pragma once
// A TrueType font through SDL_ttf, opened per point size (and style) on demand. Metrics need
// no window or video driver: only TTF_Init. All sizes are in pixels of the glyphs at the given
// point size (SDL_ttf renders at 72 dpi, so one point is one pixel).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct _TTF_Font;

namespace engine {

// The game's face is Comfortaa Bold. `Bold` adds FreeType's synthetic emboldening on top of it
// (TTF_STYLE_BOLD): heavier strokes and slightly wider advances, for headlines.
enum class FontStyle : uint8_t { Normal, Bold };

class Font {
public:
    static constexpr const char* DEFAULT_PATH = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";

    // Opens the file once to check it is a usable font. On failure returns null, logs the
    // reason and, when `error` is given, stores it there.
    static std::shared_ptr<Font> Load(const std::string& path = DEFAULT_PATH, std::string* error = nullptr);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Path() const { return path_; }
    // Unique for the process lifetime; caches key on it rather than on the address.
    uint32_t Id() const { return id_; }

    // Horizontal advance of one glyph in pixels; 0 when the font lacks the glyph.
    float Advance(char32_t codepoint, int pointSize, FontStyle style) const;
    bool HasGlyph(char32_t codepoint) const;
    // Recommended distance between baselines, in pixels.
    int LineHeight(int pointSize) const;
    // Sum of the advances of the text's code points (no kerning), in pixels.
    float MeasureWidth(std::string_view utf8, int pointSize, FontStyle style) const;

    // The SDL_ttf face for a size and style, opened on first use; null if it cannot be opened.
    // Owned by the font.
    _TTF_Font* Face(int pointSize, FontStyle style) const;

    // Point sizes are clamped to this range before a face is opened.
    static constexpr int MIN_POINT_SIZE = 1;
    static constexpr int MAX_POINT_SIZE = 512;

private:
    Font(std::string path, uint32_t id);

    struct FaceCloser {
        void operator()(_TTF_Font* face) const;
    };
    struct SizedFace {
        int pointSize;
        FontStyle style;
        std::unique_ptr<_TTF_Font, FaceCloser> face;
    };

    std::string path_;
    uint32_t id_;
    // A handful of sizes per font in practice: a linear search beats a map.
    mutable std::vector<SizedFace> faces_;
};

}  // namespace engine
