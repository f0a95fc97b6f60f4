#pragma once
// Draws vector shapes and text into an SDL_Renderer (a window's, or a software renderer on a
// surface for headless capture). Shapes are tessellated into triangles on the CPU and
// submitted with SDL_RenderGeometry; every edge gets a feather ring one pixel wide whose
// outer vertices are transparent, which is the anti-aliasing. Outlines are strokes centred on
// the shape's edge. Curves get as many segments as their size on screen needs.
//
// Coordinates: the painter holds the current mapping from the caller's space to pixels
// (origin top-left, y down). The render system sets it to the camera's world-to-pixel mapping
// (world y up); the UI switches to canvas or pixel space for its overlay.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Shape.h"
#include "engine/render/TextCache.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class Font;
enum class FontStyle : uint8_t;
struct PixelImage;

// How a text block sits on its placement and what is drawn behind it for readability.
// Text space is in glyph pixels at the requested point size, x right, y up; its origin is the
// point of the text box given by `pivot` (0,0 bottom-left, 0.5,0.5 centre, 1,1 top-right).
struct TextOptions {
    Vector2 pivot{0.5f, 0.5f};
    Color outlineColor = Color::Clear();
    float outlineWidth = 0.0f;  // glyph pixels; 0 = no outline
    Color shadowColor = Color::Clear();
    Vector2 shadowOffset{};  // glyph pixels, y up; the shadow is skipped when its colour is clear
};

class Painter {
public:
    // The renderer is borrowed and must outlive the painter (the back end owns both).
    explicit Painter(SDL_Renderer* renderer);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    SDL_Renderer* NativeRenderer() const { return renderer_; }
    // Size of the output in pixels (logical ones when the renderer draws through a scale).
    Vector2 ViewportSize() const;

    void Clear(Color color);

    // Current mapping from drawing space to pixels.
    void SetTransform(const Affine2& toPixels) { transform_ = toPixels; }
    const Affine2& GetTransform() const { return transform_; }
    // Drawing space = pixels: origin top-left, y down (matches Input::MousePosition).
    void SetPixelSpace();
    // Drawing space = canvas units: origin bottom-left, y up, `pixelsPerUnit` pixels per unit.
    void SetCanvasSpace(float pixelsPerUnit);

    // Fills and outlines `shape`, whose points are in a local space that `localToSpace` maps
    // into the current drawing space. `tint` multiplies the shape's colours (alpha too).
    void DrawShape(const Shape& shape, const Affine2& localToSpace, Color tint);

    // Draws one line of UTF-8 text in `color`. `placement` maps text space (see TextOptions)
    // into the current drawing space; text space is y up, so in pixel space (y down) a
    // placement without a y flip shows the text mirrored. Glyphs are rasterised white at the
    // size they take on screen, rounded to a few cached sizes, so scaled text stays crisp, and
    // coloured when drawn, so a colour change costs no re-render.
    void DrawText(std::string_view utf8, const Font& font, int pointSize, FontStyle style,
                  Color color, const Affine2& placement, const TextOptions& options = {});

    // Draws `image` stretched over the unit square (0,0 bottom-left, 1,1 top-right), which
    // `unitToSpace` maps into the current drawing space, its colours multiplied by `tint`.
    // `uvRect` is the part of the image shown, in 0..1 of it with 0,0 at its bottom-left;
    // corners outside 0..1 are clamped to its edges. The pixels are uploaded into a texture
    // the first time an image is drawn, and that texture is drawn for as long as the image
    // lives: images are immutable once shown, a new picture is a new image.
    void DrawImage(const std::shared_ptr<const PixelImage>& image, const Affine2& unitToSpace, const Rect& uvRect,
                   Color tint);
    // Textures made from images since construction; drawing a cached image does not count.
    uint64_t ImageUploads() const { return imageUploads_; }

    // Limits drawing to `rect`, in a local space that `localToSpace` maps into the current
    // drawing space, within the clip already in force. The clip is whole pixels: the rect's
    // bounding box on screen, rounded outwards (a turned rect clips to its bounding box).
    // Every push needs its pop.
    void PushClip(const Rect& rect, const Affine2& localToSpace = Affine2{});
    void PopClip();

