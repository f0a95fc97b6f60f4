#include "engine/render/Painter.h"

#include <SDL2/SDL.h>

#include <bit>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Capture.h"
#include "engine/render/Font.h"

namespace engine {

namespace {

// Width of the anti-aliasing ring, pixels: half inside the edge, half outside.
constexpr float FEATHER = 1.0f;
// Largest gap allowed between a curve and its chords, pixels.
constexpr float ARC_TOLERANCE = 0.2f;
constexpr int MIN_CIRCLE_SEGMENTS = 12;
constexpr int MAX_CIRCLE_SEGMENTS = 512;
// Sharp corners push feather vertices out by at most this many offsets (keeps spikes short).
constexpr float MITER_LIMIT = 3.0f;
// Consecutive path points closer than this (pixels) are merged.
constexpr float MIN_EDGE = 0.01f;
// Buffer sizes that cover a busy frame's largest shape without reallocating.
constexpr size_t PATH_RESERVE = 2048;
constexpr size_t VERTEX_RESERVE = 8192;
constexpr size_t INDEX_RESERVE = 24576;
// Text of up to this many pixels is rasterised at its exact size; above, sizes are rounded
// to steps of 1/8 of an octave, so a growing label re-renders only every ~6% of growth.
constexpr int EXACT_TEXT_SIZE = 16;
// Two triangles of a textured quad whose corners run round it.
constexpr int QUAD_INDICES[6] = {0, 1, 2, 0, 2, 3};
// A uv rect covering a whole texture.
constexpr Rect WHOLE_TEXTURE{0.0f, 0.0f, 1.0f, 1.0f};

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }

SDL_Color ToSdl(Color c, float alpha) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a * alpha)}; }

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Chords needed so that a circle of `radiusPixels` deviates less than ARC_TOLERANCE.
int ArcSegments(float radiusPixels, float sweepDegrees) {
    const float fraction = std::fabs(sweepDegrees) / 360.0f;
    int full = MIN_CIRCLE_SEGMENTS;
    if (radiusPixels > ARC_TOLERANCE) {
        const float step = 2.0f * std::acos(1.0f - ARC_TOLERANCE / radiusPixels);
        full = std::clamp(static_cast<int>(std::ceil(2.0f * PI / step)), MIN_CIRCLE_SEGMENTS, MAX_CIRCLE_SEGMENTS);
    }
    return std::max(1, static_cast<int>(std::ceil(full * fraction)));
}

// Largest on-screen radius of an ellipse with these local radii.
float PixelRadius(Vector2 radii, const Affine2& toPixels) {
    return std::max(toPixels.ApplyVector({radii.x, 0}).Magnitude(), toPixels.ApplyVector({0, radii.y}).Magnitude());
}

float SignedArea(const std::vector<Vector2>& path) {
    float area = 0.0f;
    for (size_t i = 0, n = path.size(); i < n; ++i) area += Cross(path[i], path[(i + 1) % n]);
    return area * 0.5f;
}

// Drops repeated points (and a closing copy of the first) that would give zero-length edges.
void RemoveRepeats(std::vector<Vector2>& path) {
    auto close = [](Vector2 a, Vector2 b) { return (a - b).SqrMagnitude() < MIN_EDGE * MIN_EDGE; };
    size_t kept = 0;
    for (size_t i = 0; i < path.size(); ++i)
        if (kept == 0 || !close(path[i], path[kept - 1])) path[kept++] = path[i];
    while (kept > 1 && close(path[kept - 1], path[0])) --kept;
    path.resize(kept);
}

int SnapRasterSize(float pixels) {
    const int size = std::clamp(static_cast<int>(std::lround(pixels)), Font::MIN_POINT_SIZE, Font::MAX_POINT_SIZE);
    if (size <= EXACT_TEXT_SIZE) return size;
    const int step = 1 << (std::bit_width(static_cast<unsigned>(size)) - 4);
    return std::min((size + step / 2) / step * step, Font::MAX_POINT_SIZE);
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer) : renderer_(renderer), texts_(renderer) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    path_.reserve(PATH_RESERVE);
    offsets_.reserve(PATH_RESERVE);
    earRing_.reserve(PATH_RESERVE);
    vertices_.reserve(VERTEX_RESERVE);
    indices_.reserve(INDEX_RESERVE);
    images_.reserve(IMAGE_CAPACITY);
    clips_.reserve(CLIP_RESERVE);
}

