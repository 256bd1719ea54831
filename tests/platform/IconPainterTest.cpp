/*
 * Paints an icon for each skin in the catalog with one shared painter and reads the pixels back.
 * Each picture must be clear at a corner and in the hole, and lean to the icing's hue on the
 * ring's far side. The pictures are also collected across the loop, to be compared with each other
 * at the end.
 */
#include <gtest/gtest.h>

#include <set>

#include "OffscreenRender.h"
#include "engine/render/MaterialProperty.h"
#include "game/progression/SkinsCatalog.h"
#include "game/progression/SkinsGroupData.h"
#include "platform/IconPainter.h"
#include "support/DataDir.h"

using namespace Tamber;
using namespace Tamber::Engine;
using namespace Tamber::Platform;
using namespace Tamber::Platform::Testing;

namespace {
using IconPainting = OffscreenRender;
constexpr int IconSize = 128;
}  // namespace

TEST_F(IconPainting, EverySkinPaintsItsOwnIconFromItsRingAndIcingOnAClearBackground) {
  const auto catalog =
      Zemrold::SkinsCatalog::Load(Engine::FolderAssetSource(Tamber::Testing::AssetsDir()), "skins.json");
  IconPainter painter(*renderer, IconSize);
  // Equal pictures fall together into one entry, so the set ends up smaller than the number
  // painted if two skins match in every byte.
  std::set<std::vector<std::uint8_t>> pictures;
  int painted = 0;
  for (const auto& group : catalog.Groups())
    for (const Zemrold::SkinData& skin : group->Skins()) {
      SCOPED_TRACE(skin.Id());
      const auto icon = painter.Paint(skin.Mesh(), skin.Material());
      const PixelBuffer pixels = icon->ReadPixels();
      // Stops here on a wrong width, since the positions read below are worked out from IconSize.
      ASSERT_EQ(pixels.Width(), IconSize);
      EXPECT_EQ(pixels.At(1, 1).a, 0) << "corners stay clear for the screen behind";
      EXPECT_EQ(pixels.At(IconSize / 2, IconSize / 2).a, 0) << "the hole shows through";
      // The ring's far side, seen from above and in front, is iced.
      const Vec3 far = painter.IconCamera().WorldToViewportPoint(
          {0, skin.Shape().MinorRadius, skin.Shape().MajorRadius}, {IconSize, IconSize});
      const Rgba8 seen = DominantNear(pixels, {static_cast<int>(far.x), static_cast<int>(far.y)}, 2);
      const Color icing = skin.Material()->GetColor(MaterialProperty::AccentColor);
      EXPECT_EQ(seen.a, 255);
      // Lit, so not the raw colour; but its hue: the strongest channel of the icing leads.
      const int raw[] = {ToRgba8(icing).r, ToRgba8(icing).g, ToRgba8(icing).b};
      const int lit[] = {seen.r, seen.g, seen.b};
      const int lead = static_cast<int>(std::max_element(raw, raw + 3) - raw);
      for (int c = 0; c < 3; ++c) {
        // Channels close to the lead may change order under the light, so they are passed over, as
        // is the lead itself. For an icing of (230, 120, 200), red must beat green, 110 below it,
        // but not blue, only 30 below.
        if (raw[lead] - raw[c] <= 40) continue;
        EXPECT_GT(lit[lead], lit[c]) << Describe(seen) << " vs icing " << Describe(ToRgba8(icing));
      }
      pictures.insert(pixels.Bytes());
      ++painted;
    }
  EXPECT_GT(painted, 1);
  EXPECT_EQ(pictures.size(), static_cast<std::size_t>(painted)) << "two skins painted the same icon";
}
