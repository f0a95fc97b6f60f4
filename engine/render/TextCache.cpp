/*
 * Turns text requests into SDL textures and keeps them in a bounded map. A request is packed into
 * a byte key and looked up; a miss makes room, rasterises the line and stores the result, even a
 * failed one. A counter that rises with each lookup stamps the entry used, which gives eviction
 * its order.
 */
#include "engine/render/TextCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "engine/render/Font.h"

namespace engine {

namespace {
// Longest text line kept in the reused key without reallocating.
constexpr size_t KEY_RESERVE = 256;
}  // namespace

void TextCache::TextureDeleter::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }

// The cache must be destroyed before the SDL renderer, which frees its own textures when it goes.
TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {
    entries_.reserve(CAPACITY + 1);
    key_.reserve(KEY_RESERVE);
}

void TextCache::BuildKey(const Font& font, int rasterSize, FontStyle style, int outline, std::string_view utf8) {
    // Fixed-width binary header, then the text: two keys are equal only for the same request.
    key_.clear();
    const uint32_t header[] = {font.Id(), static_cast<uint32_t>(rasterSize), static_cast<uint32_t>(style),
                               static_cast<uint32_t>(outline)};
    key_.append(reinterpret_cast<const char*>(header), sizeof header);
    key_.append(utf8);
}

// The returned entry stays in place when the map grows, but a later miss may evict it, so use it
// before asking for more text.
const TextCache::Entry* TextCache::Get(const Font& font, int rasterSize, FontStyle style, int outline,
                                       std::string_view utf8) {
    if (utf8.empty()) return nullptr;
    BuildKey(font, rasterSize, style, outline, utf8);
    ++clock_;
    if (const auto it = entries_.find(key_); it != entries_.end()) {
        it->second.lastUse = clock_;
        return it->second.texture ? &it->second : nullptr;
    }
    // Evicting before the insert keeps the map at CAPACITY entries or fewer.
    if (entries_.size() >= CAPACITY) EvictOldest();
    Entry entry = Render(font, rasterSize, style, outline, utf8);
    entry.lastUse = clock_;
    ++renders_;
    // A failed render is cached too (without a texture) so it is not retried every frame.
    const auto [it, inserted] = entries_.emplace(key_, std::move(entry));
    return it->second.texture ? &it->second : nullptr;
}

TextCache::Entry TextCache::Render(const Font& font, int rasterSize, FontStyle style, int outline,
                                   std::string_view utf8) const {
    TTF_Font* face = font.Face(rasterSize, style);
    if (!face) return {};
    TTF_SetFontOutline(face, outline);
    // The view need not end in a zero byte, which SDL_ttf's C string call requires.
    const std::string text(utf8);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(face, text.c_str(), SDL_Color{255, 255, 255, 255});
    // The outline is a setting stored on the face, so it is cleared before the failure check;
    // otherwise it would carry over to the next use of that face.
    TTF_SetFontOutline(face, 0);
    if (!surface) return {};
    Entry entry;
    entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface));
    entry.width = surface->w;
    entry.height = surface->h;
    SDL_FreeSurface(surface);
    if (entry.texture) {
        SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
    }
    return entry;
}

void TextCache::EvictOldest() {
    auto oldest = entries_.begin();
    // A linear scan, at most 256 entries, run only on a miss with a full map.
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->second.lastUse < oldest->second.lastUse) oldest = it;
    if (oldest != entries_.end()) entries_.erase(oldest);
}

}  // namespace engine