Painter::~Painter() = default;

Vector2 Painter::ViewportSize() const {
    // A supersampling target draws through a render scale: its pixels are the logical ones.
    // A texture being drawn into is the output while it is the target.
    int w = 0, h = 0;
    float scaleX = 1.0f, scaleY = 1.0f;
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer_)) SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
    else SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    return {static_cast<float>(w) / scaleX, static_cast<float>(h) / scaleY};
}

void Painter::Clear(Color color) {
    SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    triangles_ = 0;
}

void Painter::SetPixelSpace() { transform_ = Affine2{}; }

void Painter::SetCanvasSpace(float pixelsPerUnit) {
    transform_ = {pixelsPerUnit, 0, 0, -pixelsPerUnit, 0, ViewportSize().y};
}

// ---- shapes ------------------------------------------------------------------------------

void Painter::DrawShape(const Shape& shape, const Affine2& localToSpace, Color tint) {
    const Affine2 toPixels = transform_ * localToSpace * Affine2::TRS(shape.center, shape.rotation, {1, 1});
    const float scale = toPixels.MeanScale();
    if (scale <= 0.0f) return;
    const Color fill = shape.fill * tint;
    const Color outline = shape.outline * tint;
    const float outlinePixels = outline.a > 0.0f ? std::max(shape.outlineWidth, 0.0f) * scale : 0.0f;

    if (shape.kind == ShapeKind::Ring && std::fabs(shape.arcDegrees) >= 360.0f) {
        // A full ring is a stroke of its centre circle; its outline strokes both of its edges.
        const float radius = shape.size.x, width = shape.size.y;
        if (fill.a > 0.0f) StrokeCircle(radius, width * scale, fill, toPixels);
        if (outlinePixels > 0.0f)
            for (const float edge : {radius + width * 0.5f, radius - width * 0.5f})
                StrokeCircle(edge, outlinePixels, outline, toPixels);
    } else {
        path_.clear();
        const Fill mode = BuildPath(shape, toPixels);
        // The strip fill pairs point i with point n-1-i, so its repeats must stay.
        if (mode != Fill::Strip) RemoveRepeats(path_);
        if (path_.size() >= 3) {
            ComputeOffsets();
            if (fill.a > 0.0f) FillPath(mode, fill);
            if (outlinePixels > 0.0f) StrokePath(outlinePixels, outline);
        }
    }
    Flush();
}

Painter::Fill Painter::BuildPath(const Shape& shape, const Affine2& toPixels) {
    switch (shape.kind) {
        case ShapeKind::Circle: BuildEllipse({shape.size.x, shape.size.x}, toPixels); return Fill::Fan;
        case ShapeKind::Ellipse: BuildEllipse(shape.size, toPixels); return Fill::Fan;
        case ShapeKind::RoundedRect: BuildRoundedRect(shape.size, shape.cornerRadius, toPixels); return Fill::Fan;
        case ShapeKind::Polygon: BuildPolygon(shape.points, toPixels); return Fill::EarClip;
        case ShapeKind::Line:
            if (shape.points.size() >= 2) BuildCapsule(shape.points[0], shape.points[1], shape.size.x * 0.5f, toPixels);
            return Fill::Fan;
        case ShapeKind::Ring:
            // An arc is a band with two ends: filled as a polygon, outlined all round.
            BuildArcBand(shape.size.x, shape.size.y, shape.arcStart, shape.arcDegrees, toPixels);
            return Fill::Strip;
    }
    return Fill::Fan;
}

