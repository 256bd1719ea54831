// The preferences file as anyone could leave it: read at start, one value changed, and a
// fresh read of the folder must give back what was set and keep what was there.
#include "engine/storage/Preferences.h"
#include "fuzz/FuzzSupport.h"

using namespace Tamber;

namespace {

// The one key the game keeps, and one no game writes, to see that others survive a change.
constexpr std::string_view Confirmed = "launch_gate_confirmed";
constexpr std::string_view Other = "other";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (Fuzz::Quiet(), true);
  static const Fuzz::ScratchDir dir;
  (void)quiet;
  dir.Empty();
  dir.Write(std::string(Engine::Preferences::FileName), Fuzz::Text(data, size));

  Engine::Preferences first(dir.Path());
  first.Initialize();
  const bool hadOther = first.HasKey(Other);
  const std::int32_t other = first.GetInt(Other, 0);
  const std::int32_t confirmed = first.GetInt(Confirmed, 0);
  const std::int32_t next = confirmed == INT32_MAX ? 0 : confirmed + 1;
  first.SetInt(Confirmed, next);

  Engine::Preferences second(dir.Path());
  second.Initialize();
  if (!second.HasKey(Confirmed) || second.GetInt(Confirmed, -1) != next) Fuzz::Finding("a value set was not read back");
  if (second.HasKey(Other) != hadOther || second.GetInt(Other, 0) != other)
    Fuzz::Finding("a value nobody changed was lost");
  return 0;
}
