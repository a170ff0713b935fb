/*
 * Screen pieces are built here in layers: element and fill create an object with a UiRect, picture
 * and label put an Image or a Text on it, and the boards, buttons, counters and windows are
 * combinations of these. The kit keeps no list of what it makes; the caller gets references to
 * objects in the engine's scene. The child names "Icon" and "Pages" matter to code as well as to
 * people, since later calls find those children by name. focusNavigation differs from the rest in
 * making a second canvas with no parent.
 */
#include "game/ui_kit/ui_kit.h"

#include <algorithm>

#include "game/ui_kit/focus_navigator.h"
#include "game/ui_kit/paged_window.h"
#include "game/ui_kit/toggle.h"
#include "platform/engine/engine.h"
#include "platform/services/assets.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"

namespace hop {

using namespace ui_style;

Sprite UiKit::sprite(const Engine& engine, std::string_view name) {
    return engine.services().assets().sprites.get("ui", name);
}

// Each side grows on its own, so the proportions may change: {600, 100} becomes {600, 120}, while
// {150, 162.5} comes back as it is.
Vec2 UiKit::touchSize(Vec2 size) {
    return {std::max(size.x, kMinTouch), std::max(size.y, kMinTouch)};
}

GameObject& UiKit::element(GameObject& parent, std::string name, Vec2 anchor, Vec2 position,
                           Vec2 size) const {
    GameObject& object = engine_.createObject(std::move(name), &parent);
    object.addComponent<UiRect>().place(anchor, position, size);
    return object;
}

GameObject& UiKit::fill(GameObject& parent, std::string name, float margin) const {
    GameObject& object = engine_.createObject(std::move(name), &parent);
    object.addComponent<UiRect>().stretch(margin);
    return object;
}

Image& UiKit::picture(GameObject& object, std::string_view spriteName, bool sliced) const {
    Image& image = object.addComponent<Image>(sprite(engine_, spriteName));
    // Slicing keeps the borders of a board or wide face undistorted at any size. Round faces and
    // icons have no such borders and would be squashed, so they are fitted inside their rectangle
    // instead.
    if (sliced)
        image.setType(Image::Type::Sliced);
    else
        image.setPreserveAspect(true);
    return image;
}

Text& UiKit::label(GameObject& object, std::string text, float size, TextAlign align) const {
    Text& t = object.addComponent<Text>(std::move(text));
    t.setFontSize(size);
    t.setAlignment(align);
    t.setColor(kCaption);
    t.setOutline(kCaptionRim, kCaptionRimWidth);
    return t;
}

Text& UiKit::caption(GameObject& parent, std::string text, float size, TextAlign align) const {
    return label(fill(parent, "Label"), std::move(text), size, align);
}

Image& UiKit::icon(GameObject& parent, std::string_view spriteName, float margin) const {
    Image& image = picture(fill(parent, "Icon", margin), spriteName);
    image.setRaycastTarget(false);
    return image;
}

GameObject& UiKit::panel(GameObject& parent, std::string name, Vec2 anchor, Vec2 position,
                         Vec2 size) const {
    GameObject& board = element(parent, std::move(name), anchor, position, size);
    picture(board, "panel", true);
    return board;
}

// The board is a child of the veil, so switching root off hides the whole window, while content
// belongs under board.
Modal UiKit::modal(GameObject& parent, std::string name, float boardHeight) const {
    GameObject& root = fill(parent, std::move(name));
    root.addComponent<Image>().setColor(kDim);  // the veil also keeps touches off what is under
    root.addComponent<ModalLayer>();
    GameObject& board = panel(root, "Board", kCentre, {0, 0}, {880, boardHeight});
    return {&root, &board};
}

Text& UiKit::title(GameObject& board, std::string text, float size) const {
    // The holder hangs from the middle of the board's top edge, 70 below it. On a modal's board,
    // 880 wide, its 800 leaves 40 free on either side.
    GameObject& holder = element(board, "Title", kTopCentre, {0, -70}, {800, 140});
    return label(holder, std::move(text), size);
}

PagedWindow& UiKit::pagedWindow(GameObject& parent, std::string name, Vec2 anchor, Vec2 position,
                                Vec2 size, Handler onTurn) const {
    GameObject& root = element(parent, std::move(name), anchor, position, size);
    // The pages' holder comes first in the tree, so the paging buttons stay on top.
    fill(root, "Pages");
    PagedWindow& window = root.addComponent<PagedWindow>();
    window.setOnTurn(std::move(onTurn));
    // The click handlers keep a reference to the window component, so it has to live as long as
    // the buttons do; both sit under the same root.
    Button& back = iconButton(root, "BackBtn", Tone::Move, "icon_left", kBottomLeft, {20, 20}, 150,
                              [&window] { window.back(); });
    // The offset is measured from the lower right corner, hence the negative x: the button's own
    // right edge lies 20 inside the window's.
    Button& next = iconButton(root, "NextBtn", Tone::Move, "icon_right", kBottomRight, {-20, 20},
                              150, [&window] { window.next(); });
    window.setControls(&back.gameObject(), &next.gameObject());
    return window;
}

GameObject& UiKit::addPage(PagedWindow& window, std::string name) const {
    // A window without a "Pages" child takes the page directly. Such a page comes after the
    // children already there, so it would lie over any paging buttons among them.
    GameObject* holder = window.gameObject().findChild("Pages");
    GameObject& page = fill(holder ? *holder : window.gameObject(), std::move(name));
    window.addPage(page);
    return page;
}

Button& UiKit::labelledButton(GameObject& parent, std::string name, std::string text, Tone tone,
                              Vec2 position, Handler onClick, Vec2 size, Vec2 anchor) const {
    GameObject& object = element(parent, std::move(name), anchor, position, touchSize(size));
    picture(object, wideFace(tone), true);
    Button& button = object.addComponent<Button>();
    // Calling an empty std::function throws, so an empty handler is not registered; the caller may
    // pass {} and add one to the returned button.
    if (onClick) button.addClickHandler(std::move(onClick));
    caption(object, std::move(text), kButtonTextSize);
    return button;
}

GameObject& UiKit::iconFace(GameObject& parent, std::string name, Tone tone,
                            std::string_view iconSprite, Vec2 anchor, Vec2 position,
                            float width) const {
    // A width of 150 gives a height of 150 * 156 / 144 = 162.5. A width of 100 gives 108.3, and
    // both sides then grow to 120; the face keeps its proportions inside that square.
    GameObject& object = element(parent, std::move(name), anchor, position,
                                 touchSize({width, width * kRoundAspect}));
    picture(object, roundFace(tone));
    // The margin follows the width asked for, not the grown one: 150 leaves 30 on each side of the
    // icon, and 100 leaves 20 even though the button has become 120 wide.
    icon(object, iconSprite, width * 0.2f);
    return object;
}

Button& UiKit::iconButton(GameObject& parent, std::string name, Tone tone,
                          std::string_view iconSprite, Vec2 anchor, Vec2 position, float width,
                          Handler onClick) const {
    GameObject& object =
        iconFace(parent, std::move(name), tone, iconSprite, anchor, position, width);
    Button& button = object.addComponent<Button>();
    if (onClick) button.addClickHandler(std::move(onClick));
    return button;
}

// A click only runs onClick; nothing here flips the switch. The caller's handler has to change its
// own setting and then call setOn to show it.
Toggle& UiKit::toggle(GameObject& parent, std::string name, std::string_view onIcon,
                      std::string_view offIcon, Vec2 anchor, Vec2 position, float width,
                      Handler onClick) const {
    Button& button = iconButton(parent, std::move(name), Tone::Plain, onIcon, anchor, position,
                                width, std::move(onClick));
    Toggle& toggle =
        button.gameObject().addComponent<Toggle>(std::string(onIcon), std::string(offIcon));
    // This has to follow iconButton, which makes the face and the "Icon" child that setOn works
    // on.
    toggle.setOn(true);
    return toggle;
}

// With the default look, 220 wide, the icon covers 10 to 100 and the number 100 to 210, so they
// just meet. A larger icon or number needs a larger size too, or the two overlap.
Text& UiKit::counter(GameObject& parent, std::string name, std::string_view iconSprite, Vec2 anchor,
                     Vec2 position, const CounterLook& look) const {
    GameObject& group = element(parent, std::move(name), anchor, position, look.size);
    if (look.board) picture(group, "panel_hud", true);
    GameObject& holder =
        element(group, "Icon", kLeft, {look.inset, 0}, {look.iconSize, look.iconSize});
    picture(holder, iconSprite);
    GameObject& number = element(group, "Count", kRight, {-look.inset, 0}, look.numberSize);
    // Left alignment keeps the first digit beside the icon however many digits follow.
    return label(number, "0", look.textSize, TextAlign::MiddleLeft);
}

}  // namespace hop