void Painter::StrokeCircle(float radius, float widthPixels, Color color, const Affine2& toPixels) {
    if (radius <= 0.0f) return;
    path_.clear();
    BuildEllipse({radius, radius}, toPixels);
    RemoveRepeats(path_);
    if (path_.size() < 3) return;
    ComputeOffsets();
    StrokePath(widthPixels, color);
}

void Painter::AppendArc(Vector2 center, Vector2 radii, float startDegrees, float sweepDegrees,
                        const Affine2& toPixels) {
    const bool full = std::fabs(sweepDegrees) >= 360.0f;
    const int segments = ArcSegments(PixelRadius(radii, toPixels), sweepDegrees);
    // A full circle closes on itself, so its last point would repeat the first.
    const int count = full ? segments : segments + 1;
    for (int k = 0; k < count; ++k) {
        const float t = (startDegrees + sweepDegrees * static_cast<float>(k) / segments) * DEG2RAD;
        path_.push_back(toPixels.Apply({center.x + radii.x * std::cos(t), center.y + radii.y * std::sin(t)}));
    }
}

void Painter::BuildEllipse(Vector2 radii, const Affine2& toPixels) { AppendArc({}, radii, 0.0f, 360.0f, toPixels); }

void Painter::BuildRoundedRect(Vector2 size, float cornerRadius, const Affine2& toPixels) {
    const Vector2 half = size * 0.5f;
    const float r = Clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
    const Vector2 inner = half - Vector2{r, r};
    // Corners counter-clockwise from the top right; a zero radius leaves the sharp corner.
    const Vector2 corners[] = {{inner.x, inner.y}, {-inner.x, inner.y}, {-inner.x, -inner.y}, {inner.x, -inner.y}};
    for (int i = 0; i < 4; ++i) {
        if (r > 0.0f) AppendArc(corners[i], {r, r}, 90.0f * i, 90.0f, toPixels);
        else path_.push_back(toPixels.Apply(corners[i]));
    }
}

void Painter::BuildCapsule(Vector2 from, Vector2 to, float radius, const Affine2& toPixels) {
    const Vector2 d = to - from;
    const float heading = d.SqrMagnitude() > 0.0f ? std::atan2(d.y, d.x) * RAD2DEG : 0.0f;
    AppendArc(to, {radius, radius}, heading - 90.0f, 180.0f, toPixels);
    AppendArc(from, {radius, radius}, heading + 90.0f, 180.0f, toPixels);
}

void Painter::BuildArcBand(float radius, float width, float startDegrees, float sweepDegrees,
                           const Affine2& toPixels) {
    const float outer = radius + width * 0.5f, inner = std::max(radius - width * 0.5f, 0.0f);
    // Both halves get the same number of points (the Strip fill pairs them up).
    const size_t before = path_.size();
    AppendArc({}, {outer, outer}, startDegrees, sweepDegrees, toPixels);
    const int segments = static_cast<int>(path_.size() - before) - 1;
    for (int k = segments; k >= 0; --k) {
        const float t = (startDegrees + sweepDegrees * static_cast<float>(k) / segments) * DEG2RAD;
        path_.push_back(toPixels.Apply({inner * std::cos(t), inner * std::sin(t)}));
    }
}

void Painter::BuildPolygon(const std::vector<Vector2>& points, const Affine2& toPixels) {
    for (const Vector2 p : points) path_.push_back(toPixels.Apply(p));
}

// ---- tessellation ------------------------------------------------------------------------

