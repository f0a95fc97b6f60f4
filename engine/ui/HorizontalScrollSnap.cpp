/*
 * Turns a sideways drag into strip movement and a smoothed speed, and turns the release into an
 * eased move to one page. The drag handlers and GoToScreen set the state that Update advances
 * frame by frame. Dragging and easing exclude each other: a new drag stops the easing, and
 * GoToScreen ends the drag. Later pages lie at more negative x.
 */
#include "engine/ui/HorizontalScrollSnap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/tween/Ease.h"
#include "engine/ui/LayoutMapping.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Weight of the newest frame in the velocity average: a release judges the last few frames.
constexpr float VELOCITY_SMOOTHING = 0.5f;
// A flick from just past a page boundary still counts from that page.
constexpr float PAGE_EPSILON = 1e-3f;
}  // namespace

int HorizontalScrollSnap::PageCount() const {
    return content ? static_cast<int>(content->GetObject().transform.ChildCount()) : 0;
}

float HorizontalScrollSnap::PageWidth() const {
    if (pageSpacing > 0.0f) return pageSpacing;
    const auto* viewport = GetComponent<RectTransform>();
    return viewport ? viewport->WorldRect().width : 0.0f;
}

// With 3 pages 800 wide this is -1600. The max keeps an empty strip at 0, level with FirstPageX,
// so the clamp in OnDrag has ordered bounds.
float HorizontalScrollSnap::LastPageX() const {
    return -static_cast<float>(std::max(0, PageCount() - 1)) * PageWidth();
}

// A child without a RectTransform is skipped but still uses up its slot, which keeps indices in
// step with PageCount.
void HorizontalScrollSnap::DistributePages() {
    if (!content) return;
    const float width = PageWidth();
    const auto& pages = content->GetObject().transform.Children();
    for (size_t i = 0; i < pages.size(); ++i)
        if (auto* page = pages[i]->GetObject().GetComponent<RectTransform>())
            page->anchoredPosition.x = static_cast<float>(i) * width;
}

void HorizontalScrollSnap::Start() { DistributePages(); }

// The field is written before the event fires, so a listener reading CurrentPage gets the new
// page.
void HorizontalScrollSnap::SetCurrentPage(int page) {
    if (page == currentPage_) return;
    currentPage_ = page;
    onPageChanged.Invoke(page);
}

void HorizontalScrollSnap::GoToScreen(int page) {
    const int count = PageCount();
    if (!content || count == 0 || PageWidth() <= 0.0f) return;
    page = std::clamp(page, 0, count - 1);
    dragging_ = false;
    snapFrom_ = content->anchoredPosition.x;
    snapTo_ = -static_cast<float>(page) * PageWidth();
    snapElapsed_ = 0.0f;
    snapping_ = snapFrom_ != snapTo_;
    SetCurrentPage(page);
}

void HorizontalScrollSnap::ResetToStart() {
    dragging_ = snapping_ = false;
    velocity_ = frameMovement_ = 0.0f;
    if (content) content->anchoredPosition = {};
    SetCurrentPage(0);
}

void HorizontalScrollSnap::OnBeginDrag(PointerEventData& data) {
    if (dragging_ || !content) return;  // a second finger does not take the strip over
    dragging_ = true;
    snapping_ = false;
    dragPointer_ = data.pointerId;
    velocity_ = frameMovement_ = 0.0f;
}

void HorizontalScrollSnap::OnDrag(PointerEventData& data) {
    if (!dragging_ || data.pointerId != dragPointer_ || !content) return;
    const float dx = CanvasToLayoutVector(ParentLayoutToCanvas(*content), data.CanvasDelta()).x;
    // Counted before clamping, so pushing against an end page still builds up velocity.
    frameMovement_ += dx;
    content->anchoredPosition.x = std::clamp(content->anchoredPosition.x + dx, LastPageX(), FirstPageX());
}

void HorizontalScrollSnap::OnEndDrag(PointerEventData& data) {
    if (!dragging_ || data.pointerId != dragPointer_ || !content) return;
    // A release in a frame of its own adds no stillness: the strip moved until the last move.
    if (frameMovement_ != 0.0f) SampleVelocity();
    dragging_ = false;
    const float width = PageWidth();
    if (width <= 0.0f) return;
    // In pages from the first; the strip moves left (velocity < 0) toward later pages.
    const float position = -content->anchoredPosition.x / width;
    float target = std::round(position);
    // At position 1.2 a fast leftward release gives ceil(1.199) = 2, a fast rightward one
    // floor(1.201) = 1, and a slow one rounds to 1. At 1.0005 leftward, ceil(0.9995) gives 1, not
    // 2.
    if (velocity_ < -flickSpeed) target = std::ceil(position - PAGE_EPSILON);
    else if (velocity_ > flickSpeed) target = std::floor(position + PAGE_EPSILON);
    GoToScreen(static_cast<int>(target));
}

// Moves the average halfway to the newest speed: a steady 1000 from rest reads 500, 750, 875. When
// no time has passed, the movement is kept for the next sample.
void HorizontalScrollSnap::SampleVelocity() {
    const float dt = GetScene().time.unscaledDeltaTime;
    if (dt <= 0.0f) return;
    velocity_ += (frameMovement_ / dt - velocity_) * VELOCITY_SMOOTHING;
    frameMovement_ = 0.0f;
}

void HorizontalScrollSnap::Update() {
    // Runs on still frames too, so holding the strip in place halves the velocity each time and a
    // later release is no flick.
    if (dragging_) SampleVelocity();
    if (!snapping_ || !content) return;
    snapElapsed_ += GetScene().time.unscaledDeltaTime;
    const float t = snapDuration > 0.0f ? snapElapsed_ / snapDuration : 1.0f;
    snapping_ = t < 1.0f;
    // The last step writes snapTo_ itself, so the strip lands exactly on the page.
    content->anchoredPosition.x = snapping_ ? snapFrom_ + (snapTo_ - snapFrom_) * ApplyEase(Ease::OutCubic, t) : snapTo_;
}

void HorizontalScrollSnap::OnDisable() {
    dragging_ = false;
    if (snapping_ && content) content->anchoredPosition.x = snapTo_;
    snapping_ = false;
}

}  // namespace engine
