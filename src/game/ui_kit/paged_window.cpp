/*
 * Holds the shown page as an index, `page_`. addPage(), setControls() and showPage() end in
 * refresh(), which brings the active flags of pages and buttons in line with it.
 */
#include "game/ui_kit/paged_window.h"

#include <algorithm>

#include "platform/engine/game_object.h"

namespace hop {

void PagedWindow::remapReferences(const ReferenceMap& map) {
    for (GameObject*& page : pages_) page = map.remap(page);
    back_ = map.remap(back_);
    next_ = map.remap(next_);
}

void PagedWindow::addPage(GameObject& page) {
    pages_.push_back(&page);
    refresh();
}

void PagedWindow::setControls(GameObject* back, GameObject* next) {
    back_ = back;
    next_ = next;
    refresh();
}

bool PagedWindow::next() {
    if (page_ + 1 >= pageCount()) return false;
    showPage(page_ + 1);
    // Runs after the refresh, so the handler already sees the new page.
    if (onTurn_) onTurn_();
    return true;
}

bool PagedWindow::back() {
    if (page_ <= 0) return false;
    showPage(page_ - 1);
    if (onTurn_) onTurn_();
    return true;
}

void PagedWindow::showPage(int index) {
    // std::clamp needs low <= high, which fails with no pages (0 and -1). With three pages, 7
    // becomes 2.
    page_ = pages_.empty() ? 0 : std::clamp(index, 0, pageCount() - 1);
    refresh();
}

void PagedWindow::refresh() {
    for (int i = 0; i < pageCount(); ++i)
        if (GameObject* page = pages_[static_cast<size_t>(i)];
            page && page->activeSelf() != (i == page_))
            page->setActive(i == page_);
    if (back_ && back_->activeSelf() != (page_ > 0)) back_->setActive(page_ > 0);
    const bool more = page_ + 1 < pageCount();
    if (next_ && next_->activeSelf() != more) next_->setActive(more);
}

}  // namespace hop