    // Triangles submitted since the last Clear; lets tests and benches see tessellation cost.
    int TrianglesThisFrame() const { return triangles_; }
    const TextCache& Texts() const { return texts_; }

private:
    // A clip in pixels: origin top-left, y down.
    struct PixelBox {
        int x = 0, y = 0, width = 0, height = 0;
    };
    // The texture of one image, known by the image's owner: a released image's texture is
    // freed, and a new image at the same address is never mistaken for it.
    struct ImageTexture {
        std::weak_ptr<const PixelImage> owner;
        const PixelImage* image = nullptr;
        std::unique_ptr<SDL_Texture, TextCache::TextureDeleter> texture;  // null when SDL refused it
        uint64_t lastUse = 0;
    };
    // Images with a texture at once; a busy screen shows a handful.
    static constexpr size_t IMAGE_CAPACITY = 16;
    static constexpr size_t CLIP_RESERVE = 8;

    // How the interior of a closed path is split into triangles.
    enum class Fill {
        Fan,      // convex path: fan from the first point
        Strip,    // two halves of equal length facing each other (an arc band)
        EarClip,  // any simple polygon
    };

    // Path builders: append points in pixels to path_.
    Fill BuildPath(const Shape& shape, const Affine2& toPixels);
    void AppendArc(Vector2 center, Vector2 radii, float startDegrees, float sweepDegrees,
                   const Affine2& toPixels);
    void BuildEllipse(Vector2 radii, const Affine2& toPixels);
    void BuildRoundedRect(Vector2 size, float cornerRadius, const Affine2& toPixels);
    void BuildCapsule(Vector2 from, Vector2 to, float radius, const Affine2& toPixels);
    void BuildArcBand(float radius, float width, float startDegrees, float sweepDegrees, const Affine2& toPixels);
    void BuildPolygon(const std::vector<Vector2>& points, const Affine2& toPixels);
    void StrokeCircle(float radius, float widthPixels, Color color, const Affine2& toPixels);

    // Tessellators: turn path_ into vertices and indices.
    void FillPath(Fill fill, Color color);
    void StrokePath(float widthPixels, Color color);
    void ComputeOffsets();
    size_t EmitRing(float offset, Color color, float alpha);
    void ConnectRings(size_t ringA, size_t ringB);
    void Triangulate(size_t ring, Fill fill);
    void EarClip(size_t ring);
    void Flush();

    void DrawTextLayer(const TextCache::Entry& entry, Vector2 origin, float unitsPerTexel,
                       const Affine2& toPixels, Color color);
    // Where a texture lands, in pixels: its bottom-left corner and its edges along u and v.
    struct PixelQuad {
        Vector2 origin, right, up;
    };
    // Draws the part `uv` of a texture (0..1, v up) over `quad`, multiplied by `color`.
    void DrawTexture(SDL_Texture* texture, const Rect& uv, const PixelQuad& quad, Color color);

    // The cached texture of `image`, uploaded on a miss into a free or the least recently used entry.
    const ImageTexture& TextureFor(const std::shared_ptr<const PixelImage>& image);
    ImageTexture& FreeImageEntry();
    void Upload(ImageTexture& entry, const PixelImage& image);
    void ApplyClip() const;

    SDL_Renderer* renderer_;
    Affine2 transform_{};
    // Scratch buffers, kept between frames so that steady-state drawing does not allocate.
    std::vector<Vector2> path_;     // closed, pixels, no repeated points
    std::vector<Vector2> offsets_;  // per path point: outward miter for a 1 px offset
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<int> earRing_;
    TextCache texts_;
    std::vector<ImageTexture> images_;
    std::vector<PixelBox> clips_;  // innermost last
    uint64_t imageClock_ = 0;
    uint64_t imageUploads_ = 0;
    int triangles_ = 0;
};

}  // namespace engine