void Painter::ComputeOffsets() {
    const size_t n = path_.size();
    // Outward normal of edge d is (d.y, -d.x) for a positive-area path, (-d.y, d.x) otherwise.
    const float side = SignedArea(path_) >= 0.0f ? 1.0f : -1.0f;
    auto normal = [&](size_t i) {
        const Vector2 d = (path_[(i + 1) % n] - path_[i]).Normalized();
        return Vector2{d.y, -d.x} * side;
    };
    offsets_.resize(n);
    // A zero-length edge (the tip of a pie-shaped band) borrows its neighbour's normal.
    Vector2 previous = normal(n - 1);
    if (previous.SqrMagnitude() == 0.0f) previous = normal(n - 2);
    for (size_t i = 0; i < n; ++i) {
        Vector2 next = normal(i);
        if (next.SqrMagnitude() == 0.0f) next = previous;
        // The miter moves both adjacent edges by one unit: m · n = 1 for each edge normal.
        Vector2 miter = previous + next;
        const float along = Vector2::Dot(miter, next);
        miter = along > 1e-3f ? miter / along : next;
        if (miter.SqrMagnitude() > MITER_LIMIT * MITER_LIMIT) miter = miter.Normalized() * MITER_LIMIT;
        offsets_[i] = miter;
        previous = next;
    }
}

size_t Painter::EmitRing(float offset, Color color, float alpha) {
    const size_t first = vertices_.size();
    const SDL_Color c = ToSdl(color, alpha);
    for (size_t i = 0; i < path_.size(); ++i) {
        const Vector2 p = path_[i] + offsets_[i] * offset;
        vertices_.push_back(SDL_Vertex{{p.x, p.y}, c, {0.0f, 0.0f}});
    }
    return first;
}

void Painter::ConnectRings(size_t ringA, size_t ringB) {
    const size_t n = path_.size();
    for (size_t i = 0; i < n; ++i) {
        const int a0 = static_cast<int>(ringA + i), a1 = static_cast<int>(ringA + (i + 1) % n);
        const int b0 = static_cast<int>(ringB + i), b1 = static_cast<int>(ringB + (i + 1) % n);
        indices_.insert(indices_.end(), {a0, a1, b1, a0, b1, b0});
    }
}

void Painter::FillPath(Fill fill, Color color) {
    const size_t inner = EmitRing(-FEATHER * 0.5f, color, 1.0f);
    const size_t outer = EmitRing(FEATHER * 0.5f, color, 0.0f);
    Triangulate(inner, fill);
    ConnectRings(inner, outer);
}

void Painter::StrokePath(float widthPixels, Color color) {
    // Opaque core of width w - 1 between two feathers of 1 px. Strokes thinner than a pixel
    // keep the feathers and fade instead, so that their coverage stays proportional to w.
    const float solidHalf = std::max(widthPixels * 0.5f - FEATHER * 0.5f, 0.0f);
    const float featherHalf = solidHalf + FEATHER;
    const float alpha = std::min(widthPixels / FEATHER, 1.0f);
    const size_t rings[] = {EmitRing(-featherHalf, color, 0.0f), EmitRing(-solidHalf, color, alpha),
                            EmitRing(solidHalf, color, alpha), EmitRing(featherHalf, color, 0.0f)};
    for (int i = 0; i < 3; ++i) ConnectRings(rings[i], rings[i + 1]);
}

void Painter::Triangulate(size_t ring, Fill fill) {
    const int base = static_cast<int>(ring);
    const int n = static_cast<int>(path_.size());
    switch (fill) {
        case Fill::Fan:
            for (int i = 1; i + 1 < n; ++i) indices_.insert(indices_.end(), {base, base + i, base + i + 1});
            break;
        case Fill::Strip:
            // Point i of the first half faces point n-1-i of the second.
            for (int i = 0; i + 1 < n / 2; ++i) {
                const int a = base + i, b = base + i + 1, c = base + n - 1 - i, d = base + n - 2 - i;
                indices_.insert(indices_.end(), {a, b, c, b, d, c});
            }
            break;
        case Fill::EarClip: EarClip(ring); break;
    }
}