namespace hop {

// Every call adds another navigator and another ring canvas, so call it once for a canvas.
FocusNavigator& UiKit::focusNavigation(GameObject& canvas, bool withoutModal) const {
    FocusNavigator& navigator = canvas.addComponent<FocusNavigator>();
    navigator.navigateWithoutModal = withoutModal;
    // The ring has a canvas of its own over every other, so it shows on an ad's X as well.
    GameObject& layer = engine_.createObject("FocusRingCanvas");
    Canvas& ringCanvas = layer.addComponent<Canvas>();
    ringCanvas.setSortingOrder(kFocusRingCanvasOrder);
    // The ring has to be seen through the same camera as the buttons it surrounds. When the object
    // has no Canvas, the ring's canvas keeps the camera setting it was created with.
    if (const Canvas* navigated = canvas.getComponent<Canvas>())
        ringCanvas.setCamera(navigated->camera());
    GameObject& ring = engine_.createObject("FocusRing", &layer);
    // The ring starts as a point. The bars are anchored to its edges, so resizing this one
    // rectangle resizes the whole frame.
    ring.addComponent<UiRect>().place({0, 0}, {0, 0}, {0, 0});
    // Four bars, so the button stays in view inside the ring.
    constexpr float kBar = 10;
    struct Bar {
        Vec2 min, max, size;
    };
    // Top, bottom, left and right. The size is added to the span between the anchors, so 0 means
    // as long as the ring's side: the top bar spans x from 0 to 1 and is 10 high.
    const Bar bars[] = {{{0, 1}, {1, 1}, {0, kBar}},
                        {{0, 0}, {1, 0}, {0, kBar}},
                        {{0, 0}, {0, 1}, {kBar, 0}},
                        {{1, 0}, {1, 1}, {kBar, 0}}};
    for (const Bar& b : bars) {
        GameObject& bar = engine_.createObject("Bar", &ring);
        UiRect& rect = bar.addComponent<UiRect>();
        rect.setAnchors(b.min, b.max);
        // The pivot is the middle of the edge the bar lies on, {0.5, 1} for the top one, so its
        // thickness goes inwards. A centred pivot would leave half of it outside the ring.
        rect.setPivot({(b.min.x + b.max.x) / 2, (b.min.y + b.max.y) / 2});
        rect.setSizeDelta(b.size);
        Image& image = bar.addComponent<Image>();
        image.setColor(kFocus);
        // The ring lies above the other canvases, so a bar that caught pointers would block the
        // button's rim.
        image.setRaycastTarget(false);
    }
    ring.setActive(false);
    // This is a plain pointer to an object outside the navigated canvas, so the ring must not be
    // destroyed while the navigator still uses it.
    navigator.ring = &ring;
    return navigator;
}

}  // namespace hop
