#pragma once
// A window that shows one page at a time (the level select's worlds): next and back turn
// the page, and never past either end: the first page hides the back button and the last
// the next button, and a turn asked for at an end changes nothing.
#include <functional>
#include <vector>

#include "platform/engine/component.h"

namespace hop {

class GameObject;

class PagedWindow : public Cloneable<PagedWindow, Component> {
  public:
    using Handler = std::function<void()>;

    PagedWindow() = default;
    void remapReferences(const ReferenceMap& map) override;

    /// Pages in order; the first added is page 0. Only the current page is shown.
    void addPage(GameObject& page);
    const std::vector<GameObject*>& pages() const { return pages_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    /// Index of the page shown (0 with no pages).
    int page() const { return page_; }

    /// The buttons that turn back and on; hidden at the matching end.
    void setControls(GameObject* back, GameObject* next);
    /// Runs after every page turn (the click sound).
    void setOnTurn(Handler handler) { onTurn_ = std::move(handler); }

    /// Turns one page on or back; false (and nothing happens) at the last or first page.
    bool next();
    bool back();
    /// Shows page `index`, held to the pages there are; no turn handler.
    void showPage(int index);

  private:
    void refresh();

    std::vector<GameObject*> pages_;
    GameObject* back_ = nullptr;
    GameObject* next_ = nullptr;
    Handler onTurn_;
    int page_ = 0;
};

}  // namespace hop