void Painter::EarClip(size_t ring) {
    const int base = static_cast<int>(ring);
    const float side = SignedArea(path_) >= 0.0f ? 1.0f : -1.0f;
    earRing_.resize(path_.size());
    for (size_t i = 0; i < earRing_.size(); ++i) earRing_[i] = static_cast<int>(i);

    auto inside = [&](Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
        return Cross(b - a, p - a) * side > 0.0f && Cross(c - b, p - b) * side > 0.0f &&
               Cross(a - c, p - c) * side > 0.0f;
    };
    auto isEar = [&](size_t at) {
        const size_t m = earRing_.size();
        const int ia = earRing_[(at + m - 1) % m], ib = earRing_[at], ic = earRing_[(at + 1) % m];
        const Vector2 a = path_[ia], b = path_[ib], c = path_[ic];
        if (Cross(b - a, c - b) * side <= 0.0f) return false;  // reflex or straight corner
        for (const int j : earRing_)
            if (j != ia && j != ib && j != ic && inside(path_[j], a, b, c)) return false;
        return true;
    };

    size_t at = 0, misses = 0;
    while (earRing_.size() > 3) {
        const size_t m = earRing_.size();
        at %= m;
        // A full lap without an ear means a degenerate (self-touching) path: clip anyway so
        // that the loop ends; the overlap is invisible under an opaque fill.
        if (isEar(at) || misses >= m) {
            indices_.insert(indices_.end(), {base + earRing_[(at + m - 1) % m], base + earRing_[at],
                                             base + earRing_[(at + 1) % m]});
            earRing_.erase(earRing_.begin() + static_cast<std::ptrdiff_t>(at));
            misses = 0;
        } else {
            ++at;
            ++misses;
        }
    }
    if (earRing_.size() == 3) indices_.insert(indices_.end(), {base + earRing_[0], base + earRing_[1], base + earRing_[2]});
}

void Painter::Flush() {
    if (!indices_.empty())
        SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
    triangles_ += static_cast<int>(indices_.size() / 3);
    vertices_.clear();
    indices_.clear();
}

// ---- text --------------------------------------------------------------------------------

void Painter::DrawText(std::string_view utf8, const Font& font, int pointSize, FontStyle style, Color color,
                       const Affine2& placement, const TextOptions& options) {
    if (utf8.empty() || pointSize <= 0) return;
    const Affine2 toPixels = transform_ * placement;
    const float screenScale = toPixels.MeanScale();
    if (screenScale <= 0.0f) return;
    // Through a render scale (a supersampling target) glyphs are rasterised at device pixels.
    float deviceScale = 1.0f, deviceScaleY = 1.0f;
    SDL_RenderGetScale(renderer_, &deviceScale, &deviceScaleY);
    const int raster = SnapRasterSize(static_cast<float>(pointSize) * screenScale * deviceScale);
    // Text-space units (glyph pixels at pointSize) per texel of the rasterised texture.
    const float unitsPerTexel = static_cast<float>(pointSize) / static_cast<float>(raster);

    const bool hasOutline = options.outlineWidth > 0.0f && options.outlineColor.a > 0.0f;
    const int outlineTexels = hasOutline ? std::max(1, static_cast<int>(std::lround(options.outlineWidth / unitsPerTexel))) : 0;
    const TextCache::Entry* ring = hasOutline ? texts_.Get(font, raster, style, outlineTexels, utf8) : nullptr;
    const TextCache::Entry* body = texts_.Get(font, raster, style, 0, utf8);
    if (!body) return;

    const Vector2 boxSize{body->width * unitsPerTexel, body->height * unitsPerTexel};
    const Vector2 origin{-options.pivot.x * boxSize.x, -options.pivot.y * boxSize.y};
    if (options.shadowColor.a > 0.0f)
        DrawTextLayer(*body, origin + options.shadowOffset, unitsPerTexel, toPixels, options.shadowColor);
    if (ring) {
        // The outline texture is outlineTexels larger on every side than the body's.
        const float grow = outlineTexels * unitsPerTexel;
        DrawTextLayer(*ring, origin - Vector2{grow, grow}, unitsPerTexel, toPixels, options.outlineColor);
    }
    DrawTextLayer(*body, origin, unitsPerTexel, toPixels, color);
}

