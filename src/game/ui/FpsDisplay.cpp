/*
 * Eases the shown frame time towards the newest one at every update, fits the font to the screen
 * and rewrites the line.
 */
#include "game/ui/FpsDisplay.h"

#include <cstdio>

#include "engine/core/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenFile.h"

namespace Tamber::Zemrold {

std::string FpsDisplay::Line(const std::string& version, float deltaTime) {
  char text[96];
  // 0.02 s reads "20.0 ms (50 fps)"; a zero time shows 0 fps instead of dividing by it.
  std::snprintf(text, sizeof text, "v%s, %.1f ms (%.0f fps)", version.c_str(), deltaTime * 1000.0f,
                deltaTime > 0.0f ? 1.0f / deltaTime : 0.0f);
  return text;
}

void FpsDisplay::Start() { _label.SetColor(DefaultColor); }

void FpsDisplay::Update() {
  // The average starts at 0, so it climbs over the first frames: a steady 20 ms shows 2.0, then
  // 3.8.
  _deltaTime += (Engine::Time::DeltaTime() - _deltaTime) * 0.1f;
  const Engine::RectTransform& rect = Engine::RectTransform::Of(_label.Owner());
  // The rectangle is two hundredths of the screen high; the font that many whole pixels.
  const float screenHeight = rect.PixelScale().y > 0.0f ? (rect.Screen().Max.y - rect.Screen().Min.y) * 50.0f : 0.0f;
  // At 1080 pixels the font is 21 pixels, set as 10.5 under a scale of 2.
  if (rect.PixelScale().y > 0.0f)
    _label.SetFontSize(static_cast<float>(FontPixels(static_cast<int>(screenHeight + 0.5f))) / rect.PixelScale().y);
  _label.SetText(Line(_version, _deltaTime));
}

namespace {
constexpr Engine::ScreenNode FpsDisplayNodes[] = {
    Engine::ScreenNode::Of(FpsDisplay::Nodes::Text),
};
}  // namespace
const Engine::ScreenTable FpsDisplay::Table{"ui/fps.json", FpsDisplayNodes};

}  // namespace Tamber::Zemrold
