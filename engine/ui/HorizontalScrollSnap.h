#pragma once
// A strip of pages that the player drags sideways and that comes to rest on one page. Sits on
// the viewport object (a RectTransform with a raycast target, so drags on empty space count);
// `content` is the strip, whose children are the pages. At Start the pages are laid out side
// by side: child i at anchoredPosition.x = i * PageWidth(). Page i is shown when
// content.anchoredPosition.x = -i * PageWidth().
//
// A drag moves the strip with the pointer (clamped between the first and the last page). On
// release it eases out over snapDuration (real time) to the nearest page, or, when the strip
// was moving faster than flickSpeed, to the next page in the direction of the flick. Presses
// that never become drags reach the buttons on the cards as usual.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class RectTransform;

class HorizontalScrollSnap : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    RectTransform* content = nullptr;
    // Canvas units from one page to the next; 0 = the width of this object's rect.
    float pageSpacing = 0.0f;
    // Canvas units per second of strip movement above which a release moves on a page.
    float flickSpeed = 800.0f;
    float snapDuration = 0.25f;  // seconds
    // The page the strip rests on or is heading to, whenever that changes.
    Event<int> onPageChanged;

    int CurrentPage() const { return currentPage_; }
    int PageCount() const;
    float PageWidth() const;
    bool IsDragging() const { return dragging_; }
    bool IsSnapping() const { return snapping_; }

    // Eases to the page (clamped to the pages there are).
    void GoToScreen(int page);
    void NextScreen() { GoToScreen(currentPage_ + 1); }
    void PreviousScreen() { GoToScreen(currentPage_ - 1); }
    // At once: the strip at its start (anchoredPosition zero), page 0, no drag, no easing.
    void ResetToStart();
    // Lays the pages out side by side, PageWidth() apart (Start does it once).
    void DistributePages();

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    void Start() override;
    void Update() override;
    // A strip hidden while it moves rests on its page at once.
    void OnDisable() override;

private:
    // Folds this frame's drag movement into the smoothed strip velocity.
    void SampleVelocity();
    void SetCurrentPage(int page);
    float FirstPageX() const { return 0.0f; }
    float LastPageX() const;

    int currentPage_ = 0;
    bool dragging_ = false;
    int dragPointer_ = 0;
    float frameMovement_ = 0.0f;  // canvas units dragged since the last velocity sample
    float velocity_ = 0.0f;       // canvas units per second, + = toward earlier pages
    bool snapping_ = false;
    float snapFrom_ = 0.0f;
    float snapTo_ = 0.0f;
    float snapElapsed_ = 0.0f;
};

}  // namespace engine
