/*
 * Loads a font file and answers metric queries from SDL_ttf faces, which are opened on demand and
 * kept until the font is destroyed. Load opens a small face to test the file; the metric methods
 * then go through Face, which searches the cache before opening anything. A face that cannot be
 * opened yields zero or false from them, not an error.
 */
#include "engine/render/Font.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <atomic>

#include "engine/core/Log.h"
#include "engine/render/Utf8.h"

namespace engine {

namespace {
// Size of the face opened when loading, to prove the file is a font.
constexpr int PROBE_POINT_SIZE = 16;

int TtfStyle(FontStyle style) { return style == FontStyle::Bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL; }

std::shared_ptr<Font> Fail(const std::string& message, std::string* error) {
    Log::Error(message);
    if (error) *error = message;
    return nullptr;
}
}  // namespace

void Font::FaceCloser::operator()(_TTF_Font* face) const { TTF_CloseFont(face); }

Font::Font(std::string path, uint32_t id) : path_(std::move(path)), id_(id) {}

// Each font holds one reference on SDL_ttf (TTF_Init counts), taken in Load.
Font::~Font() {
    // Faces must be closed while SDL_ttf is still initialised; left to the member's own
    // destruction, they would close after TTF_Quit.
    faces_.clear();
    TTF_Quit();
}

std::shared_ptr<Font> Font::Load(const std::string& path, std::string* error) {
    if (TTF_Init() != 0) return Fail(std::string("font: TTF_Init failed: ") + TTF_GetError(), error);
    static std::atomic<uint32_t> nextId{1};
    // From here the font owns the TTF_Init reference, so the failure return below gives it back
    // through the destructor. A failed load still uses up an id.
    std::shared_ptr<Font> font(new Font(path, nextId++));
    if (!font->Face(PROBE_POINT_SIZE, FontStyle::Normal))
        return Fail("font: cannot open '" + path + "': " + TTF_GetError(), error);
    return font;
}

_TTF_Font* Font::Face(int pointSize, FontStyle style) const {
    // Clamping before the search lets requests for 600 and 512 share one cached face.
    pointSize = std::clamp(pointSize, MIN_POINT_SIZE, MAX_POINT_SIZE);
    for (const SizedFace& f : faces_)
        if (f.pointSize == pointSize && f.style == style) return f.face.get();
    TTF_Font* face = TTF_OpenFont(path_.c_str(), pointSize);
    if (!face) return nullptr;
    TTF_SetFontStyle(face, TtfStyle(style));
    // Light hinting keeps glyph shapes faithful when labels are scaled between cached sizes.
    TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
    // The vector may reallocate as it grows, but pointers handed out earlier stay valid because
    // the entries own their faces through unique_ptr.
    faces_.push_back({pointSize, style, std::unique_ptr<TTF_Font, FaceCloser>(face)});
    return face;
}

float Font::Advance(char32_t codepoint, int pointSize, FontStyle style) const {
    TTF_Font* face = Face(pointSize, style);
    if (!face || !TTF_GlyphIsProvided32(face, codepoint)) return 0.0f;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(face, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0) return 0.0f;
    return static_cast<float>(advance);
}

bool Font::HasGlyph(char32_t codepoint) const {
    // Load has already opened this face, so the lookup reuses it.
    TTF_Font* face = Face(PROBE_POINT_SIZE, FontStyle::Normal);
    return face && TTF_GlyphIsProvided32(face, codepoint) != 0;
}

int Font::LineHeight(int pointSize) const {
    TTF_Font* face = Face(pointSize, FontStyle::Normal);
    return face ? TTF_FontLineSkip(face) : 0;
}

float Font::MeasureWidth(std::string_view utf8, int pointSize, FontStyle style) const {
    float width = 0.0f;
    // Utf8::Next moves offset past the code point it returns, so the loop has no increment of its
    // own.
    for (size_t offset = 0; offset < utf8.size();) width += Advance(Utf8::Next(utf8, offset), pointSize, style);
    return width;
}

}  // namespace engine