void Painter::DrawTextLayer(const TextCache::Entry& entry, Vector2 origin, float unitsPerTexel,
                            const Affine2& toPixels, Color color) {
    // The texture's corners on screen: bottom-left, bottom-right and top-left in text space.
    const Vector2 size{entry.width * unitsPerTexel, entry.height * unitsPerTexel};
    DrawTexture(entry.texture.get(), WHOLE_TEXTURE,
                {toPixels.Apply(origin), toPixels.ApplyVector({size.x, 0}), toPixels.ApplyVector({0, size.y})}, color);
}

void Painter::DrawTexture(SDL_Texture* texture, const Rect& uv, const PixelQuad& quad, Color color) {
    SDL_SetTextureColorMod(texture, ToByte(color.r), ToByte(color.g), ToByte(color.b));
    SDL_SetTextureAlphaMod(texture, ToByte(color.a));
    const float u0 = Clamp01(uv.x), u1 = Clamp01(uv.x + uv.width);
    const float v0 = Clamp01(uv.y), v1 = Clamp01(uv.y + uv.height);
    const Vector2 right = quad.right, up = quad.up;
    const float width = right.Magnitude(), height = up.Magnitude();
    if (std::fabs(Vector2::Dot(right, up)) > 1e-3f * width * height) {
        // Sheared: only a general textured quad can show it.
        const Vector2 p[4] = {quad.origin, quad.origin + right, quad.origin + right + up, quad.origin + up};
        // Texture rows run top-down while v runs up: the bottom edge samples 1 - v0.
        const SDL_FPoint uvs[4] = {{u0, 1.0f - v0}, {u1, 1.0f - v0}, {u1, 1.0f - v1}, {u0, 1.0f - v1}};
        SDL_Vertex vertices[4];
        for (int i = 0; i < 4; ++i) vertices[i] = SDL_Vertex{{p[i].x, p[i].y}, {255, 255, 255, 255}, uvs[i]};
        SDL_RenderGeometry(renderer_, texture, vertices, 4, QUAD_INDICES, 6);
        triangles_ += 2;
        return;
    }
    // A rotated rectangle: the copy path filters when rotating, also in the software renderer,
    // whose triangles sample small textures badly and which copies a quad turned a quarter
    // turn as a mirrored rect.
    int textureWidth = 0, textureHeight = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
    const auto texel = [](float t, int size) { return static_cast<int>(std::lround(t * static_cast<float>(size))); };
    SDL_Rect src{texel(std::min(u0, u1), textureWidth), texel(1.0f - std::max(v0, v1), textureHeight), 0, 0};
    src.w = texel(std::max(u0, u1), textureWidth) - src.x;
    src.h = texel(1.0f - std::min(v0, v1), textureHeight) - src.y;
    if (src.w <= 0 || src.h <= 0) return;
    const Vector2 center = quad.origin + (right + up) * 0.5f;
    const float degrees = std::atan2(right.y, right.x) * RAD2DEG;  // clockwise on screen, as SDL wants
    // The texture's up maps to screen up (negative cross) unless the drawing space is y-down;
    // a uv rect running backwards mirrors the picture too.
    const bool flipV = (Cross(right, up) > 0.0f) != (v1 < v0);
    const int flip = (flipV ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE) | (u1 < u0 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    SDL_FRect dst{center.x - width * 0.5f, center.y - height * 0.5f, width, height};
    // Upright at its own size lands texels on whole pixels: no resampling blur.
    float deviceScale = 1.0f, deviceScaleY = 1.0f;
    SDL_RenderGetScale(renderer_, &deviceScale, &deviceScaleY);
    if (std::fabs(degrees) < 0.01f && std::fabs(width * deviceScale - static_cast<float>(src.w)) < 0.5f) {
        const float pixel = 1.0f / deviceScale;
        dst = {std::round(dst.x * deviceScale) * pixel, std::round(dst.y * deviceScale) * pixel, src.w * pixel,
               src.h * pixel};
    }
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, degrees, nullptr, static_cast<SDL_RendererFlip>(flip));
    triangles_ += 2;
}

// ---- images -------------------------------------------------------------------------------

