#pragma once
// Textures of rendered text lines, kept so that a label drawn every frame is rasterised once.
// Text is rendered white and coloured per vertex when drawn, so the key is independent of
// colour: font, raster size, style, outline width and the text itself. Bounded: when full,
// the least recently used entry is dropped.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Font;
enum class FontStyle : uint8_t;

class TextCache {
public:
    static constexpr size_t CAPACITY = 256;

    struct TextureDeleter {
        void operator()(SDL_Texture* texture) const;
    };
    struct Entry {
        std::unique_ptr<SDL_Texture, TextureDeleter> texture;
        int width = 0;   // pixels
        int height = 0;  // pixels
        uint64_t lastUse = 0;
    };

    explicit TextCache(SDL_Renderer* renderer);

    // The texture for this text, rendered on a miss; null when the text is empty or the
    // font cannot render it. `outline` > 0 renders the glyphs' outline ring of that many
    // pixels instead (it is `2 * outline` pixels larger in each dimension).
    const Entry* Get(const Font& font, int rasterSize, FontStyle style, int outline, std::string_view utf8);

    size_t Size() const { return entries_.size(); }
    // Texture renders since construction; a hit does not count.
    uint64_t Renders() const { return renders_; }

private:
    void BuildKey(const Font& font, int rasterSize, FontStyle style, int outline, std::string_view utf8);
    Entry Render(const Font& font, int rasterSize, FontStyle style, int outline, std::string_view utf8) const;
    void EvictOldest();

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Entry> entries_;
    std::string key_;  // reused lookup key
    uint64_t clock_ = 0;
    uint64_t renders_ = 0;
};

}  // namespace engine
