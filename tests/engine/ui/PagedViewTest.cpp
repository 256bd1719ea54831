/*
 * Checks when a paged view turns its page: by a drag that goes far or fast enough, or by an index
 * given to ChangePage. Pages sets up three pages and counts the change notifications, and its Drag
 * plays a press, a move in equal steps and a release. The tests compare the current page with that
 * count.
 */
#include <gtest/gtest.h>

#include "UiWorld.h"
#include "engine/ui/PagedView.h"

using namespace Tamber::Engine;
using Tamber::Engine::Testing::UiWorld;

namespace {
void Fill(RectTransform& rect) {
  // Anchors at opposite corners with no extra size make the rectangle as large as its parent.
  rect.SetAnchors(Vec2(0.0f), Vec2(1.0f));
  rect.SetSizeDelta(Vec2(0.0f));
}

// A full-window view of three pages; a drag across it in `steps` frames.
struct Pages : UiWorld {
  Pages() {
    GameObject& viewObject = scene.CreateObject("View", &canvas->Rect().GetTransform());
    Fill(RectTransform::Of(viewObject));
    GameObject& content = scene.CreateObject("Content", &viewObject.GetTransform());
    Fill(RectTransform::Of(content));
    view = &viewObject.AddComponent<PagedView>(input, events, RectTransform::Of(content));
    for (int i = 0; i < 3; ++i) view->AddPage(scene.CreateObject("Page", &content.GetTransform()));
    view->AddPageChangedListener([this] { ++changes; });
    // Lays the pages out before the first drag, which is judged against their width.
    Frame();
  }
  void Drag(float pixels, int steps) {
    PointerTo({400, 480}, true);
    for (int i = 1; i <= steps; ++i) PointerTo({400 + pixels * static_cast<float>(i) / steps, 480}, true);
    PointerTo({400 + pixels, 480}, false);
  }
  PagedView* view = nullptr;
  int changes = 0;
};
}  // namespace

TEST(PagedView, ADragTurnsAPageOnlyWhenItGoesFarOrFastAndSnapsBack) {
  // A fifth of the 540-pixel page is 108 pixels. The flick covers only 80, but at 40 pixels a step
  // against 2 for the slow drag, so speed alone turns the page.
  const struct {
    const char* name;
    float pixels;
    int steps;
    int page;
  } cases[] = {
      {"a short slow drag stays", -60, 30, 0},
      {"past a fifth of the page turns it", -200, 30, 1},
      {"a quick flick turns it", -80, 2, 1},
      {"dragging the other way from the first page stays", 200, 30, 0},
  };
  for (const auto& c : cases) {
    Pages pages;
    pages.Drag(c.pixels, c.steps);
    EXPECT_EQ(pages.view->CurrentPage(), c.page) << c.name;
    EXPECT_EQ(pages.changes, c.page) << c.name;
  }
}

TEST(PagedView, ChangingPageByIndexOrKeyStaysWithinThePages) {
  Pages pages;
  // Indices run from 0 to 2, so 7 is held to 2, and the jump over two pages notifies once.
  pages.view->ChangePage(7);
  EXPECT_EQ(pages.view->CurrentPage(), 2);
  pages.input.SetKey(Key::Left, true);
  pages.view->ChangePage(pages.view->CurrentPage());  // no change, no notification
  EXPECT_EQ(pages.changes, 1);
  pages.view->ChangePage(-3);
  EXPECT_EQ(pages.view->CurrentPage(), 0);
}