void Painter::DrawImage(const std::shared_ptr<const PixelImage>& image, const Affine2& unitToSpace, const Rect& uvRect,
                        Color tint) {
    if (!image || image->width <= 0 || image->height <= 0 || tint.a <= 0.0f) return;
    SDL_Texture* texture = TextureFor(image).texture.get();
    if (!texture) return;
    const Affine2 toPixels = transform_ * unitToSpace;
    DrawTexture(texture, uvRect, {toPixels.Apply({0, 0}), toPixels.ApplyVector({1, 0}), toPixels.ApplyVector({0, 1})},
                tint);
}

const Painter::ImageTexture& Painter::TextureFor(const std::shared_ptr<const PixelImage>& image) {
    ++imageClock_;
    for (ImageTexture& entry : images_) {
        // Same owner and same object: the very image (an owner alive in `image` has not expired).
        const bool sameOwner = !entry.owner.owner_before(image) && !image.owner_before(entry.owner);
        if (sameOwner && entry.image == image.get()) {
            entry.lastUse = imageClock_;
            return entry;
        }
        // Released images give their textures back at once: screenshots are large.
        if (entry.image && entry.owner.expired()) {
            entry.texture.reset();
            entry.owner.reset();
            entry.image = nullptr;
        }
    }
    ImageTexture& entry = FreeImageEntry();
    entry.owner = image;
    entry.image = image.get();
    entry.lastUse = imageClock_;
    Upload(entry, *image);
    return entry;
}

Painter::ImageTexture& Painter::FreeImageEntry() {
    for (ImageTexture& entry : images_)
        if (!entry.image) return entry;
    if (images_.size() < IMAGE_CAPACITY) return images_.emplace_back();
    ImageTexture& oldest = *std::min_element(images_.begin(), images_.end(), [](const ImageTexture& a, const ImageTexture& b) {
        return a.lastUse < b.lastUse;
    });
    oldest.texture.reset();
    return oldest;
}

void Painter::Upload(ImageTexture& entry, const PixelImage& image) {
    ++imageUploads_;
    entry.texture.reset();
    const size_t expected = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
    if (image.rgba.size() < expected) {
        Log::Warning("painter: an image of " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                     " has too few pixels; not drawn");
        return;
    }
    entry.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width,
                                          image.height));
    if (!entry.texture) {
        // Kept as an empty entry, so that a refused image is reported once, not every frame.
        Log::Warning(std::string("painter: no texture for an image: ") + SDL_GetError());
        return;
    }
    SDL_UpdateTexture(entry.texture.get(), nullptr, image.rgba.data(), image.width * 4);
    SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
}

// ---- clipping -----------------------------------------------------------------------------

void Painter::PushClip(const Rect& rect, const Affine2& localToSpace) {
    const Affine2 toPixels = transform_ * localToSpace;
    const Vector2 corners[4] = {toPixels.Apply({rect.x, rect.y}), toPixels.Apply({rect.x + rect.width, rect.y}),
                                toPixels.Apply({rect.x, rect.y + rect.height}),
                                toPixels.Apply({rect.x + rect.width, rect.y + rect.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vector2 p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    int x0 = static_cast<int>(std::floor(minX)), y0 = static_cast<int>(std::floor(minY));
    int x1 = static_cast<int>(std::ceil(maxX)), y1 = static_cast<int>(std::ceil(maxY));
    if (!clips_.empty()) {
        const PixelBox& outer = clips_.back();
        x0 = std::max(x0, outer.x);
        y0 = std::max(y0, outer.y);
        x1 = std::min(x1, outer.x + outer.width);
        y1 = std::min(y1, outer.y + outer.height);
    }
    clips_.push_back({x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)});
    ApplyClip();
}

void Painter::PopClip() {
    if (clips_.empty()) {
        Log::Warning("painter: PopClip without a PushClip");
        return;
    }
    clips_.pop_back();
    ApplyClip();
}

void Painter::ApplyClip() const {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const PixelBox& box = clips_.back();
    const SDL_Rect rect{box.x, box.y, box.width, box.height};
    SDL_RenderSetClipRect(renderer_, &rect);
}

}  // namespace engine
